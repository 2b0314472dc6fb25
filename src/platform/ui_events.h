// Pointer events for the interface: several pointers at once (touches, the mouse as
// pointer 0), each sent to the topmost raycast target under it: down, up, click, begin
// drag, drag, end drag and drop. A drag stays with the widget where it began until the
// pointer is released, wherever the pointer goes. Pointers that no widget takes are the
// 3D view's (aiming, placing).
//
// Handlers are interfaces that a component implements; the receiver of an event is the
// first active, enabled component implementing it on the hit object or one of its parents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

class PointerEventData {
 public:
  int pointerId = 0;
  Vec2 position;       // screen pixels, origin lower-left
  Vec2 delta;          // movement since the previous event of this pointer
  Vec2 pressPosition;  // where the pointer went down
  double clickTime = 0;
  int clickCount = 0;
  bool dragging = false;
  bool eligibleForClick = false;
  Ref<GameObject> pointerCurrentRaycast;  // the object hit under the pointer now
  Ref<GameObject> pointerPressRaycast;    // the object hit when the pointer went down
  Ref<GameObject> pointerPress;           // the receiver of down/up/click
  Ref<GameObject> pointerDrag;            // the receiver of drag events

  // A handler marks the event as dealt with; the flag is cleared before each delivery.
  void Use() { used_ = true; }
  bool used() const { return used_; }
  void ResetUsed() { used_ = false; }

 private:
  bool used_ = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at press to the object that would be dragged (a scroll view stops its motion here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent on release to the object under the pointer when a drag was running.
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
class IDeselectHandler {
 public:
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

enum class UiKey { Backspace, Delete, Enter, Escape, Left, Right, Home, End };
// Keyboard input for the selected object (an input field).
class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKey(UiKey key) = 0;
  // The on-screen keyboard's whole text after an edit there (typing, composing, correcting,
  // pasting): it replaces the text rather than adding to it.
  virtual void OnKeyboardText(const std::string& /*utf8*/) {}
};

// The receiver of T for go: the first active, enabled component implementing T on go or a parent.
template <class T>
T* FindEventHandler(GameObject* go, GameObject** owner = nullptr) {
  for (Transform* t = go ? &go->transform : nullptr; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!g->activeInHierarchy()) continue;
    for (auto& c : g->components()) {
      if (c->IsDestroyPending()) continue;
      T* h = ComponentCast<T>(c.get());
      if (!h) continue;
      if (c->Is(ComponentKind::Behaviour) && !static_cast<Behaviour*>(c.get())->enabled()) continue;
      if (owner) *owner = g;
      return h;
    }
  }
  return nullptr;
}

// The state of one pointer this frame.
struct PointerState {
  int id = 0;
  Vec2 position;
  Vec2 pressPosition;
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool overUi = false;  // a raycast target took it when it went down (or is under it, for a hovering mouse)
};

// Routes pointer and keyboard input to widgets, once per frame in the input phase.
class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine) : engine_(engine) {}
  int Order() const override { return -100; }

  // Input feeds (window, browser, tests, bots). Queued and delivered in order next OnInput.
  void PointerDown(int id, Vec2 screen);
  void PointerMove(int id, Vec2 screen);
  void PointerUp(int id, Vec2 screen);
  void TypeText(const std::string& utf8);
  void KeyPress(UiKey key);
  // From the on-screen keyboard: its whole text (only the newest of several in a row is
  // delivered), and its closing, which ends the edit like a tap elsewhere.
  void KeyboardText(const std::string& utf8);
  void KeyboardClosed();

  // Movement in pixels before a press becomes a drag.
  float pixelDragThreshold = 10.0f;

  void OnInput() override;

  // Pointers held now or released this frame (and a hovering mouse).
  const std::vector<PointerState>& pointers() const { return states_; }
  const PointerState* GetPointer(int id) const;
  // True when a widget took the pointer (or one is under a pointer that is not held).
  bool IsPointerOverGameObject(int id = 0) const;
  // Pointers no widget took (held or released this frame), earliest pressed first.
  std::vector<PointerState> ScenePointers() const;
  // The 3D view's pointer: the first untaken pointer held or released this frame, else the
  // last position of pointer 0 (not held). False when there has been no pointer at all.
  bool GetScenePointer(PointerState& out) const;
  // The event data of a live pointer (for handlers that look at other pointers).
  const PointerEventData* GetEventData(int id) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  // One fed input as it waits for the next frame (what a session recording keeps).
  struct Queued {
    enum Kind { Down, Move, Up, Text, Key, KeyboardAll, KeyboardGone } kind;
    int id = 0;
    Vec2 pos;
    std::string text;
    UiKey key = UiKey::Enter;
  };
  // The inputs fed since the last frame, in order; Enqueue feeds one back as it was.
  const std::vector<Queued>& queued() const { return queue_; }
  void Enqueue(const Queued& input) { queue_.push_back(input); }

 private:
  struct Live {
    PointerEventData data;
    bool held = false;
  };
  void HandleDown(int id, Vec2 pos);
  void HandleMove(int id, Vec2 pos);
  void HandleUp(int id, Vec2 pos);
  void ProcessDrag(Live& p);
  Live* Find(int id);
  PointerState* State(int id);
  GameObject* HitObject(Vec2 pos) const;

  Engine& engine_;
  std::vector<Queued> queue_;
  std::vector<Live> live_;
  std::vector<PointerState> states_;
  Ref<GameObject> selected_;
  bool havePointer0_ = false;
  Vec2 lastPointer0_;
};
