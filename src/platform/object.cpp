/*
 * Keeps a tree of transforms whose world poses are derived from local ones, and passes changes of
 * activity, components and timers on to the engine. World matrices are cached per transform and
 * checked against the parent chain on each read, so writing a local field needs no notification.
 * Sibling order lives in the parent's child list or, for unparented objects, in the engine's root
 * list. Activity is worked out by walking up the parents, and the engine is told only when the
 * result changes.
 */
#include "platform/object.h"

#include <algorithm>
#include <cstring>

#include "platform/engine.h"

namespace {
int gNextInstanceId = 1;
}

// Each Ref holds a weak pointer to this one-byte token, so handles read empty as soon as the token
// is released.
Object::Object() : alive_(std::make_shared<char>(0)), id_(gNextInstanceId++) {}
Object::~Object() = default;

// ---------------------------------------------------------------- Transform

Vec3 Transform::position() const {
  return parent_ ? parent_->localToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vec3& p) {
  localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

// Multiplies quaternions up the chain instead of reading the matrix, so scale cannot distort the
// result.
Quat Transform::rotation() const {
  Quat q = localRotation;
  for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation * q;
  return q;
}

void Transform::SetRotation(const Quat& q) {
  localRotation = parent_ ? (parent_->rotation().inverse() * q).normalized() : q.normalized();
}

// A per-axis product that ignores rotation: a parent scale of 2 and a local scale of 3 give 6,
// even if the axes are turned against each other.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale);
  return s;
}

namespace {
// Shared by all transforms and raised before use, so no two rebuilds get the same stamp and 0 can
// mean "never built".
uint64_t gWorldStamp = 0;
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// Validated on read: local poses are public fields that game code writes directly, so the
// cache compares them (a few words per level) instead of rebuilding and multiplying matrices.
// The product is formed exactly as without the cache, so results are bit for bit the same.
const Mat4& Transform::WorldMatrix() const {
  // The parent is refreshed first, because that call may change the stamp read on the next line.
  const Mat4* parentMatrix = parent_ ? &parent_->WorldMatrix() : nullptr;
  uint64_t parentStamp = parent_ ? parent_->world_.stamp : 0;
  WorldCache& w = world_;
  // A change high in the tree travels down through the stamps: if a root is rebuilt with stamp 8,
  // its child sees a parentStamp other than 8 and takes 9, and the grandchild in turn takes 10.
  if (w.stamp != 0 && w.parent == parent_ && w.parentStamp == parentStamp && SameBits(w.position, localPosition) &&
      SameBits(w.rotation, localRotation) && SameBits(w.scale, localScale))
    return w.matrix;
  w.position = localPosition;
  w.rotation = localRotation;
  w.scale = localScale;
  w.parent = parent_;
  w.parentStamp = parentStamp;
  w.stamp = ++gWorldStamp;
  Mat4 m = Mat4::TRS(localPosition, localRotation, localScale);
  w.matrix = parentMatrix ? *parentMatrix * m : m;
  return w.matrix;
}

const Mat4& Transform::WorldInverse() const {
  const Mat4& m = WorldMatrix();
  WorldCache& w = world_;
  // Worked out only when asked for; WorldMatrix() above has already made the stamp current and
  // nonzero.
  if (w.inverseStamp != w.stamp) {
    w.inverse = m.Inverse();
    w.inverseStamp = w.stamp;
  }
  return w.inverse;
}

void Transform::Translate(const Vec3& d, Space space) {
  if (space == Space::World) {
    SetPosition(position() + d);
  } else {
    // Only rotation is applied to the offset, so the distance moved does not depend on the
    // object's scale.
    SetPosition(position() + TransformDirection(d));
  }
}

void Transform::Rotate(const Vec3& euler, Space space) {
  Quat q = Quat::Euler(euler);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the world branch multiplies on
    // the left.
    localRotation = (localRotation * q).normalized();
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  if (space == Space::Self) {
    localRotation = (localRotation * Quat::AngleAxis(degrees, axis)).normalized();
  } else {
    SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  // Turns the offset from the point, so the distance to it is kept: around (1,0,0), 180 degrees
  // about the y axis takes (3,0,0) to (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 d = target - position();
  // A target closer than a millionth of a unit gives no usable direction, so the rotation stays.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quat::LookRotation(d, worldUp));
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// The walk starts at this transform itself, so it counts as its own child; SetParent relies on
// that to refuse an object as its own parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

std::vector<Transform*>& Transform::siblings() const {
  if (parent_) return parent_->children_;
  return const_cast<std::vector<Transform*>&>(owner_->engine().roots());
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) return;  // would make a loop
  // The world pose must be read before parent_ changes, since it is derived through the parent.
  Vec3 wp = position();
  Quat wr = rotation();
  Vec3 ws = lossyScale();
  Transform* old = parent_;
  // From the back: a new object leaves the roots' end, and lists are emptied from the end.
  auto& from = siblings();
  auto it = std::find(from.rbegin(), from.rend(), this);
  // The base of a reverse iterator points one past its element, hence the step forward before
  // converting.
  if (it != from.rend()) from.erase(std::next(it).base());
  parent_ = p;
  if (p) p->children_.push_back(this);
  owner_->engine().RootsChanged(this, old);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vec3 ps = p ? p->lossyScale() : Vec3::one();
    // Undoes the new parent's scale: a world scale of 6 under a parent of 2 becomes a local 3. An
    // axis where the parent is 0 cannot be divided and takes the world value.
    localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
  }
  // parent_ is already the new one, so the earlier state is rebuilt from the old parent. An active
  // object moved from the roots under an inactive parent gives true, then false, and the engine is
  // told.
  bool wasActive = old ? old->owner_->activeInHierarchy() && owner_->activeSelf() : owner_->activeSelf();
  bool nowActive = owner_->activeInHierarchy();
  if (wasActive != nowActive) owner_->engine().ActivationChanged(owner_, nowActive);
}

// Each name is matched against direct children only. With several children of the same name, a
// branch that lacks the rest of the path is left and the next one tried.
Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->owner_->name != head || c->owner_->IsDestroyPending()) continue;
    if (slash == std::string::npos) return c;
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  auto& s = siblings();
  auto it = std::find(s.begin(), s.end(), this);
  return it == s.end() ? 0 : static_cast<int>(it - s.begin());
}

