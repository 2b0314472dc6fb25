/*
 * Steps a small rigid body simulation and answers ray and overlap queries over the registered
 * colliders. A step snapshots the colliders' world shapes into entries_, integrates velocities,
 * pushes overlapping bodies apart, steps the ropes, then compares the touching pairs with those of
 * the previous step to produce enter, stay and exit events. The solver shifts the snapshot shapes
 * along with their bodies, so the stages depend on this order. Callbacks run last, once positions
 * are final for the step. Queries bypass the snapshot and compute shapes from the colliders'
 * current state.
 */
#include "platform/physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/character_controller.h"
#include "platform/line_rope.h"
#include "platform/physics_geometry.h"

using PhysicsGeometry::ShapeContact;

namespace {

// Shifts every positional field whatever the shape's kind, so no switch is needed; axes, half
// extents and radius do not change under a pure translation.
void TranslateShape(WorldShape& s, const Vec3& d) {
  s.a += d;
  s.b += d;
  s.center += d;
  s.origin += d;
  s.aabbMin += d;
  s.aabbMax += d;
}

// Grows a shape by m on every side (the terrain's surface rises by m).
WorldShape Inflated(const WorldShape& s, float m) {
  WorldShape r = s;
  switch (r.kind) {
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: r.radius += m; break;
    case ShapeKind::Box: r.half += Vec3{m, m, m}; break;
    case ShapeKind::HeightField: r.origin.y += m; break;
  }
  // The bounds still describe the smaller shape here, so they are rebuilt from the grown one.
  PhysicsGeometry::UpdateBounds(r);
  return r;
}

// Xor then multiply for each byte, so the result depends on the order of the bytes as well as
// their values.
void HashBytes(uint64_t& h, const void* p, size_t n) {
  const unsigned char* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) {
    h ^= b[i];
    h *= 1099511628211ull;
  }
}

// The components are copied to a plain array so that just their twelve bytes are hashed. Being
// bitwise, the hash tells 0.0 from -0.0.
void HashVec(uint64_t& h, const Vec3& v) {
  float f[3] = {v.x, v.y, v.z};
  HashBytes(h, f, sizeof f);
}

// Calls fn on every live Behaviour of the collider's object, and of its body's object when
// that is another one.
template <class Fn>
void ForEachReceiver(Collider* c, Fn fn) {
  // The receivers are collected first, as weak references, because a callback may add, remove or
  // destroy components while the list is being walked.
  std::vector<Ref<Behaviour>> targets;
  auto collect = [&](GameObject* go) {
    for (auto& comp : go->components())
      if (comp->Is(ComponentKind::Behaviour)) targets.emplace_back(static_cast<Behaviour*>(comp.get()));
  };
  collect(c->gameObject());
  if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject()) collect(rb->gameObject());
  for (auto& t : targets) {
    Behaviour* b = t.get();
    // Checked right before each call, since an earlier receiver may have destroyed or disabled
    // this one.
    if (!b || b->IsDestroyPending() || !b->isActiveAndEnabled()) continue;
    fn(b);
  }
}

}  // namespace

// ---------------------------------------------------------------- free helpers

namespace Physics {

// Maps the point to -1..1 across the viewport, then scales it by the size of the view plane at
// distance 1. With an 800x600 viewport at the origin and a 90 degree field of view, the point
// (800, 300) gives nx = 1, ny = 0 and a local direction of (1.33, 0, 1) before rotation. An empty
// viewport counts as one pixel, which avoids dividing by zero.
Ray ScreenPointToRay(const CameraView& cam, Vec2 sp) {
  float w = cam.viewportWidth > 0 ? cam.viewportWidth : 1, h = cam.viewportHeight > 0 ? cam.viewportHeight : 1;
  float nx = (sp.x - cam.viewportX) / w * 2 - 1;
  float ny = (sp.y - cam.viewportY) / h * 2 - 1;
  float tanHalf = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vec3 local{nx * tanHalf * (w / h), ny * tanHalf, 1};
  Ray ray;
  ray.origin = cam.position;
  ray.direction = (cam.rotation * local).normalized();
  return ray;
}

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction q) {
  return Engine::Current().System<PhysicsWorld>().Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
  return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
}

}  // namespace Physics

