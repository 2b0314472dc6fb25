#include "platform/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/device.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {
Engine* gCurrent = nullptr;
// Frame times arrive as floats; a timer within this much of its moment is due.
constexpr double kDueSlack = 1e-5;
}

Engine::Engine()
    : prefs_(std::make_unique<MemoryPrefStore>()),
      device_(std::make_unique<Device>()),
      files_(std::make_unique<Files>("")),
      previousCurrent_(gCurrent) {
  gCurrent = this;
}

Engine::~Engine() {
  // Tear down the world with the usual callbacks so components can release what they hold.
  for (auto& go : objects_)
    if (!go->transform.parent()) Destroy(go.get());
  FlushDestroyed();
  systems_.clear();
  if (gCurrent == this) gCurrent = previousCurrent_;
}

Engine& Engine::Current() {
  assert(gCurrent && "no engine alive");
  return *gCurrent;
}
bool Engine::HasCurrent() { return gCurrent != nullptr; }

bool Engine::quitRequested() const { return quitRequested_ || device_->quitRequested(); }

void Engine::SetPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }
void Engine::SetDevice(std::unique_ptr<Device> device) { device_ = std::move(device); }
void Engine::SetFiles(std::unique_ptr<Files> files) { files_ = std::move(files); }

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  systemsByType_[type] = raw;
  auto pos = std::upper_bound(systems_.begin(), systems_.end(), raw->Order(),
                              [](int order, const std::unique_ptr<EngineSystem>& s) { return order < s->Order(); });
  systems_.insert(pos, std::move(system));
}

// ---------------------------------------------------------------- objects

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent) {
  auto go = std::make_unique<GameObject>(*this, name);
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  roots_.push_back(&raw->transform);
  if (parent) raw->transform.SetParent(parent, false);
  return raw;
}

// Transform::SetParent has already taken t out of its old sibling list (the roots included).
void Engine::RootsChanged(Transform* t, Transform* /*oldParent*/) {
  if (!t->parent()) roots_.push_back(t);
}

void Engine::Destroy(GameObject* go, float delay) {
  if (!go) return;
  if (delay > 0.0f) {
    timedDestroy_.push_back({Ref<GameObject>(go), time_.time + delay});
    return;
  }
  if (go->destroyPending_) return;
  go->destroyPending_ = true;
  destroyQueue_.push_back({std::weak_ptr<char>(go->alive_), go, true});
}

void Engine::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  destroyQueue_.push_back({std::weak_ptr<char>(c->alive_), c, false});
}

void Engine::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform.parent()) go->transform.SetParent(nullptr, true);
  go->persistent_ = true;
}

