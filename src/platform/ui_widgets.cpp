/*
 * Gives buttons, sliders, scroll views and text fields their behaviour. Pointer, key and keyboard
 * events change a widget's state, and Refresh copies that state to its graphics; ScrollRect and
 * ScrollIndicator do their moving in LateUpdate instead. Slider and InputField setters notify
 * listeners only when the cleaned value differs, and their WithoutNotify forms stay silent.
 * ScrollRect's limits, normalized position and visible fraction all derive from Bounds, so they
 * share one idea of the content's extent. InputField keeps its focus flag, the event system's
 * selection and the device keyboard in step.
 */
#include "platform/ui_widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/device.h"

// ---------------------------------------------------------------- Selectable

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && GroupsAllowInteraction(gameObject());
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  pressed_ = true;
  Refresh();
}

void Selectable::OnPointerUp(PointerEventData& /*e*/) {
  // Cleared without an interactable check, so a widget disabled while held does not stay pressed.
  pressed_ = false;
  Refresh();
}

void Selectable::Refresh() {
  Graphic* g = target();
  if (!g) return;
  // Disabled takes precedence over pressed, so losing interactability mid-press shows at once.
  int state = !IsInteractable() ? 2 : pressed_ ? 1 : 0;
  Color c = state == 2 ? colors.disabledColor : state == 1 ? colors.pressedColor : colors.normalColor;
  g->stateTint = c * colors.colorMultiplier;
  shownState_ = state;
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(PointerEventData& /*e*/) { Press(); }

void Button::Press() {
  // Checked here so that a click and a direct call follow the same rule.
  if (!IsInteractable()) return;
  onClick.Invoke();
}

// ---------------------------------------------------------------- Slider

float Slider::Clean(float v) const {
  // The limits may be given in either order: a minimum of 10 and a maximum of 0 still clamp to
  // 0..10.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

// Cleaned again on reading, so changed limits apply without a new value being set.
float Slider::value() const { return Clean(value_); }

void Slider::SetValueWithoutNotify(float v) { value_ = Clean(v); }

void Slider::SetValue(float v) {
  float before = value();
  value_ = Clean(v);
  // Compares cleaned values: on a whole-number slider at 3, setting 3.4 raises no event.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  // Equal limits leave no range to divide by, so the position counts as 0.
  if (Mathf::Approximately(minValue, maxValue)) return 0.0f;
  return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(t))); }

void Slider::SetFromPointer(Vec2 screen) {
  RectTransform* area = nullptr;
  // The track is the handle's parent, else the fill's parent, else the slider's own rectangle.
  // Measuring in the parent matches Refresh, which places handle and fill by anchors within it.
  if (RectTransform* h = handleRect.get()) area = h->parentRect();
  if (!area)
    if (RectTransform* f = fillRect.get()) area = f->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocal(screen, local)) return;
  Rect r = area->rect();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  // With a track of x -100 and width 200, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when
  // reversed. An empty track gives 0 before reversal, and values past the ends are clamped by
  // SetNormalizedValue.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  // The base call comes first so the press is recorded and tinted before listeners hear of a new
  // value.
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::Refresh() {
  Selectable::Refresh();
  float t = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = vertical ? 1 : 0;
  auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* f = fillRect.get()) {
    auto* img = f->GetComponent<Image>();
    // A filled image keeps its rectangle and changes how much it draws; any other fill is resized
    // through its anchors. At 0.25 those span 0..0.25, or 0.75..1 when reversed.
    if (img && img->type == ImageType::Filled) {
      img->fillAmount = t;
    } else {
      setAxis(f->anchorMin, reversed ? 1 - t : 0);
      setAxis(f->anchorMax, reversed ? 1 : t);
    }
  }
  if (RectTransform* h = handleRect.get()) {
    // Both anchors meet at one point, so the handle moves along the track without stretching; the
    // other axis is left alone.
    setAxis(h->anchorMin, reversed ? 1 - t : t);
    setAxis(h->anchorMax, reversed ? 1 - t : t);
  }
}

// ---------------------------------------------------------------- ScrollRect

namespace {

// Moves towards the target like a critically damped spring and updates the velocity for the next
// frame. The polynomial approximates exponential decay. It needs dt above 0, which LateUpdate
// ensures.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target; snapping there with zero velocity prevents
  // oscillation.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = (out - target) / dt;
  }
  return out;
}

