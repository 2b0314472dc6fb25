// Scene objects: GameObject with its Transform and components, the Behaviour base class
// with its lifecycle, and Ref<T>, the safe handle that reads empty once its target is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/math.h"

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerColliderHit;

// Base of everything that can be destroyed and referred to safely.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return id_; }
  // True once Destroy was asked for; the object still exists until the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;
  friend class GameObject;
  std::shared_ptr<char> alive_;
  int id_;
  bool destroyPending_ = false;
  // Its destruction ran (callbacks, handles emptied); freed when the engine's destruction
  // pass ends, so the engine's lists are tidied in one sweep instead of one search each.
  bool unlinked_ = false;
};

// A weak reference to an Object: get() returns nullptr once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }
  void Reset(T* p = nullptr) {
    ptr_ = p;
    alive_ = p ? std::weak_ptr<char>(static_cast<const Object*>(p)->alive_) : std::weak_ptr<char>();
  }
  T* get() const { return ptr_ && !alive_.expired() ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator!=(const T* p) const { return get() != p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> alive_;
};

enum class Space { Self, World };

// Position, rotation and scale relative to a parent; world values are derived.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  GameObject* gameObject() const { return owner_; }

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vec3& e) { SetRotation(Quat::Euler(e)); }
  Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(const Vec3& e) { localRotation = Quat::Euler(e); }
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }
  void SetForward(const Vec3& f) { SetRotation(Quat::LookRotation(f)); }

  Mat4 localToWorldMatrix() const { return WorldMatrix(); }
  // The world matrix, kept until this transform's local pose or a parent's changes.
  const Mat4& WorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return WorldInverse(); }
  // The inverse of WorldMatrix(), kept with it (UI hit tests ask for it per widget per touch).
  const Mat4& WorldInverse() const;
  Vec3 TransformPoint(const Vec3& p) const { return WorldMatrix().MultiplyPoint(p); }
  Vec3 InverseTransformPoint(const Vec3& p) const { return WorldInverse().MultiplyPoint(p); }
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  Vec3 InverseTransformDirection(const Vec3& d) const { return rotation().inverse() * d; }

  void Translate(const Vec3& d, Space space = Space::Self);
  void Rotate(const Vec3& euler, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::up());
  void LookAt(const Transform& target) { LookAt(target.position()); }

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
  void SetParent(Transform* p, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // Finds a descendant by name or by a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  bool IsChildOf(const Transform* other) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class Engine;
  friend class GameObject;
  std::vector<Transform*>& siblings() const;
  // The last world matrix with what it was made from; stamp changes whenever it is remade,
  // so children know to remake theirs.
  struct WorldCache {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
    const Transform* parent = nullptr;
    uint64_t parentStamp = 0;
    uint64_t stamp = 0;
    Mat4 matrix;
    uint64_t inverseStamp = 0;  // the stamp `inverse` was worked out for
    Mat4 inverse;
  };
  mutable WorldCache world_;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// What a component is, as bits its constructors add, so the engine's per-frame paths (layout,
// draw lists, renderers, physics) tell kinds apart without searching the type tree.
namespace ComponentKind {
enum : uint32_t {
  Behaviour = 1u << 0,
  RectTransform = 1u << 1,
  Canvas = 1u << 2,
  CanvasGroup = 1u << 3,
  RectMask = 1u << 4,
  Graphic = 1u << 5,
  Image = 1u << 6,
  Text = 1u << 7,
  LayoutGroup = 1u << 8,
  SizeFitter = 1u << 9,
  Selectable = 1u << 10,
  MeshRenderer = 1u << 11,
  SkinnedMeshRenderer = 1u << 12,
  LineRenderer = 1u << 13,
  Camera = 1u << 14,
  Light = 1u << 15,
  Terrain = 1u << 16,
  CharacterController = 1u << 17,
  LayoutElement = 1u << 18,
};
}

class Component : public Object {
 public:
  ~Component() override;
  // ComponentKind bits of this component's classes.
  uint32_t kinds() const { return kinds_; }
  bool Is(uint32_t kind) const { return (kinds_ & kind) != 0; }
  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const { return tag() == t; }

 protected:
  void AddKind(uint32_t kind) { kinds_ |= kind; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* gameObject_ = nullptr;
  uint32_t kinds_ = 0;
};

// A component with the engine's callbacks, delayed calls and waits.
class Behaviour : public Component {
 public:
  Behaviour() { AddKind(ComponentKind::Behaviour); }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only note that the class has none, so the loop stops calling them;
  // an override never calls them.
  virtual void FixedUpdate() { noPhase_ |= kNoFixedUpdate; }
  virtual void Update() { noPhase_ |= kNoUpdate; }
  virtual void LateUpdate() { noPhase_ |= kNoLateUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics callbacks, delivered after the physics step that found them.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*c*/) {}
  virtual void OnCollisionStay(const Collision& /*c*/) {}
  virtual void OnCollisionExit(const Collision& /*c*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

  // Delayed calls on the game clock, by name. They die with this component.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float first, float rate, std::function<void()> fn);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;
  void CancelInvoke(const std::string& name);
  void CancelInvoke();

  // Waits: a callback that runs later, dropped if this component dies or its object is
  // deactivated first. Each returns an id for CancelWait.
  uint64_t WaitSeconds(float seconds, std::function<void()> fn);          // game clock
  uint64_t WaitSecondsRealtime(float seconds, std::function<void()> fn);  // unscaled clock
  uint64_t WaitFrames(int frames, std::function<void()> fn);
  uint64_t WaitUntil(std::function<bool()> condition, std::function<void()> fn);
  void CancelWait(uint64_t id);
  void StopAllWaits();

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable not since
  bool startQueued_ = false;
  static constexpr uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
  uint8_t noPhase_ = 0;
};

// The component as a T, or nullptr: what dynamic_cast gives, remembered per class. Within
// one class of component the T sits at the same place in every object, so after the first
// cast of a class a lookup replaces the walk of the type tree (and its name compares).
template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool is = false;
  };
  static thread_local Slot slots[32];
  const std::type_info* type = &typeid(*c);
  Slot& s = slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 31];
  if (s.type != type) {
    T* t = dynamic_cast<T*>(c);
    s.type = type;
    s.is = t != nullptr;
    s.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : 0;
    return t;
  }
  return s.is ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset) : nullptr;
}

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  Transform transform;

  Engine& engine() const { return *engine_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->IsDestroyPending())
        if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform.children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // ComponentKind bits of every component ever attached (a quick "has none of these" test).
  uint32_t kinds() const { return kinds_; }
  // The first live component with a kind bit, as its class T (which that bit names).
  template <class T>
  T* FirstOfKind(uint32_t kind) const {
    if (!(kinds_ & kind)) return nullptr;
    for (auto& c : components_)
      if (c->Is(kind) && !c->IsDestroyPending()) return static_cast<T*>(c.get());
    return nullptr;
  }

  // Kept alive across scene loads.
  bool persistent() const { return persistent_; }

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* ch : transform.children()) ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }
  Engine* engine_;
  std::vector<std::unique_ptr<Component>> components_;
  uint32_t kinds_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