GameObject* Engine::Find(const std::string& name) const {
  size_t slash = name.find('/');
  // A plain name (the usual ask, often every frame) is compared as given, without copies.
  std::string headCopy, rest;
  if (slash != std::string::npos) {
    headCopy = name.substr(0, slash);
    rest = name.substr(slash + 1);
  }
  const std::string& head = slash == std::string::npos ? name : headCopy;
  for (auto& go : objects_) {
    // The name first: it rules out almost every object without walking up its parents.
    if (go->name != head || go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    if (slash == std::string::npos) return go.get();
    if (Transform* t = go->transform.Find(rest))
      if (t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  for (auto& go : objects_)
    if (go->tag == tag && !go->IsDestroyPending() && go->activeInHierarchy()) return go.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (go->tag == tag && !go->IsDestroyPending() && go->activeInHierarchy()) out.push_back(go.get());
  return out;
}

// ---------------------------------------------------------------- registries

namespace {
bool MemberBefore(const Engine::RegistryMember& m, int objectId, int componentId) {
  return m.objectId < objectId || (m.objectId == objectId && m.componentId < componentId);
}
}  // namespace

bool Engine::Findable(const Component* c, bool includeInactive) {
  if (c->IsDestroyPending()) return false;
  const GameObject* go = c->gameObject();
  return !go->IsDestroyPending() && (includeInactive || go->activeInHierarchy());
}

const std::vector<Engine::RegistryMember>& Engine::TypeRegistry::Members(std::type_index type, Caster cast,
                                                                         const Engine& engine) {
  auto it = byQuery_.find(type);
  if (it != byQuery_.end()) return lists_[it->second].members;
  byQuery_.emplace(type, lists_.size());
  lists_.push_back({cast, {}});
  List& list = lists_.back();
  // Objects are kept in the order they were made, components in the order they were added.
  for (const auto& go : engine.objects_) {
    if (go->unlinked_) continue;  // destroyed, freed at the end of this destruction pass
    for (const auto& c : go->components_)
      if (void* t = cast(c.get())) list.members.push_back({go->GetInstanceID(), c->GetInstanceID(), c.get(), t});
  }
  return list.members;
}

Engine::TypeRegistry::ClassLists& Engine::TypeRegistry::ListsOf(Component* c) {
  ClassLists& cl = byClass_[std::type_index(typeid(*c))];
  for (; cl.known < lists_.size(); ++cl.known)
    if (void* t = lists_[cl.known].cast(c))
      cl.lists.emplace_back(cl.known, static_cast<char*>(t) - reinterpret_cast<char*>(c));
  return cl;
}

void Engine::TypeRegistry::Attached(Component* c) {
  if (lists_.empty()) return;
  int oid = c->gameObject()->GetInstanceID(), cid = c->GetInstanceID();
  for (auto [index, offset] : ListsOf(c).lists) {
    auto& members = lists_[index].members;
    RegistryMember m{oid, cid, c, reinterpret_cast<char*>(c) + offset};
    if (members.empty() || MemberBefore(members.back(), oid, cid)) {
      members.push_back(m);
    } else {
      auto pos = std::lower_bound(members.begin(), members.end(), m, [](const RegistryMember& a, const RegistryMember& b) {
        return MemberBefore(a, b.objectId, b.componentId);
      });
      members.insert(pos, m);
    }
  }
}

void Engine::TypeRegistry::Destroyed(Component* c) {
  if (lists_.empty()) return;
  for (auto [index, offset] : ListsOf(c).lists) {
    (void)offset;
    lists_[index].hasUnlinked = true;
  }
}

void Engine::TypeRegistry::Sweep() {
  for (List& list : lists_) {
    if (!list.hasUnlinked) continue;
    list.hasUnlinked = false;
    auto& m = list.members;
    m.erase(std::remove_if(m.begin(), m.end(), [](const RegistryMember& r) { return r.component->unlinked_; }), m.end());
  }
}

// ---------------------------------------------------------------- lifecycle

void Engine::ComponentAttached(Component* c) {
  registry_.Attached(c);
  if (!c->Is(ComponentKind::Behaviour)) return;
  auto* b = static_cast<Behaviour*>(c);
  fixedPhase_.push_back(b);
  updatePhase_.push_back(b);
  latePhase_.push_back(b);
  if (buildDepth_ > 0) {
    pendingWake_.push_back(b);
  } else if (c->gameObject()->activeInHierarchy()) {
    WakeComponent(b);
  }
}

void Engine::WakeComponent(Behaviour* b) {
  if (b->destroyPending_ || b->gameObject()->IsDestroyPending()) return;
  if (!b->awoken_) {
    b->awoken_ = true;
    b->Awake();
  }
  // Awake may have deactivated the object, disabled the component or destroyed it.
  if (b->enabled_ && !b->live_ && !b->destroyPending_ && b->gameObject()->activeInHierarchy()) {
    b->live_ = true;
    b->OnEnable();
    if (!b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      pendingStart_.push_back(b);
    }
  }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  assert(buildDepth_ > 0);
  if (--buildDepth_ > 0) return;
  // Awake and OnEnable in creation order; what they create wakes in the same pass.
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    Behaviour* b = pendingWake_[i];
    if (b && b->gameObject()->activeInHierarchy()) WakeComponent(b);
  }
  pendingWake_.clear();
}

void Engine::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform.children())
    if (!c->gameObject()->unlinked_) CollectSubtree(c->gameObject(), out);  // not one already destroyed
}

void Engine::ActivationChanged(GameObject* go, bool nowActive) {
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* o : subtree) {
    if (o->activeInHierarchy() != nowActive) continue;  // a child with its own flag off
    // Copy: callbacks may add components.
    std::vector<Behaviour*> bs;
    for (auto& c : o->components_)
      if (c->Is(ComponentKind::Behaviour)) bs.push_back(static_cast<Behaviour*>(c.get()));
    for (Behaviour* b : bs) {
      if (nowActive) {
        if (buildDepth_ > 0 && !b->awoken_) continue;  // woken when the build ends
        WakeComponent(b);
      } else if (b->live_) {
        b->live_ = false;
        b->OnDisable();
        StopWaits(b);
      }
    }
  }
}

void Engine::BehaviourEnabledChanged(Behaviour* b) {
  if (!b->gameObject()->activeInHierarchy() || !b->awoken_) return;
  if (b->enabled_ && !b->live_) {
    WakeComponent(b);
  } else if (!b->enabled_ && b->live_) {
    b->live_ = false;
    b->OnDisable();
  }
}

