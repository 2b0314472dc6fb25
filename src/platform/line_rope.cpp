#include "platform/line_rope.h"

#include <cmath>

#include "platform/physics_geometry.h"

void LineRope::Awake() { world_ = &engine().System<PhysicsWorld>(); }

void LineRope::OnEnable() {
  world_ = &engine().System<PhysicsWorld>();
  world_->Register(this);
  if (!generated()) Regenerate();
}

void LineRope::OnDisable() {
  if (world_) world_->Unregister(this);
}

LineRope::End LineRope::EndKind(const Ref<GameObject>& go, Rigidbody** body) const {
  *body = nullptr;
  GameObject* g = go.get();
  if (!g) return End::Free;
  Rigidbody* rb = g->GetComponent<Rigidbody>();
  if (rb && rb->isActiveAndEnabled() && !rb->isKinematic) {
    *body = rb;
    return End::Body;
  }
  return End::Pinned;
}

Vec3 LineRope::StartPosition() const {
  GameObject* s = startObject.get();
  return s ? s->transform.position() : transform().position();
}

void LineRope::Regenerate() {
  const int n1 = std::max(1, section1Links), n2 = std::max(0, section2Links);
  generatedLinks1_ = n1;
  generatedLinks2_ = n2;
  const float len1 = std::max(section1Length, 1e-3f);
  seg1_ = len1 / n1;

  Vec3 a = StartPosition();
  Vec3 f = floatPoint ? floatPoint->transform.position() : a + Vec3::down() * len1;
  Vec3 e = endObject ? endObject->transform.position() : f + Vec3::down() * std::max(section2Length, 0.1f);
  float len2 = section2Length > 0 ? section2Length : std::max(Vec3::Distance(f, e), 0.01f);
  seg2_ = n2 > 0 ? len2 / n2 : 0;

  const size_t count = static_cast<size_t>(n1 + n2 + 1);
  pos_.assign(count, Vec3{});
  prev_.assign(count, Vec3{});
  vel_.assign(count, Vec3{});
  invMass_.assign(count, 1.0f / std::max(linkMass, 1e-6f));
  pinned_.assign(count, 0);
  for (int i = 0; i <= n1; ++i) pos_[static_cast<size_t>(i)] = Vec3::LerpUnclamped(a, f, static_cast<float>(i) / n1);
  for (int i = 1; i <= n2; ++i)
    pos_[static_cast<size_t>(n1 + i)] = Vec3::LerpUnclamped(f, e, static_cast<float>(i) / n2);
  prev_ = pos_;
  startPrev_ = a;
  floatPrev_ = f;
  endPrev_ = e;
}

Vec3 LineRope::LinkVelocity(int link) const {
  if (link < 0 || static_cast<size_t>(link) + 1 >= vel_.size()) return {};
  return (vel_[static_cast<size_t>(link)] + vel_[static_cast<size_t>(link) + 1]) * 0.5f;
}

float LineRope::CurrentSection1Length() const {
  float sum = 0;
  for (int i = 0; i < generatedLinks1_ && static_cast<size_t>(i) + 1 < pos_.size(); ++i)
    sum += Vec3::Distance(pos_[static_cast<size_t>(i)], pos_[static_cast<size_t>(i) + 1]);
  return sum;
}

namespace {
// A line resists stretching only; slack links may come closer. Inline: the solver runs it
// hundreds of times per physics step, one link after the other. restSq is rest squared in
// double (exact for a float): a squared length at most that is certainly not longer than rest
// after the rounded square root, so slack links skip the root and keep the same result.
inline void SolvePair(Vec3& a, Vec3& b, float wa, float wb, float rest, double restSq) {
  float w = wa + wb;
  if (w <= 0) return;
  Vec3 d = b - a;
  float sq = d.sqrMagnitude();
  if (static_cast<double>(sq) <= restSq) return;
  float len = std::sqrt(sq);
  if (len <= rest || len < 1e-9f) return;
  Vec3 corr = d * ((len - rest) / (len * w));
  a += corr * wa;
  b -= corr * wb;
}
}  // namespace

