// Tells the player, in their language, what happened to the saved game: once when storage
// refuses to save (a full or read-only disk, refused browser storage; told again only after
// it saved once more), once at start when the saved game was found damaged, and whatever
// an export or import of the saved game has to say. Lives for the whole run.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/prefs.h"
#include "platform/ui.h"

class SaveNotice : public Behaviour {
 public:
  static SaveNotice* Instance();

  Ref<GameObject> panel;  // shown while a message is up; a tap on it closes it
  Ref<Text> text;
  float showSeconds = 8;

  void Awake() override;
  void Update() override;

  // Shows a message at once (replacing one that is up).
  void Show(const std::string& message);
  void Hide();
  bool shown() const { return panel && panel->activeSelf(); }
  const std::string& lastMessage() const { return last_; }

  // The text key for what opening the store found; nullptr when all was well.
  static const char* OpenReportKey(const PrefStore::OpenReport& report);

 private:
  bool startChecked_ = false;
  bool toldUnsaved_ = false;
  float shownFor_ = 0;
  float retryIn_ = 0;
  std::string last_;
};