void Engine::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Behaviour*> list;
  list.swap(pendingStart_);
  for (Behaviour* b : list) {
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_ || b->destroyPending_ || b->gameObject()->IsDestroyPending()) continue;
    if (!b->isActiveAndEnabled()) continue;  // queued again when it is enabled
    b->started_ = true;
    b->Start();
  }
}

void Engine::ForEachLiveBehaviour(std::vector<Behaviour*>& list, void (Behaviour::*fn)(), uint8_t phaseBit) {
  // Index loop: callbacks may create behaviours, which wait for their Start.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (!b) continue;
    if (b->noPhase_ & phaseBit) {
      list[i] = nullptr;  // it never has this callback; compacted with the destroyed ones
      continue;
    }
    if (!b->live_ || !b->enabled_ || !b->started_ || b->destroyPending_ || b->gameObject()->IsDestroyPending())
      continue;
    (b->*fn)();
  }
}

// ---------------------------------------------------------------- destruction

// Destruction runs the callbacks object by object as it always did, and empties the safe
// handles at once; taking the destroyed out of the engine's lists and freeing them waits for
// the end of the pass (SweepUnlinked), so destroying thousands at once costs one sweep of each
// list instead of a search per object.
void Engine::Unlink(Object* o) {
  o->alive_.reset();  // every Ref to it reads empty from here on
  o->unlinked_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
  for (auto& s : systems_) s->OnComponentDestroyed(c);
  if (c->Is(ComponentKind::Behaviour)) {
    auto* b = static_cast<Behaviour*>(c);
    if (b->live_) {
      b->live_ = false;
      b->OnDisable();
    }
    if (b->awoken_) b->OnDestroy();
    CancelInvoke(b, nullptr);
    StopWaits(b);
  }
  GameObject* go = c->gameObject();
  auto& cs = go->components_;
  auto it = std::find_if(cs.begin(), cs.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != cs.end()) {
    registry_.Destroyed(c);
    Unlink(c);
    toFree_.push_back(it->release());
    cs.erase(it);
  }
}

void Engine::DestroyNow(GameObject* go) {
  std::vector<GameObject*> subtree;
  CollectSubtree(go, subtree);
  for (GameObject* o : subtree) o->destroyPending_ = true;
  // Callbacks first, children after parents, while the whole subtree still exists.
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      c->destroyPending_ = true;
      for (auto& s : systems_) s->OnComponentDestroyed(c.get());
      if (c->Is(ComponentKind::Behaviour)) {
        auto* b = static_cast<Behaviour*>(c.get());
        if (b->live_) {
          b->live_ = false;
          b->OnDisable();
        }
      }
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->Is(ComponentKind::Behaviour)) {
        auto* b = static_cast<Behaviour*>(c.get());
        if (b->awoken_) {
          b->awoken_ = false;
          b->OnDestroy();
        }
      }
    }
    for (auto& s : systems_) s->OnObjectDestroyed(o);
  }
  // Unlink, deepest first; the parent's child list and the engine's lists are swept later.
  if (Transform* parent = go->transform.parent_) orphaningParents_.push_back(parent);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* o = *it;
    o->transform.children_.clear();
    o->transform.parent_ = nullptr;
    for (auto& c : o->components_) {
      registry_.Destroyed(c.get());
      Unlink(c.get());
    }
    Unlink(o);
    toFree_.push_back(o);
  }
}

void Engine::SweepUnlinked() {
  if (toFree_.empty()) return;
  auto gone = [](const Object* o) { return o && o->unlinked_; };
  for (auto* list : {&fixedPhase_, &updatePhase_, &latePhase_, &pendingStart_, &pendingWake_})
    for (Behaviour*& b : *list)
      if (gone(b)) b = nullptr;
  // Timers of the destroyed: their owner handles read empty now.
  for (auto& d : delayed_)
    if (!d.owner) d.cancelled = true;
  for (auto& w : waits_)
    if (!w.owner) w.cancelled = true;
  std::sort(orphaningParents_.begin(), orphaningParents_.end());
  orphaningParents_.erase(std::unique(orphaningParents_.begin(), orphaningParents_.end()), orphaningParents_.end());
  for (Transform* p : orphaningParents_) {
    if (p->owner_->unlinked_) continue;  // went too; its list is cleared
    auto& ch = p->children_;
    ch.erase(std::remove_if(ch.begin(), ch.end(), [&](Transform* t) { return gone(t->owner_); }), ch.end());
  }
  orphaningParents_.clear();
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](Transform* t) { return gone(t->owner_); }), roots_.end());
  registry_.Sweep();
  for (auto& p : objects_)
    if (p->unlinked_) (void)p.release();  // freed below, in destruction order
  objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
  std::vector<Object*> free;
  free.swap(toFree_);
  for (Object* o : free) delete o;
}