// Each point of [first, last] stays within its length along the line from root: this keeps a
// heavy end from stretching a light line however few passes run.
void LineRope::Tether(int root, int first, int last, float seg) {
  const Vec3 r = pos_[static_cast<size_t>(root)];
  Vec3* pos = pos_.data();
  const float* invMass = invMass_.data();
  for (int i = first; i <= last; ++i) {
    if (invMass[i] <= 0) continue;
    float maxLen = seg * static_cast<float>(i - root);
    Vec3& p = pos[i];
    Vec3 d = p - r;
    float sq = d.sqrMagnitude();
    // Within reach for certain (see SolvePair): no root needed.
    if (static_cast<double>(sq) <= static_cast<double>(maxLen) * maxLen) continue;
    float len = std::sqrt(sq);
    if (len > maxLen && len > 1e-9f) p = r + d * (maxLen / len);
  }
}

void LineRope::Step(float dt) {
  if (!generated() || !(dt > 0)) return;
  const int n1 = generatedLinks1_, n2 = generatedLinks2_;
  const int fi = n1, ei = n1 + n2;
  const size_t count = pos_.size();
  const Vec3 g = world_ ? world_->gravity : Vec3{0, -9.81f, 0};

  Rigidbody* floatBody = nullptr;
  Rigidbody* endBody = nullptr;
  End floatKind = EndKind(floatPoint, &floatBody);
  End endKind = n2 > 0 ? EndKind(endObject, &endBody) : End::Free;

  const float linkInv = 1.0f / std::max(linkMass, 1e-6f);
  for (size_t i = 0; i < count; ++i) invMass_[i] = linkInv;
  invMass_[0] = 0;
  auto setEnd = [&](int idx, End kind, Rigidbody* body) {
    if (kind == End::Pinned) invMass_[static_cast<size_t>(idx)] = 0;
    if (kind == End::Body) invMass_[static_cast<size_t>(idx)] = 1.0f / std::max(body->mass, 1e-6f);
  };
  setEnd(fi, floatKind, floatBody);
  if (n2 > 0) setEnd(ei, endKind, endBody);

  const Vec3 startNow = StartPosition();
  const Vec3 floatNow = floatPoint ? floatPoint->transform.position() : pos_[static_cast<size_t>(fi)];
  const Vec3 endNow = (n2 > 0 && endObject) ? endObject->transform.position() : pos_[static_cast<size_t>(ei)];
  // Bodies on the line moved already this step (the world integrated them): start from there.
  if (floatKind == End::Body) pos_[static_cast<size_t>(fi)] = floatNow;
  if (endKind == End::Body) pos_[static_cast<size_t>(ei)] = endNow;
  const Vec3 floatStart = pos_[static_cast<size_t>(fi)], endStart = pos_[static_cast<size_t>(ei)];

  if (collideWithGround && world_) {
    Vec3 lo = startNow, hi = startNow;
    for (const Vec3& p : pos_) {
      lo = Vec3::Min(lo, p);
      hi = Vec3::Max(hi, p);
    }
    Vec3 pad{1, 1, 1};
    world_->GatherSolidShapes(lo - pad, hi + pad, nullptr, collisionMask, true, ground_);
  } else {
    ground_.clear();
  }
  WorldShape probe;
  probe.kind = ShapeKind::Sphere;
  probe.radius = std::max(diameter * 0.5f, 0.001f);

  const int subs = std::max(1, substeps);
  const float h = dt / subs;
  const float keep = Mathf::Clamp01(1.0f - damping * h);
  prev_ = pos_;
  const bool tether1 = floatKind != End::Pinned;
  const bool tether2 = n2 > 0 && endKind != End::Pinned;
  for (int s = 0; s < subs; ++s) {
    const float u = static_cast<float>(s + 1) / subs;
    before_ = pos_;
    for (size_t i = 0; i < count; ++i) {
      if (invMass_[i] <= 0) continue;
      const bool isBody = (static_cast<int>(i) == fi && floatKind == End::Body) ||
                          (static_cast<int>(i) == ei && endKind == End::Body);
      if (isBody) continue;  // its own motion came from the world
      Vec3 v = (vel_[i] + g * h) * keep;
      vel_[i] = v;
      pos_[i] += v * h;
    }
    // Fixed ends move along their path through the sub-steps.
    pos_[0] = Vec3::LerpUnclamped(startPrev_, startNow, u);
    if (floatKind == End::Pinned) pos_[static_cast<size_t>(fi)] = Vec3::LerpUnclamped(floatPrev_, floatNow, u);
    if (n2 > 0 && endKind == End::Pinned) pos_[static_cast<size_t>(ei)] = Vec3::LerpUnclamped(endPrev_, endNow, u);

    const float seg1 = seg1_, seg2 = seg2_;
    const double seg1Sq = static_cast<double>(seg1) * seg1, seg2Sq = static_cast<double>(seg2) * seg2;
    for (int it = 0; it < iterations; ++it) {
      // Alternate the sweep so neither end is favoured.
      Vec3* p = pos_.data();
      const float* w = invMass_.data();
      if (it & 1) {
        for (int i = ei - 1; i >= n1; --i) SolvePair(p[i], p[i + 1], w[i], w[i + 1], seg2, seg2Sq);
        for (int i = std::min(n1, ei) - 1; i >= 0; --i) SolvePair(p[i], p[i + 1], w[i], w[i + 1], seg1, seg1Sq);
      } else {
        for (int i = 0; i < n1 && i < ei; ++i) SolvePair(p[i], p[i + 1], w[i], w[i + 1], seg1, seg1Sq);
        for (int i = n1; i < ei; ++i) SolvePair(p[i], p[i + 1], w[i], w[i + 1], seg2, seg2Sq);
      }
      if (tether1) Tether(0, 1, fi, seg1_);
      if (tether2) Tether(fi, fi + 1, ei, seg2_);  // section 2 hangs from the float point
    }
    // Links lie on the ground and the lake bottom rather than sink through.
    for (size_t i = 1; i < count && !ground_.empty(); ++i) {
      const bool isBody = (static_cast<int>(i) == fi && floatKind == End::Body) ||
                          (static_cast<int>(i) == ei && endKind == End::Body);
      if (invMass_[i] <= 0 || isBody) continue;  // bodies collide on their own
      probe.a = pos_[i];
      PhysicsGeometry::UpdateBounds(probe);
      for (const auto& o : ground_) {
        PhysicsGeometry::ShapeContact c;
        if (PhysicsGeometry::Penetrate(probe, o.shape, c)) {
          pos_[i] += c.normal * c.depth;
          probe.a = pos_[i];
          PhysicsGeometry::UpdateBounds(probe);
        }
      }
    }
    for (size_t i = 0; i < count; ++i) {
      const bool isBody = (static_cast<int>(i) == fi && floatKind == End::Body) ||
                          (static_cast<int>(i) == ei && endKind == End::Body);
      if (!isBody) vel_[i] = (pos_[i] - before_[i]) / h;
    }
  }
  // Hand the line's pull to the bodies hanging on it.
  auto coupleBack = [&](int idx, Rigidbody* body, const Vec3& from) {
    Vec3 p = pos_[static_cast<size_t>(idx)];
    Vec3 corr = p - from;
    body->velocity += corr / dt;
    body->transform().SetPosition(p);
    vel_[static_cast<size_t>(idx)] = body->velocity;
  };
  if (floatKind == End::Body) coupleBack(fi, floatBody, floatStart);
  if (endKind == End::Body) coupleBack(ei, endBody, endStart);
  for (size_t i = 0; i < count; ++i)
    if (!std::isfinite(pos_[i].x) || !std::isfinite(pos_[i].y) || !std::isfinite(pos_[i].z)) {
      Regenerate();  // a flung line is rebuilt rather than left broken
      return;
    }
  startPrev_ = startNow;
  floatPrev_ = pos_[static_cast<size_t>(fi)];
  endPrev_ = pos_[static_cast<size_t>(ei)];
}