// ---------------------------------------------------------------- membership

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

// Colliders and bodies can outlive the world, so their back pointers are cleared;
// Collider::OnDisable tests world_ before it calls in here.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) {
    c->registered_ = false;
    c->world_ = nullptr;
  }
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
}

// Keeps the list ordered by instance id, which the fixed simulation order and the pair keys in
// FindEvents rely on. Adding the same pointer twice has no effect.
template <class T>
void PhysicsWorld::InsertSorted(std::vector<T*>& v, T* p) {
  auto it = std::lower_bound(v.begin(), v.end(), p,
                             [](const T* a, const T* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  if (it != v.end() && *it == p) return;
  v.insert(it, p);
}

void PhysicsWorld::Register(Collider* c) {
  InsertSorted(colliders_, c);
  c->registered_ = true;
}

void PhysicsWorld::Unregister(Collider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  c->registered_ = false;
  // A collider that leaves ends its pairs quietly: its object is going or switched off.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    // Besides the pairs of c, this drops pairs in which either reference has gone null. No exit
    // event follows, because FindEvents reports exits just for pairs still stored here.
    if (it->second.a.get() == c || it->second.b.get() == c || !it->second.a || !it->second.b)
      it = pairs_.erase(it);
    else
      ++it;
  }
}

void PhysicsWorld::Register(Rigidbody* b) { InsertSorted(bodies_, b); }
void PhysicsWorld::Unregister(Rigidbody* b) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), b), bodies_.end()); }
void PhysicsWorld::Register(LineRope* r) { InsertSorted(ropes_, r); }
void PhysicsWorld::Unregister(LineRope* r) { ropes_.erase(std::remove(ropes_.begin(), ropes_.end(), r), ropes_.end()); }

void PhysicsWorld::OnComponentDestroyed(Component* c) {
  if (auto* col = ComponentCast<Collider>(c)) {
    // A collider that was disabled before its destruction has already left, so the pair sweep is
    // not repeated.
    if (col->registered_) Unregister(col);
  } else if (auto* b = ComponentCast<Rigidbody>(c)) {
    Unregister(b);
  } else if (auto* r = ComponentCast<LineRope>(c)) {
    Unregister(r);
  }
}

// Sets the bit on both sides to keep the matrix symmetric, so a lookup in either order agrees.
// Ignoring 3 and 8 sets bit 8 in row 3 and bit 3 in row 8. Layers outside 0..31 are left alone and
// read back as not ignored.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return;
  if (ignore) {
    ignoreLayers_[a] |= 1u << b;
    ignoreLayers_[b] |= 1u << a;
  } else {
    ignoreLayers_[a] &= ~(1u << b);
    ignoreLayers_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || b < 0 || a >= 32 || b >= 32) return false;
  return (ignoreLayers_[a] >> b) & 1u;
}

bool PhysicsWorld::LayersCollide(const Collider* a, const Collider* b) const {
  return !GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer);
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction q) const {
  Vec3 dir = direction.normalized();
  // The negated comparison also rejects a NaN distance. On any false return hit keeps its previous
  // contents.
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return false;
  const bool triggers = UseTriggers(q);
  bool found = false;
  float best = maxDistance;
  for (Collider* c : colliders_) {
    if (c->isTrigger && !triggers) continue;
    if (!(c->layerBit() & layerMask)) continue;
    float t;
    Vec3 n;
    // best doubles as the search limit and shrinks with each hit. The first hit is accepted even
    // at exactly maxDistance; after that only a strictly nearer one wins, so on a tie the collider
    // with the lower instance id is kept.
    if (PhysicsGeometry::RayShape(c->ComputeShape(), origin, dir, best, t, n) && (!found || t < best)) {
      found = true;
      best = t;
      hit.collider = c;
      hit.distance = t;
      hit.normal = n;
      hit.point = origin + dir * t;
    }
  }
  return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction q) const {
  std::vector<RaycastHit> out;
  Vec3 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || !(maxDistance > 0)) return out;
  const bool triggers = UseTriggers(q);
  for (Collider* c : colliders_) {
    if ((c->isTrigger && !triggers) || !(c->layerBit() & layerMask)) continue;
    float t;
    Vec3 n;
    if (PhysicsGeometry::RayShape(c->ComputeShape(), origin, dir, maxDistance, t, n)) {
      RaycastHit h;
      h.collider = c;
      h.distance = t;
      h.normal = n;
      h.point = origin + dir * t;
      out.push_back(h);
    }
  }
  // The stable sort leaves hits at equal distance in instance id order, so the result is
  // repeatable.
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) const {
  std::vector<Collider*> out;
  // A sphere shape has its centre in a; the bounds must be filled in before the probe is tested.
  WorldShape probe;
  probe.kind = ShapeKind::Sphere;
  probe.a = center;
  probe.radius = radius;
  PhysicsGeometry::UpdateBounds(probe);
  const bool triggers = UseTriggers(q);
  for (Collider* c : colliders_) {
    if ((c->isTrigger && !triggers) || !(c->layerBit() & layerMask)) continue;
    ShapeContact sc;
    if (PhysicsGeometry::Penetrate(probe, c->ComputeShape(), sc)) out.push_back(c);
  }
  return out;
}

