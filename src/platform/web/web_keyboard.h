// The phone's on-screen keyboard in a page: a hidden text input that holds the text of the
// field being edited. A browser opens its keyboard for an input that takes the focus (iOS
// only inside a touch's own handler), and what the player does there (letters, composed
// and corrected words, pastes, deletions) comes back as the input's whole value, so the
// field gets the same text the input shows. Enter and the input losing the focus end the
// edit. The field's character limit is kept by the field's own filter, whose result is
// written back, rather than by the input's maxlength: that counts UTF-16 units and cuts
// words that are still being composed.
#pragma once

#include <string>

class EventSystem;

namespace WebKeyboard {
// Where the input's edits go; nullptr drops them.
void SetReceiver(EventSystem* events);

// The game opened the keyboard with a field's text, replaced that text, or closed it.
void Open(const std::string& text);
void SetText(const std::string& text);
void Close();

// Inside a touch end or a click that will focus a field: focuses the input now, while the
// browser still counts this as the player's gesture. The field opens the keyboard on the
// next frame; if nothing does within two frames, the input lets the focus go again.
void FocusInGesture(const std::string& text);

// Whether the input has the focus: its keys are then the input's, not the game's.
bool HasFocus();
}  // namespace WebKeyboard
