/*
 * Buffers pointer and keyboard input and, in OnInput, replays it in order as handler calls. A
 * press picks the receivers for press and drag, later moves go to those stored receivers, and the
 * release settles click and drop. Two records run side by side: live_ holds the event data between
 * down and up, while states_ holds what polling code reads and outlives the release until the next
 * OnInput. Text and keys go to the selected object, which a press sets.
 */
#include "platform/ui_events.h"

#include <algorithm>

#include "platform/ui.h"

namespace {

// The receiver of T on exactly this object (drag events go to the object the drag began on).
template <class T>
T* HandlerOn(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return nullptr;
  for (auto& c : go->components()) {
    if (c->IsDestroyPending()) continue;
    T* h = ComponentCast<T>(c.get());
    if (!h) continue;
    if (c->Is(ComponentKind::Behaviour) && !static_cast<Behaviour*>(c.get())->enabled()) continue;
    return h;
  }
  return nullptr;
}

}  // namespace

void EventSystem::PointerDown(int id, Vec2 screen) { queue_.push_back({Queued::Down, id, screen, {}, UiKey::Enter}); }
void EventSystem::PointerMove(int id, Vec2 screen) { queue_.push_back({Queued::Move, id, screen, {}, UiKey::Enter}); }
void EventSystem::PointerUp(int id, Vec2 screen) { queue_.push_back({Queued::Up, id, screen, {}, UiKey::Enter}); }
void EventSystem::TypeText(const std::string& utf8) { queue_.push_back({Queued::Text, 0, {}, utf8, UiKey::Enter}); }
void EventSystem::KeyPress(UiKey key) { queue_.push_back({Queued::Key, 0, {}, {}, key}); }
void EventSystem::KeyboardText(const std::string& utf8) {
  // Each one holds the whole text, so a newer one makes the one before it pointless.
  if (!queue_.empty() && queue_.back().kind == Queued::KeyboardAll) queue_.back().text = utf8;
  else queue_.push_back({Queued::KeyboardAll, 0, {}, utf8, UiKey::Enter});
}
void EventSystem::KeyboardClosed() { queue_.push_back({Queued::KeyboardGone, 0, {}, {}, UiKey::Enter}); }

EventSystem::Live* EventSystem::Find(int id) {
  for (auto& l : live_)
    if (l.data.pointerId == id) return &l;
  return nullptr;
}

PointerState* EventSystem::State(int id) {
  for (auto& s : states_)
    if (s.id == id) return &s;
  // An unknown id gets a fresh entry, so the result is never null. Adding one may move the others
  // and spoil pointers from earlier calls.
  states_.push_back({});
  states_.back().id = id;
  return &states_.back();
}

const PointerState* EventSystem::GetPointer(int id) const {
  for (auto& s : states_)
    if (s.id == id) return &s;
  return nullptr;
}

const PointerEventData* EventSystem::GetEventData(int id) const {
  for (auto& l : live_)
    if (l.data.pointerId == id) return &l.data;
  return nullptr;
}

GameObject* EventSystem::HitObject(Vec2 pos) const {
  UiSystem* ui = engine_.GetSystem<UiSystem>();
  if (!ui) return nullptr;
  Graphic* g = ui->Raycast(pos);
  return g ? g->gameObject() : nullptr;
}