void Engine::FlushDestroyed() {
  // Destruction callbacks may destroy more; keep going until nothing is left.
  while (!destroyQueue_.empty()) {
    std::vector<QueuedDestroy> queue;
    queue.swap(destroyQueue_);
    for (auto& q : queue) {
      if (q.alive.expired()) continue;  // went with an object destroyed before it
      if (q.isObject) DestroyNow(static_cast<GameObject*>(q.target));
      else DestroyComponentNow(static_cast<Component*>(q.target));
    }
    SweepUnlinked();
  }
  for (auto* list : {&fixedPhase_, &updatePhase_, &latePhase_})
    list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
}

// ---------------------------------------------------------------- templates and singletons

void Engine::RegisterTemplate(const std::string& name, TemplateFactory factory) {
  templates_[name] = std::move(factory);
}

GameObject* Engine::Instantiate(const std::string& name, Transform* parent, const Vec3& position,
                                const Quat& rotation) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Debug::LogError("unknown template: " + name);
    return nullptr;
  }
  BeginBuild();
  GameObject* go = it->second(*this);
  if (go) {
    if (parent) go->transform.SetParent(parent, false);
    go->transform.SetPosition(position);
    go->transform.SetRotation(rotation);
  }
  EndBuild();
  return go;
}

GameObject* Engine::Instantiate(const std::string& name, Transform* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    Debug::LogError("unknown template: " + name);
    return nullptr;
  }
  BeginBuild();
  GameObject* go = it->second(*this);
  if (go && parent) go->transform.SetParent(parent, false);
  EndBuild();
  return go;
}

bool Engine::ClaimRunLong(Behaviour* self, std::type_index type) {
  auto& slot = runLong_[type];
  if (Behaviour* existing = slot.get(); existing && existing != self && !existing->IsDestroyPending()) {
    Destroy(self->gameObject());
    return false;
  }
  slot.Reset(self);
  DontDestroyOnLoad(self->gameObject());
  return true;
}

// ---------------------------------------------------------------- delayed calls and waits

uint64_t Engine::AddDelayed(Behaviour* owner, const std::string& name, double delay, double repeat,
                            std::function<void()> fn) {
  uint64_t id = nextTimerId_++;
  delayed_.push_back({id, Ref<Behaviour>(owner), owner, name, time_.time + std::max(0.0, delay), repeat, std::move(fn)});
  return id;
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string* name) const {
  for (auto& d : delayed_)
    if (!d.cancelled && d.ownerRaw == owner && (!name || d.name == *name)) return true;
  return false;
}

void Engine::CancelInvoke(const Behaviour* owner, const std::string* name) {
  for (auto& d : delayed_)
    if (d.ownerRaw == owner && (!name || d.name == *name)) d.cancelled = true;
}

uint64_t Engine::AddWait(Behaviour* owner, WaitKind kind, double amount, std::function<bool()> cond,
                         std::function<void()> fn) {
  uint64_t id = nextTimerId_++;
  double due = 0;
  switch (kind) {
    case WaitKind::Seconds: due = time_.time + amount; break;
    case WaitKind::Realtime: due = time_.unscaledTime + amount; break;
    case WaitKind::Frames: due = static_cast<double>(time_.frameCount) + std::max(1.0, amount); break;
    case WaitKind::Until: break;
  }
  waits_.push_back({id, Ref<Behaviour>(owner), owner, kind, due, std::move(cond), std::move(fn)});
  return id;
}

void Engine::CancelWait(const Behaviour* owner, uint64_t id) {
  for (auto& w : waits_)
    if (w.ownerRaw == owner && w.id == id) w.cancelled = true;
}

void Engine::StopWaits(const Behaviour* owner) {
  for (auto& w : waits_)
    if (w.ownerRaw == owner) w.cancelled = true;
}