void PhysicsWorld::GatherSolidShapes(const Vec3& min, const Vec3& max, const Collider* self, int layerMask,
                                     bool staticOnly, std::vector<SolidShape>& out) const {
  out.clear();
  // Only the bounds of this shape are filled in, as the test below is box against box. Callers can
  // therefore receive shapes that do not truly reach into the region.
  WorldShape box;
  box.aabbMin = min;
  box.aabbMax = max;
  Rigidbody* selfBody = self ? self->attachedRigidbody() : nullptr;
  for (Collider* c : colliders_) {
    if (c == self || c->isTrigger || !(c->layerBit() & layerMask)) continue;
    if (self && !LayersCollide(self, c)) continue;
    Rigidbody* body = c->attachedRigidbody();
    // staticOnly leaves out kinematic bodies and character movers too, since both can move.
    if (staticOnly && (body || c->Is(ComponentKind::CharacterController))) continue;
    if (selfBody && body == selfBody) continue;
    WorldShape s = c->ComputeShape();
    if (!PhysicsGeometry::AabbOverlap(s, box)) continue;
    out.push_back({c, s});
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::RefreshEntries() {
  entries_.clear();
  // worldIndex_ is the body's position in bodies_ and also selects its row in bodyEntries_. It is
  // renewed every step because registering or unregistering shifts the list.
  for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->worldIndex_ = static_cast<int>(i);
  // The table only grows, and rows are cleared rather than freed, so their storage is reused from
  // step to step.
  if (bodyEntries_.size() < bodies_.size()) bodyEntries_.resize(bodies_.size());
  for (auto& v : bodyEntries_) v.clear();
  for (Collider* c : colliders_) {
    Entry e{c, c->attachedRigidbody(), c->Is(ComponentKind::CharacterController), c->ComputeShape()};
    if (e.body && e.body->worldIndex_ < 0) e.body = nullptr;  // a body not (yet) in the world
    // Stores an index rather than a pointer, because entries_ may reallocate as it grows.
    if (e.body) bodyEntries_[static_cast<size_t>(e.body->worldIndex_)].push_back(static_cast<int>(entries_.size()));
    entries_.push_back(e);
  }
}

// Moves the transform and the body's cached shapes together, so later overlap tests in the same
// step see the new place without recomputing shapes. This is enough only for translation; a
// rotation would need ComputeShape again.
void PhysicsWorld::MoveBody(int bodyIndex, const Vec3& delta) {
  Rigidbody* b = bodies_[static_cast<size_t>(bodyIndex)];
  b->transform().SetPosition(b->transform().position() + delta);
  for (int ei : bodyEntries_[static_cast<size_t>(bodyIndex)]) TranslateShape(entries_[static_cast<size_t>(ei)].shape, delta);
}

Vec3 PhysicsWorld::EntryVelocity(const Entry& e) const {
  if (e.body) return e.body->pointVelocity();
  if (e.mover) return static_cast<const CharacterController*>(e.collider)->velocity();
  return {};
}

void PhysicsWorld::IntegrateBodies(float dt) {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody* b = bodies_[i];
    Vec3 p = b->transform().position();
    if (b->isKinematic) {
      // A kinematic body is moved from outside, so its velocity is derived from the distance
      // covered since the end of the last step. Without a recorded position it is zero, which
      // avoids a huge speed on the first step.
      b->kinematicVelocity_ = b->hasLastPosition_ ? (p - b->lastPosition_) / dt : Vec3{};
      b->accumulatedForce_ = b->accumulatedAccel_ = {};
    } else {
      const float m = b->mass > 1e-6f ? b->mass : 1e-6f;
      Vec3 acc = b->accumulatedForce_ / m + b->accumulatedAccel_;
      if (b->useGravity) acc += gravity;
      // Forces last for one step; they are cleared once they have been turned into acceleration.
      b->accumulatedForce_ = b->accumulatedAccel_ = {};
      b->velocity += acc * dt;
      // Drag removes a share of the velocity. With dt = 0.02, a drag of 1 keeps 98 percent, while
      // a drag of 60 would give -0.2 and is clamped to 0, so strong drag stops a body instead of
      // reversing it.
      b->velocity *= Mathf::Clamp01(1.0f - b->drag * dt);
      // Caught before the move, so that an infinite or NaN velocity does not reach the position.
      if (!std::isfinite(b->velocity.x) || !std::isfinite(b->velocity.y) || !std::isfinite(b->velocity.z))
        b->velocity = {};
      // Uses the velocity just updated: from rest, gravity of -9.81 over 0.02 s gives -0.196 and
      // the body already falls by that speed times dt in this step.
      MoveBody(static_cast<int>(i), b->velocity * dt);
    }
  }
}

// Resolves overlaps one at a time and applies each correction at once, so later pairs see the
// moved shapes. Fixing one contact can open another, hence the repeated passes, up to
// solverIterations or until a pass finds no overlap.
void PhysicsWorld::SolveContacts(float /*dt*/) {
  for (int iter = 0; iter < solverIterations; ++iter) {
    bool any = false;
    for (size_t bi = 0; bi < bodies_.size(); ++bi) {
      Rigidbody* b = bodies_[bi];
      if (b->isKinematic) continue;
      for (int ei : bodyEntries_[bi]) {
        Entry& e = entries_[static_cast<size_t>(ei)];
        if (e.collider->isTrigger) continue;
        for (Entry& o : entries_) {
          if (o.collider->isTrigger || o.body == b) continue;
          Rigidbody* ob = o.body;
          const bool otherDynamic = ob && !ob->isKinematic;
          // Both bodies of a dynamic pair reach this loop; the one with the lower index handles
          // the pair, so it is not corrected twice per pass.
          if (otherDynamic && ob->worldIndex_ < static_cast<int>(bi)) continue;  // done from its side
          if (!LayersCollide(e.collider, o.collider)) continue;
          ShapeContact c;
          if (!PhysicsGeometry::Penetrate(e.shape, o.shape, c) || c.depth <= 0) continue;
          any = true;
          const Vec3 n = c.normal;
          // Static colliders, kinematic bodies and character movers act as if infinitely heavy:
          // the dynamic body takes the whole correction, and their velocity counts only through
          // the relative speed.
          if (!otherDynamic) {
            MoveBody(static_cast<int>(bi), n * c.depth);
            Vec3 rel = b->velocity - EntryVelocity(o);
            float vn = Vec3::Dot(rel, n);
            // The normal points from the other shape toward this body, so a negative value means
            // they are closing. Bodies already separating are left alone, which keeps later passes
            // from adding the bounce again.
            if (vn < 0) {
              // Cancels the closing speed and adds the bounce. Falling at 10 onto a floor with
              // bounciness 0.5 gives vn = -10 and a change of +15, so the body leaves at 5.
              b->velocity -= n * (vn * (1 + b->bounciness));
              Vec3 relAfter = b->velocity - EntryVelocity(o);
              Vec3 vt = relAfter - n * Vec3::Dot(relAfter, n);
              float vtLen = vt.magnitude();
              // Friction removes sliding speed up to friction times the closing speed. At friction
              // 0.4 and closing speed 10 the limit is 4: a slide of 3 stops, a slide of 10 drops
              // to 6.
              float limit = b->friction * -vn;
              b->velocity -= vtLen <= limit ? vt : vt * (limit / vtLen);
            }
          } else {
            // Splits the correction by inverse mass, so the lighter body moves more. For masses 1
            // and 3 and a depth of 0.4, the bodies move 0.3 and 0.1 in opposite directions.
            const float wa = 1.0f / std::max(b->mass, 1e-6f), wb = 1.0f / std::max(ob->mass, 1e-6f);
            const float w = wa + wb;
            MoveBody(static_cast<int>(bi), n * (c.depth * wa / w));
            MoveBody(ob->worldIndex_, n * (-c.depth * wb / w));
            float vn = Vec3::Dot(b->velocity - ob->velocity, n);
            if (vn < 0) {
              // The impulse uses the larger bounciness and changes the two velocities in opposite
              // senses, so total momentum is kept. Masses 1 and 3 closing at 4 without bounce give
              // j = 3: the changes are 3 and 1, and the closing speed becomes 0.
              float j = -(1 + std::max(b->bounciness, ob->bounciness)) * vn / w;
              b->velocity += n * (j * wa);
              ob->velocity -= n * (j * wb);
            }
          }
        }
      }
    }
    if (!any) break;
  }
}

void PhysicsWorld::FindEvents(std::vector<Event>& events) {
  std::map<std::pair<int, int>, PairState> now;
  std::vector<std::vector<ContactPoint>> contactsFor;
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    const Entry& a = entries_[i];
    const bool aMoves = a.body || a.mover;
    for (size_t j = i + 1; j < n; ++j) {
      const Entry& b = entries_[j];
      if (!aMoves && !(b.body || b.mover)) continue;
      // Colliders of one compound body do not report each other.
      if (a.body && a.body == b.body) continue;
      const bool trigger = a.collider->isTrigger || b.collider->isTrigger;
      if (!trigger) {
        // Contacts need a body the solver moves; movers report theirs through Move.
        const bool aDyn = a.body && !a.body->isKinematic, bDyn = b.body && !b.body->isKinematic;
        if (!aDyn && !bDyn) continue;
      }
      if (!LayersCollide(a.collider, b.collider)) continue;
      ShapeContact c;
      // Growing one of the two shapes is enough to count gaps up to contactOffset as touching, so
      // a body the solver has just pushed clear still keeps its pair.
      if (!PhysicsGeometry::Penetrate(Inflated(a.shape, contactOffset), b.shape, c)) continue;
      // entries_ follows the id order of colliders_, so the lower id comes first and a pair has
      // the same key in every step.
      auto key = std::make_pair(a.collider->GetInstanceID(), b.collider->GetInstanceID());
      now[key] = PairState{Ref<Collider>(a.collider), Ref<Collider>(b.collider), trigger};
      auto old = pairs_.find(key);
      Event ev;
      ev.a = a.collider;
      ev.b = b.collider;
      // If isTrigger changed while the two kept touching, the pair counts as new: it gets an enter
      // event of the new kind here and an exit of the old kind in the loop below.
      const bool existed = old != pairs_.end() && old->second.trigger == trigger;
      if (trigger) {
        ev.kind = existed ? Event::TriggerStay : Event::TriggerEnter;
      } else {
        ev.kind = existed ? Event::CollisionStay : Event::CollisionEnter;
        ContactPoint cp;
        cp.point = c.point;
        cp.normal = c.normal;
        // Takes the growth back out. With an offset of 0.01, a depth of 0.007 means a gap of
        // 0.003, and a depth of 0.014 means an overlap of 0.004.
        cp.separation = contactOffset - c.depth;
        cp.thisCollider = a.collider;
        cp.otherCollider = b.collider;
        ev.contacts.push_back(cp);
        ev.relativeVelocity = EntryVelocity(b) - EntryVelocity(a);
      }
      events.push_back(std::move(ev));
    }
  }
  for (auto& [key, st] : pairs_) {
    auto it = now.find(key);
    if (it != now.end() && it->second.trigger == st.trigger) continue;
    if (!st.a || !st.b) continue;
    Event ev;
    ev.kind = st.trigger ? Event::TriggerExit : Event::CollisionExit;
    ev.a = st.a;
    ev.b = st.b;
    events.push_back(std::move(ev));
  }
  // Stored before the events are delivered, so a callback that disables a collider removes its
  // pairs from the current set.
  pairs_.swap(now);
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
  delivering_ = true;
  for (Event& ev : events) {
    Collider* a = ev.a.get();
    Collider* b = ev.b.get();
    // An earlier callback may have destroyed or disabled either collider; the event is then
    // dropped for both sides.
    if (!a || !b || !a->registered_ || !b->registered_) continue;
    switch (ev.kind) {
      case Event::TriggerEnter:
        // The other collider is looked up again for each receiver, because the previous one may
        // have destroyed it.
        ForEachReceiver(a, [&](Behaviour* r) { if (Collider* o = ev.b.get()) r->OnTriggerEnter(*o); });
        ForEachReceiver(b, [&](Behaviour* r) { if (Collider* o = ev.a.get()) r->OnTriggerEnter(*o); });
        break;
      case Event::TriggerStay:
        ForEachReceiver(a, [&](Behaviour* r) { if (Collider* o = ev.b.get()) r->OnTriggerStay(*o); });
        ForEachReceiver(b, [&](Behaviour* r) { if (Collider* o = ev.a.get()) r->OnTriggerStay(*o); });
        break;
      case Event::TriggerExit:
        ForEachReceiver(a, [&](Behaviour* r) { if (Collider* o = ev.b.get()) r->OnTriggerExit(*o); });
        ForEachReceiver(b, [&](Behaviour* r) { if (Collider* o = ev.a.get()) r->OnTriggerExit(*o); });
        break;
      default: {
        Collision fromA, fromB;
        fromA.collider = b;
        fromA.gameObject = b->gameObject();
        fromA.rigidbody = b->attachedRigidbody();
        fromA.contacts = ev.contacts;
        fromA.relativeVelocity = ev.relativeVelocity;
        fromB.collider = a;
        fromB.gameObject = a->gameObject();
        fromB.rigidbody = a->attachedRigidbody();
        // The second side sees the same contact mirrored: relative velocity and normals change
        // sign and the colliders swap places. An exit event carries no contacts and a zero
        // relative velocity.
        fromB.relativeVelocity = -ev.relativeVelocity;
        for (ContactPoint cp : ev.contacts) {
          cp.normal = -cp.normal;
          std::swap(cp.thisCollider, cp.otherCollider);
          fromB.contacts.push_back(cp);
        }
        auto call = [&](Behaviour* r, const Collision& c) {
          if (ev.kind == Event::CollisionEnter) r->OnCollisionEnter(c);
          else if (ev.kind == Event::CollisionStay) r->OnCollisionStay(c);
          else r->OnCollisionExit(c);
        };
        ForEachReceiver(a, [&](Behaviour* r) { call(r, fromA); });
        ForEachReceiver(b, [&](Behaviour* r) { call(r, fromB); });
      }
    }
  }
  delivering_ = false;
}