void EventSystem::OnInput() {
  // A released pointer stays listed until here, which gives readers one frame to see
  // releasedThisFrame. This comes before the empty-queue return so that the flags also clear on
  // frames without input.
  states_.erase(std::remove_if(states_.begin(), states_.end(), [](const PointerState& s) { return !s.held; }),
                states_.end());
  for (auto& s : states_) s.pressedThisFrame = s.releasedThisFrame = false;
  if (queue_.empty()) return;
  // Raycasts below depend on where the widgets are, so layout is brought up to date once before
  // the batch.
  if (UiSystem* ui = engine_.GetSystem<UiSystem>()) ui->UpdateLayout();
  std::vector<Queued> q;
  // Input fed by a handler during the loop lands in the emptied queue_ and waits for the next
  // OnInput; the list being walked cannot change.
  q.swap(queue_);
  for (const Queued& e : q) {
    switch (e.kind) {
      case Queued::Down: HandleDown(e.id, e.pos); break;
      case Queued::Move: HandleMove(e.id, e.pos); break;
      case Queued::Up: HandleUp(e.id, e.pos); break;
      case Queued::Text:
        if (auto* h = HandlerOn<ITextInputHandler>(selected_.get())) h->OnTextInput(e.text);
        break;
      case Queued::Key:
        if (auto* h = HandlerOn<ITextInputHandler>(selected_.get())) h->OnKey(e.key);
        break;
      case Queued::KeyboardAll:
        if (auto* h = HandlerOn<ITextInputHandler>(selected_.get())) h->OnKeyboardText(e.text);
        break;
      case Queued::KeyboardGone:
        if (HandlerOn<ITextInputHandler>(selected_.get())) SetSelectedGameObject(nullptr);
        break;
    }
  }
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (go == selected_.get()) return;
  GameObject* old = selected_.get();
  // Stored before the callbacks, so that a handler asking for the selection already sees the new
  // object.
  selected_.Reset(go);
  if (auto* h = HandlerOn<IDeselectHandler>(old)) h->OnDeselect();
  if (auto* h = HandlerOn<ISelectHandler>(go)) h->OnSelect();
}

void EventSystem::HandleDown(int id, Vec2 pos) {
  // A second down without an up first ends the old press at its last position, so live_ does not
  // hold two entries for one id.
  if (Live* old = Find(id); old && old->held) HandleUp(id, old->data.position);
  if (id == 0) {
    havePointer0_ = true;
    lastPointer0_ = pos;
  }
  GameObject* hit = HitObject(pos);
  PointerState* s = State(id);
  s->position = s->pressPosition = pos;
  s->held = true;
  s->pressedThisFrame = true;
  s->releasedThisFrame = false;
  // Moves leave this alone: a press that began on the 3D view stays there when it slides over a
  // widget.
  s->overUi = hit != nullptr;

  live_.push_back({});
  Live& p = live_.back();
  PointerEventData& d = p.data;
  d.pointerId = id;
  d.position = d.pressPosition = pos;
  d.pointerCurrentRaycast = hit;
  d.pointerPressRaycast = hit;
  d.eligibleForClick = true;
  d.clickTime = engine_.time().unscaledTime;
  p.held = true;

  GameObject* selectOwner = nullptr;
  FindEventHandler<ISelectHandler>(hit, &selectOwner);
  SetSelectedGameObject(selectOwner);

  // Handlers may add pointers to live_ only through the queue, so d stays valid here.
  GameObject* pressGo = nullptr;
  d.ResetUsed();
  // Without a down handler the object that would take the click becomes pointerPress, so it can
  // still receive up and click.
  if (auto* h = FindEventHandler<IPointerDownHandler>(hit, &pressGo)) h->OnPointerDown(d);
  else FindEventHandler<IPointerClickHandler>(hit, &pressGo);
  d.pointerPress = pressGo;

  GameObject* dragGo = nullptr;
  FindEventHandler<IDragHandler>(hit, &dragGo);
  d.pointerDrag = dragGo;
  if (auto* h = HandlerOn<IInitializePotentialDragHandler>(dragGo)) {
    d.ResetUsed();
    h->OnInitializePotentialDrag(d);
  }
}

void EventSystem::HandleMove(int id, Vec2 pos) {
  if (id == 0) {
    havePointer0_ = true;
    lastPointer0_ = pos;
  }
  Live* p = Find(id);
  if (!p || !p->held) return;
  PointerEventData& d = p->data;
  d.delta = pos - d.position;
  d.position = pos;
  d.pointerCurrentRaycast = HitObject(pos);
  if (PointerState* s = State(id)) s->position = pos;
  ProcessDrag(*p);
}