void Transform::SetSiblingIndex(int i) {
  auto& s = siblings();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts in the list without this transform: moving A to 2 in A, B, C leaves B, C, and
  // inserting at 2 gives B, C, A. Larger values mean last.
  i = std::clamp(i, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + i, this);
}

void Transform::SetAsLastSibling() {
  auto& s = siblings();
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

// ---------------------------------------------------------------- Component / Behaviour

Component::~Component() = default;
Transform& Component::transform() const { return gameObject_->transform; }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }

void Behaviour::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  engine().BehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && live_; }

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  engine().AddDelayed(this, name, seconds, 0.0, std::move(fn));
}
void Behaviour::InvokeRepeating(const std::string& name, float first, float rate, std::function<void()> fn) {
  // A rate of zero or less is passed as 0, the same interval Invoke uses for a single call.
  engine().AddDelayed(this, name, first, rate > 0 ? rate : 0.0, std::move(fn));
}
// The name goes as a pointer so the overloads without a name can use the same engine call with
// null.
bool Behaviour::IsInvoking(const std::string& name) const { return engine().IsInvoking(this, &name); }
bool Behaviour::IsInvoking() const { return engine().IsInvoking(this, nullptr); }
void Behaviour::CancelInvoke(const std::string& name) { engine().CancelInvoke(this, &name); }
void Behaviour::CancelInvoke() { engine().CancelInvoke(this, nullptr); }

uint64_t Behaviour::WaitSeconds(float seconds, std::function<void()> fn) {
  return engine().AddWait(this, Engine::WaitKind::Seconds, seconds, nullptr, std::move(fn));
}
uint64_t Behaviour::WaitSecondsRealtime(float seconds, std::function<void()> fn) {
  return engine().AddWait(this, Engine::WaitKind::Realtime, seconds, nullptr, std::move(fn));
}
uint64_t Behaviour::WaitFrames(int frames, std::function<void()> fn) {
  // The same argument carries seconds or a frame count, depending on the wait kind; only WaitUntil
  // passes a condition.
  return engine().AddWait(this, Engine::WaitKind::Frames, frames, nullptr, std::move(fn));
}
uint64_t Behaviour::WaitUntil(std::function<bool()> condition, std::function<void()> fn) {
  return engine().AddWait(this, Engine::WaitKind::Until, 0, std::move(condition), std::move(fn));
}
void Behaviour::CancelWait(uint64_t id) { engine().CancelWait(this, id); }
void Behaviour::StopAllWaits() { engine().StopWaits(this); }

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), transform(this), engine_(&engine) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform; t; t = t->parent())
    if (!t->gameObject()->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  // Under an inactive parent both readings are false, so the flag is stored but the engine hears
  // nothing.
  bool before = activeInHierarchy();
  activeSelf_ = on;
  bool after = activeInHierarchy();
  if (before != after) engine_->ActivationChanged(this, after);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  // Owner and kind bits are set before the engine is told, so it sees a component that can already
  // reach its object. Bits are copied only here, so a component must add its kinds while being
  // constructed for FirstOfKind to find it.
  c->gameObject_ = this;
  kinds_ |= c->kinds_;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_->ComponentAttached(raw);
}