void PhysicsWorld::Step(float dt) {
  // Rejects zero, negative and NaN steps; IntegrateBodies divides by dt.
  if (!(dt > 0)) return;
  ++stepCount_;
  RefreshEntries();
  IntegrateBodies(dt);
  SolveContacts(dt);
  for (size_t i = 0; i < ropes_.size(); ++i) ropes_[i]->Step(dt);
  if (!ropes_.empty()) {
    // Ropes may have moved the bodies hanging on them.
    for (Entry& e : entries_)
      if (e.body) e.shape = e.collider->ComputeShape();
  }
  // Recorded after the solver and the ropes, so a kinematic body's next velocity covers just the
  // movement made after this point.
  for (Rigidbody* b : bodies_) {
    b->lastPosition_ = b->transform().position();
    b->hasLastPosition_ = true;
  }
  std::vector<Event> events;
  FindEvents(events);
  Deliver(events);
}

// Lists are walked in instance id order, so equal scenes hash equally only if their objects also
// have matching id order. Body velocities are included along with positions.
uint64_t PhysicsWorld::StateHash() const {
  uint64_t h = 1469598103934665603ull;
  for (Rigidbody* b : bodies_) {
    HashVec(h, b->transform().position());
    HashVec(h, b->velocity);
  }
  for (Collider* c : colliders_)
    if (c->Is(ComponentKind::CharacterController)) HashVec(h, c->transform().position());
  for (LineRope* r : ropes_)
    for (const Vec3& p : r->points()) HashVec(h, p);
  return h;
}