float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Resistance grows with distance: pulling 100 past the edge of a view of 400 shows about 48. The
  // result approaches the view size without reaching it, and keeps the sign of the pull.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float AxisOf(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }

}  // namespace

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::Bounds(Rect& view, Rect& bounds) const {
  RectTransform* vr = viewRect();
  RectTransform* c = content.get();
  view = vr ? vr->rect() : Rect{0, 0, 0, 0};
  // Without content the bounds equal the view, so there is nothing to correct or scroll.
  if (!vr || !c) {
    bounds = view;
    return;
  }
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  // Corners are brought into the view's local space, so scaled or rotated content is measured as
  // it appears there.
  for (auto& w : corners) {
    Vec3 p = vr->transform().InverseTransformPoint(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  bounds = {x0, y0, x1 - x0, y1 - y0};
  // Content smaller than the view counts as view-sized, placed by its pivot.
  Vec2 pivot = c->pivot;
  float excessX = view.width - bounds.width;
  if (excessX > 0) {
    // The added width goes to the side away from the pivot. For a view of -200..200 and content of
    // 100 at its left edge with pivot 0, the centre moves from -150 to 0 and the bounds cover the
    // view exactly.
    float cx = bounds.x + bounds.width * 0.5f - excessX * (pivot.x - 0.5f);
    bounds.width = view.width;
    bounds.x = cx - view.width * 0.5f;
  }
  float excessY = view.height - bounds.height;
  if (excessY > 0) {
    float cy = bounds.y + bounds.height * 0.5f - excessY * (pivot.y - 0.5f);
    bounds.height = view.height;
    bounds.y = cy - view.height * 0.5f;
  }
}

// Returns the correction that brings the content back over the view after a move by delta, or zero
// when no gap would open. Bounds is at least view-sized, so an axis has a gap on one side at most.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Rect view, b;
  Bounds(view, b);
  if (horizontal) {
    float minX = b.x + delta.x, maxX = b.x + b.width + delta.x;
    float maxOffset = view.x + view.width - maxX, minOffset = view.x - minX;
    // A left edge at 30 in a view starting at 0 gives -30, the move that closes the gap. The
    // tolerance ignores rounding noise.
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (vertical) {
    float minY = b.y + delta.y, maxY = b.y + b.height + delta.y;
    float maxOffset = view.y + view.height - maxY, minOffset = view.y - minY;
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vec2 cur = c->anchoredPosition();
  // A locked axis keeps its current value, so callers can compute both axes without checking.
  if (!horizontal) p.x = cur.x;
  if (!vertical) p.y = cur.y;
  if (p != cur) c->SetAnchoredPosition(p);
}

// Stops content that is still gliding, before a drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*e*/) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* vr = viewRect();
  if (!content || !vr || !isActiveAndEnabled()) return;
  if (!vr->ScreenPointToLocal(e.position, pointerStartLocal_)) return;
  // Both starting points are stored before dragging_ is set, as OnDrag computes from them.
  contentStart_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* vr = viewRect();
  if (!dragging_ || !content || !vr) return;
  Vec2 local;
  if (!vr->ScreenPointToLocal(e.position, local)) return;
  // Measured from the start of the drag rather than added up per event, so rounding does not build
  // up.
  Vec2 position = contentStart_ + (local - pointerStartLocal_);
  Vec2 offset = CalculateOffset(position - content->anchoredPosition());
  // This puts the content at its limit; the elastic case then gives back a damped part of the
  // overshoot. A pull 100 too far in a view of 400 ends about 48 past the edge.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Rect view = vr->rect();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*e*/) { dragging_ = false; }

void ScrollRect::OnDisable() {
  dragging_ = false;
  // Otherwise the content would resume its glide when enabled again.
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  // Unscaled time keeps scrolling alive when game time is slowed or paused.
  float dt = engine().time().unscaledDeltaTime;
  if (dt <= 0) return;
  Vec2 offset = CalculateOffset({0, 0});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(velocity_, axis);
      // Each axis is handled separately, so one can spring back while the other glides. The spring
      // works even with inertia off.
      if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
        float speed = v;
        float cur = AxisOf(position, axis);
        Axis(position, axis) = SmoothDamp(cur, cur + AxisOf(offset, axis), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        v = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of frame rate: at a rate of 0.1, a
        // tenth of the speed is left after one second. Speeds below 1 unit per second are cut to
        // zero so motion ends.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        Axis(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    // The bounds still reflect the unmoved content, so the planned move is passed as the delta.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia && havePrev_) {
    Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends in the measured speed over several frames, about a sixth per frame at 60 frames per
    // second, so one uneven frame does not decide the glide after release.
    velocity_ = Vec2::Lerp(velocity_, newVelocity, dt * 10);
  }
  Vec2 now = c->anchoredPosition();
  // Comparing positions also catches moves made by other code. The first pass only records the
  // position and raises no event.
  if (!havePrev_ || now != prevPosition_) {
    if (havePrev_) onValueChanged.Invoke(normalizedPosition());
    prevPosition_ = now;
    havePrev_ = true;
  }
}

Vec2 ScrollRect::normalizedPosition() const {
  Rect view, b;
  Bounds(view, b);
  Vec2 out;
  float hx = b.width - view.width, hy = b.height - view.height;
  // 0 is the left end and 1 the right; vertically 0 is the bottom. With content of 1000, a view of
  // 400 and 150 hidden on the left, the result is 150 / 600 = 0.25. Overscrolling can take it
  // outside 0..1.
  out.x = hx <= 0 ? (view.x > b.x ? 1.0f : 0.0f) : (view.x - b.x) / hx;
  out.y = hy <= 0 ? (view.y > b.y ? 1.0f : 0.0f) : (view.y - b.y) / hy;
  return out;
}

Vec2 ScrollRect::viewFraction() const {
  Rect view, b;
  Bounds(view, b);
  auto part = [](float shown, float all) { return all <= shown || all <= 0 ? 1.0f : shown / all; };
  return {part(view.width, b.width), part(view.height, b.height)};
}

void ScrollIndicator::LateUpdate() {
  ScrollRect* s = scroll.get();
  auto* image = GetComponent<Image>();
  RectTransform* r = GetComponent<RectTransform>();
  if (!s || !image || !r) return;
  const float shown = s->vertical ? s->viewFraction().y : s->viewFraction().x;
  // A sliver of padding out of view is not worth a bar.
  const bool needed = shown < 0.97f;
  if (image->enabled() != needed) image->SetEnabled(needed);
  // The track it runs in goes with it.
  if (Transform* up = transform().parent())
    if (auto* track = up->gameObject()->GetComponent<Image>(); track && track->enabled() != needed) track->SetEnabled(needed);
  if (!needed) return;
  // Clamped because an elastic pull goes past the ends, which would push the bar out of its track.
  const float at = std::clamp(s->vertical ? s->normalizedPosition().y : s->normalizedPosition().x, 0.0f, 1.0f);
  // The bar covers the shown share of the track: with 0.4 shown at position 0.25 it spans 0.15 to
  // 0.55, and at position 1 it ends exactly at 1.
  const float from = (1 - shown) * at;
  Vec2 lo = r->anchorMin, hi = r->anchorMax;
  float& a = s->vertical ? lo.y : lo.x;
  float& b = s->vertical ? hi.y : hi.x;
  a = from;
  b = from + shown;
  // Anchors are written and the size change reported only when the bar moved, so a resting list
  // causes no such work.
  if (lo.x != r->anchorMin.x || lo.y != r->anchorMin.y || hi.x != r->anchorMax.x || hi.y != r->anchorMax.y) {
    r->anchorMin = lo;
    r->anchorMax = hi;
    RectTransform::SizesChanged();
  }
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Rect view, b;
  Bounds(view, b);
  Vec2 pos = c->anchoredPosition();
  float hidden[2] = {b.width - view.width, b.height - view.height};
  float viewMin[2] = {view.x, view.y}, boundsMin[2] = {b.x, b.y};
  for (int axis = 0; axis < 2; ++axis) {
    // The wanted lower or left edge of the content: with 600 hidden, 0.25 puts it 150 before the
    // view's edge. The difference from the present edge is then added to the position.
    float target = viewMin[axis] - AxisOf(p, axis) * hidden[axis];
    Axis(pos, axis) += target - boundsMin[axis];
  }
  SetContentPosition(pos);
  // Any remaining glide would move the content off the requested position.
  velocity_ = {};
}

// ---------------------------------------------------------------- InputField

std::string InputField::Filter(const std::string& s) const {
  // The limit counts kept code points, not bytes or refused characters, so an integer field turns
  // "12a3" into "123".
  std::string out;
  int count = 0;
  bool hasDot = false;
  for (uint32_t cp : DecodeUtf8(s)) {
    if (characterLimit > 0 && count >= characterLimit) break;
    bool ok = cp >= 0x20 && cp != 0x7F;
    bool ascii = cp < 0x80;
    // The ASCII test guards the isdigit and isalpha calls, which are defined only for small
    // values. From 0xC0 upwards code points count as letters, which lets accented names through.
    bool digit = ascii && std::isdigit(static_cast<int>(cp));
    bool alpha = ascii ? std::isalpha(static_cast<int>(cp)) != 0 : cp >= 0xC0;
    switch (contentType) {
      case InputContentType::Standard: break;
      // A minus sign is allowed only while nothing has been kept, so "a-5" becomes "-5".
      case InputContentType::IntegerNumber: ok = digit || (cp == '-' && count == 0); break;
      case InputContentType::DecimalNumber:
        ok = digit || (cp == '-' && count == 0) || (cp == '.' && !hasDot);
        // Only the first dot is kept: "1.2.3" becomes "1.23".
        if (cp == '.' && ok) hasDot = true;
        break;
      case InputContentType::Alphanumeric: ok = ascii && (digit || alpha); break;
      case InputContentType::Name: ok = alpha || cp == ' ' || cp == '-' || cp == '\''; break;
    }
    if (!ok) continue;
    AppendUtf8(out, cp);
    ++count;
  }
  return out;
}

void InputField::SetTextWithoutNotify(const std::string& s) { text_ = Filter(s); }

void InputField::SetText(const std::string& s) {
  std::string f = Filter(s);
  // Compared after filtering, so typing a refused character raises no event.
  if (f == text_) return;
  text_ = f;
  onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  // Set before selecting, so an OnSelect that arrives during the selection returns at once instead
  // of starting over.
  focused_ = true;
  // Selecting this field ends the edit of the one before, which closes its keyboard first.
  if (auto* es = engine().GetSystem<EventSystem>()) es->SetSelectedGameObject(gameObject());
  // Checked again because handlers run by the selection may already have ended this edit.
  if (focused_ && !readOnly) engine().device().OpenTextKeyboard(text_, characterLimit);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, so an OnDeselect caused by the lines below returns early and onEndEdit is
  // raised once.
  focused_ = false;
  // The selection is cleared only if it is still this field; when another object has taken it,
  // that choice stands.
  if (auto* es = engine().GetSystem<EventSystem>(); es && es->currentSelectedGameObject() == gameObject())
    es->SetSelectedGameObject(nullptr);
  // Closed before the listeners hear of it, so one that focuses another field keeps its keyboard.
  engine().device().CloseTextKeyboard();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& /*e*/) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnTextInput(const std::string& utf8) {
  if (!focused_ || readOnly) return;
  // Appends to the end of the text, whereas OnKeyboardText replaces all of it.
  SetText(text_ + utf8);
}

void InputField::OnKeyboardText(const std::string& utf8) {
  if (!focused_ || readOnly) return;
  SetText(utf8);
  // The keyboard shows what the field kept, not what the filter or the limit refused.
  if (text_ != utf8) engine().device().SetTextKeyboardText(text_);
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  // A field that goes away mid-edit (its window closed, the scene changed) ends the edit.
  DeactivateInputField();
}

// Press and release must land on the same usable field, so a drag that merely ends on one does not
// count. A different kind of click handler in front of the field also gives nullptr, through the
// failed cast.
InputField* InputField::TappedAt(Engine& engine, Vec2 press, Vec2 release) {
  UiSystem* ui = engine.GetSystem<UiSystem>();
  if (!ui) return nullptr;
  // As a click finds its receiver: the first click handler on the hit object or above it.
  auto fieldAt = [ui](Vec2 p) -> InputField* {
    Graphic* g = ui->Raycast(p);
    auto* field = dynamic_cast<InputField*>(FindEventHandler<IPointerClickHandler>(g ? g->gameObject() : nullptr));
    return field && field->IsInteractable() && !field->readOnly ? field : nullptr;
  };
  InputField* field = fieldAt(release);
  return field && fieldAt(press) == field ? field : nullptr;
}

void InputField::OnKey(UiKey key) {
  if (!focused_) return;
  if (key == UiKey::Backspace && !readOnly && !text_.empty()) {
    // Works on code points so that a multi-byte character is removed whole rather than leaving a
    // broken sequence.
    auto cps = DecodeUtf8(text_);
    cps.pop_back();
    std::string s;
    for (uint32_t cp : cps) AppendUtf8(s, cp);
    SetText(s);
  } else if (key == UiKey::Enter || key == UiKey::Escape) {
    DeactivateInputField();
  }
}

void InputField::Refresh() {
  Selectable::Refresh();
  if (Text* t = textComponent.get()) {
    // Tags are switched off so that typed text such as "<b>" shows literally.
    t->supportRichText = false;
    t->text = text_;
  }
  if (Graphic* p = placeholder.get(); p && p->enabled() != text_.empty()) p->SetEnabled(text_.empty());
  // A field that loses its interactability mid-edit gives up focus and its keyboard here.
  if (focused_ && !IsInteractable()) DeactivateInputField();
}
