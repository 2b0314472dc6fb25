// The engine: owns every scene object, runs the frame loop in fixed phases, loads scenes,
// makes objects from templates, and keeps the delayed calls and waits of components.
//
// One frame, in this order: input events -> fixed steps of 0.02 s of scaled time (each:
// FixedUpdate, physics step, the physics callbacks that step found) -> Update -> delayed
// calls and waits that are due -> LateUpdate -> destruction -> pending scene load -> render.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/scenes.h"
#include "platform/time.h"

class PrefStore;
class Device;
class Files;

// A piece of the engine that takes part in the frame (physics, UI events, audio, render).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  virtual void OnInput() {}
  virtual void OnFixedStep(float /*dt*/) {}
  virtual void OnUpdate() {}      // after every Update
  virtual void OnLateUpdate() {}  // after every LateUpdate
  virtual void OnRender() {}
  // A component or object is about to be deleted: drop anything that points at it.
  virtual void OnComponentDestroyed(Component* /*c*/) {}
  virtual void OnObjectDestroyed(GameObject* /*go*/) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that static helpers (Find, Destroy, Time, Prefs) act on: the newest alive one.
  static Engine& Current();
  static bool HasCurrent();

  // ---- objects
  GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
  // Destroy at the end of this frame (or after delay seconds of game time).
  void Destroy(GameObject* go, float delay = 0.0f);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);

  // Active objects only, like a player would see them. Names may be paths "A/B".
  GameObject* Find(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const RegistryMember& m : Registered<T>())
      if (Findable(m.component, includeInactive)) return static_cast<T*>(m.cast);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const RegistryMember& m : Registered<T>())
      if (Findable(m.component, includeInactive)) out.push_back(static_cast<T*>(m.cast));
    return out;
  }
  // Every attached component that is a T (destroyed ones leave at once, inactive ones stay),
  // in the order objects were made, then the order of components on an object.
  struct RegistryMember {
    int objectId;
    int componentId;
    Component* component;
    void* cast;  // the component as a T*
  };
  template <class T>
  const std::vector<RegistryMember>& Registered() const {
    return registry_.Members(std::type_index(typeid(T)), &CastTo<T>, *this);
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  const std::vector<Transform*>& roots() const { return roots_; }

  // ---- building: Awake/OnEnable of what is made inside a build wait until it ends,
  // so a builder can set fields on its components before they wake.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // ---- templates ("create from a template")
  using TemplateFactory = std::function<GameObject*(Engine&)>;
  void RegisterTemplate(const std::string& name, TemplateFactory factory);
  bool HasTemplate(const std::string& name) const { return templates_.count(name) != 0; }
  // World pose given; nullptr and an error line for an unknown template.
  GameObject* Instantiate(const std::string& name, Transform* parent, const Vec3& position, const Quat& rotation);
  // Keeps the template's local pose under parent.
  GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);

  // ---- run-long singletons: the first instance of a type registers; later ones destroy
  // their own object. Returns false for a duplicate (which should then stop its Awake).
  bool ClaimRunLong(Behaviour* self, std::type_index type);
  template <class T>
  bool ClaimRunLong(T* self) {
    return ClaimRunLong(self, std::type_index(typeid(T)));
  }
  template <class T>
  T* RunLongInstance() const {
    auto it = runLong_.find(std::type_index(typeid(T)));
    return it == runLong_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // ---- scenes
  SceneRegistry& scenes() { return scenes_; }
  // Asks for a scene load between frames; false for an unknown scene.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  const std::string& activeSceneName() const { return activeScene_; }
  // Loads a scene right away (start-up and tests), outside the frame.
  bool LoadSceneNow(const std::string& name);
  void OnSceneLoaded(std::function<void(const std::string&)> fn) { sceneLoaded_.push_back(std::move(fn)); }

  // ---- the loop
  void Frame(float realDeltaTime);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const;

  // ---- systems
  template <class T>
  T* GetSystem() const {
    auto it = systemsByType_.find(std::type_index(typeid(T)));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // The system of type T, made on first use.
  template <class T>
  T& System() {
    if (T* t = GetSystem<T>()) return *t;
    auto p = std::make_unique<T>(*this);
    T* raw = p.get();
    AddSystem(std::type_index(typeid(T)), std::move(p));
    return *raw;
  }
  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system);

  // ---- services
  PrefStore& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<PrefStore> store);
  Device& device() { return *device_; }
  void SetDevice(std::unique_ptr<Device> device);
  Files& files() { return *files_; }
  void SetFiles(std::unique_ptr<Files> files);

  // ---- internals used by GameObject, Behaviour and Transform
  void ComponentAttached(Component* c);
  void ActivationChanged(GameObject* go, bool nowActive);
  void BehaviourEnabledChanged(Behaviour* b);
  void RootsChanged(Transform* t, Transform* oldParent);
  uint64_t AddDelayed(Behaviour* owner, const std::string& name, double delay, double repeat,
                      std::function<void()> fn);
  bool IsInvoking(const Behaviour* owner, const std::string* name) const;
  void CancelInvoke(const Behaviour* owner, const std::string* name);
  enum class WaitKind { Seconds, Realtime, Frames, Until };
  uint64_t AddWait(Behaviour* owner, WaitKind kind, double amount, std::function<bool()> cond,
                   std::function<void()> fn);
  void CancelWait(const Behaviour* owner, uint64_t id);
  void StopWaits(const Behaviour* owner);

  // Runs every destruction asked for so far (the end-of-frame phase).
  void FlushDestroyed();

 private:
  struct Delayed {
    uint64_t id;
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    std::string name;
    double due;
    double repeat;  // 0 for once
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct Wait {
    uint64_t id;
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    WaitKind kind;
    double due;  // seconds kinds: clock time; frames: frame count
    std::function<bool()> cond;
    std::function<void()> fn;
    bool cancelled = false;
  };
  struct TimedDestroy {
    Ref<GameObject> target;
    double due;
  };

  // Components by the type asked for. A type's list is made on its first query from the
  // components alive then, and kept as components are attached and destroyed after that.
  class TypeRegistry {
   public:
    using Caster = void* (*)(Component*);
    const std::vector<RegistryMember>& Members(std::type_index type, Caster cast, const Engine& engine);
    void Attached(Component* c);
    // Marks the lists holding c; Sweep drops their unlinked members in one pass each.
    void Destroyed(Component* c);
    void Sweep();

   private:
    struct List {
      Caster cast;
      std::vector<RegistryMember> members;
      bool hasUnlinked = false;
    };
    // Which lists a component's own class belongs to, found once per class and list.
    struct ClassLists {
      size_t known = 0;  // lists_[0, known) have been tested
      std::vector<std::pair<size_t, std::ptrdiff_t>> lists;  // list, and the T* offset in the object
    };
    ClassLists& ListsOf(Component* c);
    std::unordered_map<std::type_index, size_t> byQuery_;
    std::deque<List> lists_;  // a deque: a list handed out stays put as new types are asked for
    std::unordered_map<std::type_index, ClassLists> byClass_;
  };
  template <class T>
  static void* CastTo(Component* c) {
    return ComponentCast<T>(c);
  }
  static bool Findable(const Component* c, bool includeInactive);
  mutable TypeRegistry registry_;

  void WakeComponent(Behaviour* b);
  void RunPendingStarts();
  void RunDelayedAndWaits();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  // What destruction left for the end of the pass: one sweep of each list, then freeing.
  static void Unlink(Object* o);
  void SweepUnlinked();
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
  void ProcessSceneLoad();
  void UnloadSceneObjects();
  // Runs one phase's callback on every live behaviour that has it, in creation order.
  void ForEachLiveBehaviour(std::vector<Behaviour*>& list, void (Behaviour::*fn)(), uint8_t phaseBit);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  // Behaviours by phase (fixed step, update, late update), each in creation order. A
  // behaviour leaves a phase's list once it shows it has no callback there, so a frame
  // walks only those with work; places emptied by destruction are compacted after it.
  std::vector<Behaviour*> fixedPhase_, updatePhase_, latePhase_;
  std::vector<Behaviour*> pendingWake_;
  std::vector<Behaviour*> pendingStart_;
  struct QueuedDestroy {
    std::weak_ptr<char> alive;
    Object* target;
    bool isObject;  // a GameObject, else a Component
  };
  std::vector<QueuedDestroy> destroyQueue_;
  // Unlinked and waiting for SweepUnlinked: objects and components destroyed on their own,
  // in the order they are freed, and the parents that lost children.
  std::vector<Object*> toFree_;
  std::vector<Transform*> orphaningParents_;
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<Delayed> delayed_;
  std::vector<Wait> waits_;
  uint64_t nextTimerId_ = 1;
  int buildDepth_ = 0;

  std::map<std::string, TemplateFactory> templates_;
  std::unordered_map<std::type_index, Ref<Behaviour>> runLong_;

  SceneRegistry scenes_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::function<void(const std::string&)>> sceneLoaded_;

  TimeState time_;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<Device> device_;
  std::unique_ptr<Files> files_;
  Engine* previousCurrent_ = nullptr;
};

// Shorthands over Engine::Current(), for game code.
inline GameObject* NewGameObject(const std::string& name, Transform* parent = nullptr) {
  return Engine::Current().CreateGameObject(name, parent);
}
inline void Destroy(GameObject* go, float delay = 0.0f) {
  if (go) Engine::Current().Destroy(go, delay);
}
inline void Destroy(Component* c) {
  if (c) Engine::Current().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject* go) { Engine::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current().FindObjectOfType<T>(includeInactive);
}
inline GameObject* FindGameObject(const std::string& name) { return Engine::Current().Find(name); }
inline GameObject* Instantiate(const std::string& templateName, Transform* parent, const Vec3& pos, const Quat& rot) {
  return Engine::Current().Instantiate(templateName, parent, pos, rot);
}
inline GameObject* Instantiate(const std::string& templateName, Transform* parent = nullptr) {
  return Engine::Current().Instantiate(templateName, parent);
}