void Engine::RunDelayedAndWaits() {
  // Delayed calls that are due, earliest first; a call scheduled now waits for a later frame.
  size_t n = delayed_.size();
  std::vector<size_t> due;
  for (size_t i = 0; i < n; ++i)
    if (!delayed_[i].cancelled && delayed_[i].due <= time_.time + kDueSlack) due.push_back(i);
  std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) { return delayed_[a].due < delayed_[b].due; });
  for (size_t idx : due) {
    Delayed& d = delayed_[idx];
    if (d.cancelled || !d.owner) continue;
    std::function<void()> fn = d.fn;
    if (d.repeat > 0) {
      d.due += d.repeat;
    } else {
      d.cancelled = true;
    }
    fn();  // may push to delayed_: take no references across this call
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [](const Delayed& d) { return d.cancelled || !d.owner; }),
                 delayed_.end());

  size_t wn = waits_.size();
  for (size_t i = 0; i < wn; ++i) {
    Wait& w = waits_[i];
    if (w.cancelled || !w.owner) continue;
    bool ready = false;
    switch (w.kind) {
      case WaitKind::Seconds: ready = w.due <= time_.time + kDueSlack; break;
      case WaitKind::Realtime: ready = w.due <= time_.unscaledTime + kDueSlack; break;
      case WaitKind::Frames: ready = w.due <= static_cast<double>(time_.frameCount); break;
      case WaitKind::Until: ready = w.cond && w.cond(); break;
    }
    if (!ready) continue;
    waits_[i].cancelled = true;
    std::function<void()> fn = std::move(waits_[i].fn);
    fn();
  }
  waits_.erase(std::remove_if(waits_.begin(), waits_.end(), [](const Wait& w) { return w.cancelled || !w.owner; }),
               waits_.end());

  for (auto& t : timedDestroy_)
    if (t.target && t.due <= time_.time + kDueSlack) Destroy(t.target.get());
  timedDestroy_.erase(std::remove_if(timedDestroy_.begin(), timedDestroy_.end(),
                                     [this](const TimedDestroy& t) { return !t.target || t.due <= time_.time + kDueSlack; }),
                      timedDestroy_.end());
}

// ---------------------------------------------------------------- scenes

bool Engine::LoadScene(const std::string& name) {
  if (!scenes_.Has(name)) {
    Debug::LogError("unknown scene: " + name);
    return false;
  }
  pendingScene_ = name;
  return true;
}

bool Engine::LoadScene(int buildIndex) {
  std::string name = scenes_.NameAt(buildIndex);
  if (name.empty()) {
    Debug::LogError("no scene at build position " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(name);
}

void Engine::UnloadSceneObjects() {
  std::vector<GameObject*> doomed;
  for (Transform* t : roots_)
    if (!t->gameObject()->persistent_) doomed.push_back(t->gameObject());
  for (GameObject* go : doomed) Destroy(go);
  FlushDestroyed();
}

bool Engine::LoadSceneNow(const std::string& name) {
  const SceneRegistry::Builder* builder = scenes_.Find(name);
  if (!builder) {
    Debug::LogError("unknown scene: " + name);
    return false;
  }
  Trace::Log("scene load: " + name);
  UnloadSceneObjects();
  activeScene_ = name;
  BeginBuild();
  (*builder)(*this);
  EndBuild();
  for (auto& fn : sceneLoaded_) fn(name);
  return true;
}

void Engine::ProcessSceneLoad() {
  if (pendingScene_.empty()) return;
  std::string name;
  name.swap(pendingScene_);
  LoadSceneNow(name);
}

// ---------------------------------------------------------------- the frame

void Engine::Frame(float realDeltaTime) {
  gCurrent = this;

  time_.unscaledDeltaTime = realDeltaTime;
  time_.unscaledTime += realDeltaTime;
  time_.deltaTime = std::min(realDeltaTime, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.frameCount += 1;

  device_->NewFrame();
  for (auto& s : systems_) s->OnInput();

  RunPendingStarts();
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  while (step > 0 && fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    ForEachLiveBehaviour(fixedPhase_, &Behaviour::FixedUpdate, Behaviour::kNoFixedUpdate);
    for (auto& s : systems_) s->OnFixedStep(static_cast<float>(step));
    time_.inFixedStep = false;
  }

  RunPendingStarts();
  ForEachLiveBehaviour(updatePhase_, &Behaviour::Update, Behaviour::kNoUpdate);
  for (auto& s : systems_) s->OnUpdate();

  RunDelayedAndWaits();

  ForEachLiveBehaviour(latePhase_, &Behaviour::LateUpdate, Behaviour::kNoLateUpdate);
  for (auto& s : systems_) s->OnLateUpdate();

  FlushDestroyed();
  ProcessSceneLoad();

  for (auto& s : systems_) s->OnRender();

}

// ---------------------------------------------------------------- Time

namespace Time {
float deltaTime() {
  const TimeState& t = Engine::Current().time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
float time() {
  const TimeState& t = Engine::Current().time();
  return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float timeScale() { return Engine::Current().time().timeScale; }
void SetTimeScale(float scale) { Engine::Current().time().timeScale = std::max(0.0f, scale); }
int64_t frameCount() { return Engine::Current().time().frameCount; }
}  // namespace Time
