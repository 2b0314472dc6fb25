/*
 * Moves an upright capsule through solid shapes in small steps, pushing it out of overlaps after
 * each one. Move gathers nearby shapes once, then alternates a step with Resolve, which corrects
 * the position, trims the remaining motion and collects flags and hits in a MoveState. A second,
 * downward Resolve may then snap a walker to the ground. The results are stored before the hit
 * callbacks run, so receivers read the new state.
 */
#include "platform/character_controller.h"

#include <cmath>

#include "platform/physics_geometry.h"

namespace {

struct MoveState {
  int flags = 0;
  bool grounded = false;
  std::vector<ControllerColliderHit> hits;
};

void NoteHit(MoveState& st, Collider* c, const PhysicsGeometry::ShapeContact& sc) {
  // One hit per collider: its first contact in a Move fixes the reported point and normal.
  for (auto& h : st.hits)
    if (h.collider == c) return;
  ControllerColliderHit h;
  h.collider = c;
  h.point = sc.point;
  h.normal = sc.normal;
  st.hits.push_back(h);
}

}  // namespace

WorldShape CharacterController::ShapeAt(const Vec3& position) const {
  WorldShape s;
  s.kind = ShapeKind::Capsule;
  s.radius = radius;
  // Height 2 and radius 0.5 give 0.5, so the caps end 1 above and below the center. A height under
  // twice the radius leaves a sphere.
  float halfCore = std::max(0.0f, height * 0.5f - radius);
  Vec3 c = position + center;
  s.a = c - Vec3::up() * halfCore;
  s.b = c + Vec3::up() * halfCore;
  PhysicsGeometry::UpdateBounds(s);
  return s;
}

WorldShape CharacterController::ComputeShape() const { return ShapeAt(transform().position()); }

namespace {

// Pushes the capsule at p out of everything it overlaps; contacts within the skin are noted.
void Resolve(const CharacterController& cc, const std::vector<PhysicsWorld::SolidShape>& shapes, Vec3& p,
             Vec3* delta, MoveState& st, bool walkableOnly, const std::function<WorldShape(const Vec3&)>& shapeAt) {
  const float cosLimit = std::cos(cc.slopeLimit * Mathf::Deg2Rad);
  // Each pass fixes only the deepest overlap and tests again, since one push can clear or create
  // others.
  for (int iter = 0; iter < 6; ++iter) {
    WorldShape s = shapeAt(p);
    s.radius += cc.skinWidth;
    PhysicsGeometry::UpdateBounds(s);
    float bestPush = 1e-6f;
    PhysicsGeometry::ShapeContact best;
    bool found = false;
    for (const auto& o : shapes) {
      PhysicsGeometry::ShapeContact c;
      if (!PhysicsGeometry::Penetrate(s, o.shape, c)) continue;
      if (walkableOnly && c.normal.y < cosLimit) continue;
      NoteHit(st, o.collider, c);
      if (c.normal.y >= cosLimit) {
        st.grounded = true;
        st.flags |= CollisionBelow;
      }
      // The radius was grown by skinWidth, so that much depth is no real overlap. With skin 0.02,
      // depth 0.05 pushes 0.03, while depth 0.015 only counts as contact.
      float push = c.depth - cc.skinWidth;
      if (push > bestPush) {
        bestPush = push;
        best = c;
        found = true;
      }
    }
    if (!found) return;
    const Vec3 n = best.normal;
    if (n.y >= cosLimit) {
      // Walkable ground lifts straight up, so walking on a slope does not slide the mover.
      p.y += bestPush / n.y;
    } else {
      p += n * bestPush;
      st.flags |= n.y < -0.3f ? CollisionAbove : CollisionSides;
      if (delta) {
        float into = Vec3::Dot(*delta, n);
        // Removes only the part heading into the surface, so later steps slide: delta (0.2, 0,
        // 0.1) against normal (-1, 0, 0) becomes (0, 0, 0.1).
        if (into < 0) *delta -= n * into;
      }
    }
  }
}

}  // namespace

int CharacterController::Move(const Vec3& motion) {
  if (!isActiveAndEnabled()) return CollisionNone;
  PhysicsWorld& world = engine().System<PhysicsWorld>();
  const Vec3 start = transform().position();
  float len = motion.magnitude();
  if (!std::isfinite(len)) return CollisionNone;

  WorldShape s0 = ShapeAt(start), s1 = ShapeAt(start + motion);
  Vec3 pad{radius + skinWidth + stepOffset, radius + skinWidth + stepOffset, radius + skinWidth + stepOffset};
  std::vector<PhysicsWorld::SolidShape> shapes;
  world.GatherSolidShapes(Vec3::Min(s0.aabbMin, s1.aabbMin) - pad, Vec3::Max(s0.aabbMax, s1.aabbMax) + pad, this,
                          collisionMask, false, shapes);

  auto shapeAt = [this](const Vec3& p) { return ShapeAt(p); };
  MoveState st;
  Vec3 p = start;
  // Steps of at most half a radius, up to the cap of 64: length 1.2 with radius 0.5 takes 5 steps
  // of 0.24. Zero motion still gets one step, which refreshes the contacts.
  int steps = Mathf::Clamp(static_cast<int>(std::ceil(len / std::max(radius * 0.5f, 1e-3f))), 1, 64);
  Vec3 delta = motion / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    p += delta;
    Resolve(*this, shapes, p, &delta, st, false, shapeAt);
  }
  // Walking down a slope: follow the ground instead of stepping off into the air.
  if (grounded_ && !st.grounded && motion.y <= 0 && stepOffset > 0) {
    // Works on copies, so finding no ground changes nothing. With stepOffset 0.3 and a flat floor
    // 0.1 below, q starts 0.2 deep, is lifted out, and the mover ends 0.1 lower.
    MoveState snap = st;
    Vec3 q = p - Vec3::up() * stepOffset;
    Resolve(*this, shapes, q, nullptr, snap, true, shapeAt);
    if (snap.grounded) {
      p = q;
      st = snap;
    }
  }

  const TimeState& t = engine().time();
  float dt = t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  velocity_ = dt > 0 ? (p - start) / dt : Vec3{};
  transform().SetPosition(p);
  grounded_ = st.grounded;
  flags_ = st.flags;

  Vec3 dir = len > 0 ? motion / len : Vec3{};
  // Collected as Refs first, since a callback may add or destroy components while the hits are
  // delivered.
  std::vector<Ref<Behaviour>> receivers;
  for (auto& c : gameObject()->components())
    if (c->Is(ComponentKind::Behaviour)) receivers.emplace_back(static_cast<Behaviour*>(c.get()));
  for (ControllerColliderHit& h : st.hits) {
    h.controller = this;
    h.moveDirection = dir;
    h.moveLength = len;
    for (auto& r : receivers) {
      Behaviour* b = r.get();
      if (b && !b->IsDestroyPending() && b->isActiveAndEnabled()) b->OnControllerColliderHit(h);
    }
  }
  return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const TimeState& t = engine().time();
  float dt = t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
  const float g = engine().System<PhysicsWorld>().gravity.y;
  // A small constant pull keeps a grounded mover in touch with the ground.
  fallSpeed_ = grounded_ ? -1.0f : std::max(fallSpeed_ + g * dt, -50.0f);
  Move(Vec3{speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  return grounded_;
}