void EventSystem::ProcessDrag(Live& p) {
  PointerEventData& d = p.data;
  if (!d.pointerDrag) return;
  if (!d.dragging) {
    Vec2 moved = d.position - d.pressPosition;
    // With the threshold at 10, a press at x 100 moved to 106 gives 36 < 100 and waits; a further
    // move to 112 gives 144 and starts the drag. delta is then 6, the last step, not the 12 since
    // the press.
    if (moved.sqrMagnitude() < pixelDragThreshold * pixelDragThreshold) return;
    if (auto* h = HandlerOn<IBeginDragHandler>(d.pointerDrag.get())) {
      d.ResetUsed();
      h->OnBeginDrag(d);
    }
    d.dragging = true;
  }
  // A drag that another object took over cancels the press (no click on a list button
  // when the list scrolls).
  if (d.pointerPress != d.pointerDrag.get()) {
    // The press object gets its up now, and clearing pointerPress keeps HandleUp from sending
    // another. When one object takes both press and drag, none of this runs and a click may still
    // follow the drag.
    if (auto* h = HandlerOn<IPointerUpHandler>(d.pointerPress.get())) {
      d.ResetUsed();
      h->OnPointerUp(d);
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
  }
  if (auto* h = HandlerOn<IDragHandler>(d.pointerDrag.get())) {
    d.ResetUsed();
    h->OnDrag(d);
  }
}

void EventSystem::HandleUp(int id, Vec2 pos) {
  Live* p = Find(id);
  if (!p || !p->held) return;
  // A release somewhere new counts as a move first, so a quick swipe with no moves in between can
  // still start a drag.
  if (p->data.position != pos) HandleMove(id, pos);
  p = Find(id);
  PointerEventData& d = p->data;
  d.delta = {};
  d.position = pos;
  GameObject* hit = HitObject(pos);
  d.pointerCurrentRaycast = hit;

  GameObject* press = d.pointerPress.get();
  if (auto* h = HandlerOn<IPointerUpHandler>(press)) {
    d.ResetUsed();
    h->OnPointerUp(d);
  }
  GameObject* clickGo = nullptr;
  FindEventHandler<IPointerClickHandler>(hit, &clickGo);
  // Pressing a button's label and releasing on its icon still clicks when both lead up to the
  // button as receiver; releasing outside it does not.
  if (press && press == clickGo && d.eligibleForClick) {
    if (auto* h = HandlerOn<IPointerClickHandler>(clickGo)) {
      d.ResetUsed();
      d.clickCount += 1;
      h->OnPointerClick(d);
    }
  }
  if (d.dragging) {
    // Drop is sent before end drag, while pointerDrag and dragging are still set, so the target
    // can see what is being dropped.
    if (auto* h = FindEventHandler<IDropHandler>(hit)) {
      d.ResetUsed();
      h->OnDrop(d);
    }
    if (auto* h = HandlerOn<IEndDragHandler>(d.pointerDrag.get())) {
      d.ResetUsed();
      h->OnEndDrag(d);
    }
  }
  d.dragging = false;
  d.pointerPress.Reset();
  d.pointerDrag.Reset();

  PointerState* s = State(id);
  s->position = pos;
  s->held = false;
  s->releasedThisFrame = true;
  live_.erase(std::remove_if(live_.begin(), live_.end(), [id](const Live& l) { return l.data.pointerId == id; }),
              live_.end());
}

bool EventSystem::IsPointerOverGameObject(int id) const {
  if (const PointerState* s = GetPointer(id); s && (s->held || s->releasedThisFrame)) return s->overUi;
  if (id == 0 && havePointer0_) return HitObject(lastPointer0_) != nullptr;
  return false;
}

std::vector<PointerState> EventSystem::ScenePointers() const {
  std::vector<PointerState> out;
  for (const auto& s : states_)
    if (!s.overUi && (s.held || s.releasedThisFrame)) out.push_back(s);
  return out;
}

bool EventSystem::GetScenePointer(PointerState& out) const {
  auto v = ScenePointers();
  if (!v.empty()) {
    out = v.front();
    return true;
  }
  if (!havePointer0_) return false;
  // Also reached while pointer 0 is held on a widget: the result then has held false, and overUi
  // comes from a fresh raycast.
  out = PointerState{};
  out.id = 0;
  out.position = out.pressPosition = lastPointer0_;
  out.overUi = HitObject(lastPointer0_) != nullptr;
  return true;
}
