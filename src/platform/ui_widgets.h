// Interactive widgets: buttons, sliders, scroll views with inertia and text input fields.
#pragma once

#include <string>

#include "platform/ui.h"
#include "platform/ui_events.h"

// Colours a selectable tints its target graphic with.
struct ColorBlock {
  Color normalColor = Color::white();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1.0f;
};

// Base of widgets that react to presses: interactable switch and colour tint.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  Selectable() { AddKind(ComponentKind::Selectable); }
  bool interactable = true;
  ColorBlock colors;
  Ref<Graphic> targetGraphic;  // empty: a Graphic on this object

  // Own switch, enabled, and every canvas group above allowing interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }
  Graphic* target() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override { pressed_ = false; }
  // Applies the tint for the current state (called by the layout pass each frame).
  virtual void Refresh();

 protected:
  bool pressed_ = false;
  int shownState_ = -1;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& e) override;
  // A click from code (key helpers, bots): same checks as a tap.
  void Press();
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  UiEvent<float> onValueChanged;

  float value() const;
  // Clamps (and rounds with wholeNumbers), then notifies when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.eligibleForClick = false; }
  void OnDrag(PointerEventData& e) override;
  void Refresh() override;

 private:
  float Clean(float v) const;
  void SetFromPointer(Vec2 screen);
  float value_ = 0.0f;
};

enum class MovementType { Unrestricted, Elastic, Clamped };

// A view onto a larger content rectangle that follows drags and keeps moving after release.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;       // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  UiEvent<Vec2> onValueChanged;

  // Content speed in canvas units per second.
  Vec2 velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }
  // 0..1 per axis: 0 = left / bottom end of the content in view.
  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  // 0..1 per axis: how much of the content the view shows (1 when it all fits).
  Vec2 viewFraction() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  // Content bounds and view bounds in the view's units.
  void Bounds(Rect& view, Rect& contentBounds) const;
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  Vec2 velocity_;
  bool dragging_ = false;
  Vec2 pointerStartLocal_;
  Vec2 contentStart_;
  Vec2 prevPosition_;
  bool havePrev_ = false;
};

// A thin bar beside a scroll view that shows how much of its content is in view and where,
// so a list cut by its frame reads as one that scrolls. Sits on an Image whose parent is the
// bar's track; both are hidden while everything fits.
class ScrollIndicator : public Behaviour {
 public:
  Ref<ScrollRect> scroll;
  void LateUpdate() override;
};

enum class InputContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name };

// A one-line text entry: tap to focus, type, Enter or a tap elsewhere ends the edit. While
// it has the focus the device's on-screen keyboard is open with its text.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler,
                   public ITextInputHandler {
 public:
  Ref<Text> textComponent;   // shows the text
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;    // in characters; 0 = none
  InputContentType contentType = InputContentType::Standard;
  bool readOnly = false;
  UiEvent<const std::string&> onValueChanged;
  UiEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (filtered and cut to the limit), notifying when it changed.
  void SetText(const std::string& s);
  void SetTextWithoutNotify(const std::string& s);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnTextInput(const std::string& utf8) override;
  void OnKey(UiKey key) override;
  void OnKeyboardText(const std::string& utf8) override;
  void OnDisable() override;
  void Refresh() override;

  // The field a tap pressed at press and released at release would focus, or nullptr: a
  // browser must open its keyboard inside the touch's own handler, before the next frame.
  static InputField* TappedAt(Engine& engine, Vec2 press, Vec2 release);

 private:
  std::string Filter(const std::string& s) const;
  std::string text_;
  bool focused_ = false;
};
