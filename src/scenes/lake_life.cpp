/*
 * Moves scenery on countdown timers: a flock of four birds across the sky, and a fish that leaps
 * with a ring on the water. Start seeds the generator and builds the objects hidden; Update shows,
 * moves and hides those same objects again and again. Progress values run from 0 to 1, and 1 means
 * at rest. The seed, fish kind and leap spots have to be set before Start, since without a spot no
 * fish is built.
 */
#include "scenes/lake_life.h"

#include <cmath>

#include "art/art_library.h"
#include "scenes/location_meshes.h"

namespace {
// A bird seen from afar: two swept wings, flapped by the object's scale.
MeshPtr BirdMesh() {
  auto m = std::make_shared<Mesh>();
  m->name = "bird";
  const Vec3 pts[] = {{0, 0, 0.15f}, {-0.5f, 0.12f, -0.15f}, {0, 0, -0.1f}, {0.5f, 0.12f, -0.15f}};
  for (const Vec3& p : pts) {
    Vertex v;
    v.position = p;
    v.color = Color(0.12f, 0.12f, 0.14f);
    m->vertices.push_back(v);
  }
  m->indices = {0, 1, 2, 0, 2, 3};
  m->RecalculateBounds();
  return m;
}
}  // namespace

float LakeLife::Next() {
  // Xorshift: a state of zero would stay zero for good. The top 24 bits over 2^24 give a value
  // from 0 up to but not including 1, which a float holds exactly.
  s_ ^= s_ << 13;
  s_ ^= s_ >> 7;
  s_ ^= s_ << 17;
  return static_cast<float>(s_ >> 40) / static_cast<float>(1ull << 24);
}

void LakeLife::Start() {
  // The added 7 gives seed 0 a state other than zero.
  s_ = seed * 0x9E3779B97F4A7C15ull + 7;
  auto birdMat = LocationMeshes::Material(ShaderKind::Unlit, Color::white());
  birdMat->doubleSided = true;
  MeshPtr bird = BirdMesh();
  for (int i = 0; i < 4; ++i) {
    GameObject* go = engine().CreateGameObject("Bird", &transform());
    LocationMeshes::Draw(go, bird, birdMat);
    go->SetActive(false);
    Bird b;
    b.go = go;
    birds_.push_back(b);
  }
  if (!leapSpots.empty()) {
    fish_ = SpawnModel(engine(), ArtLibrary::FishModel(fishKind), &transform());
    fish_->name = "LeapingFish";
    fish_->transform.localScale = {0.4f, 0.4f, 0.4f};
    fish_->SetActive(false);
    ring_ = engine().CreateGameObject("LeapRing", &transform());
    LocationMeshes::Draw(ring_.get(), LocationMeshes::Disc(0.86f, Color(0.9f, 0.95f, 1, 0.7f)),
                         LocationMeshes::Material(ShaderKind::Unlit, Color(1, 1, 1, 0.7f), true));
    ring_->SetActive(false);
  }
}

void LakeLife::Update() {
  const float dt = engine().time().deltaTime;
  // A small flock crosses the sky every half minute or so.
  nextFlock_ -= dt;
  if (nextFlock_ <= 0) {
    nextFlock_ = 20 + Next() * 30;
    float a = Next() * 6.2831853f, height = 18 + Next() * 14;
    Vec3 dir{std::cos(a), 0, std::sin(a)}, side{-dir.z, 0, dir.x};
    float speed = 9 + Next() * 4;
    for (size_t i = 0; i < birds_.size(); ++i) {
      Bird& b = birds_[i];
      // A V with the middle pair in front: i - 1.5 runs -1.5, -0.5, 0.5, 1.5, so the birds sit 3.3
      // or 1.1 m to the side and 3 or 1 m back.
      Vec3 offset = side * ((static_cast<float>(i) - 1.5f) * 2.2f) - dir * (std::fabs(static_cast<float>(i) - 1.5f) * 2.0f);
      b.from = centre - dir * span + offset + Vec3(0, height, 0);
      b.to = centre + dir * span + offset + Vec3(0, height + Next() * 3, 0);
      b.t = 0;
      // Share of the path per second: the path is 2 * span long, so at span 100 and 10 m/s it is
      // 0.05, a crossing of 20 s.
      b.speed = speed / (2 * span);
      if (GameObject* go = b.go.get()) {
        go->SetActive(true);
        go->transform.SetRotation(Quat::LookRotation(b.to - b.from));
      }
    }
  }
  for (Bird& b : birds_) {
    GameObject* go = b.go.get();
    if (!go || b.t >= 1) continue;
    b.t += b.speed * dt;
    go->transform.SetPosition(Vec3::Lerp(b.from, b.to, b.t));
    float flap = 0.5f + 0.5f * std::sin(b.t * 900.0f + static_cast<float>(&b - birds_.data()));
    // The wing tips are 0.12 above the body in the mesh, so a height scale from 0.8 to 4 beats
    // them between about 0.1 and 0.48.
    go->transform.localScale = {2.4f, 0.8f + flap * 3.2f, 2.4f};
    if (b.t >= 1) go->SetActive(false);
  }

  // Now and then a fish leaps from one of the zones.
  GameObject* fish = fish_.get();
  GameObject* ring = ring_.get();
  // Also keeps the code below from dividing by an empty spot list.
  if (!fish || !ring) return;
  nextLeap_ -= dt;
  if (nextLeap_ <= 0 && leapT_ >= 1) {
    nextLeap_ = 6 + Next() * 12;
    const Vec3& spot = leapSpots[static_cast<size_t>(Next() * static_cast<float>(leapSpots.size())) % leapSpots.size()];
    float a = Next() * 6.2831853f, r = spot.y * Next() * 0.8f;
    // The spot's y holds its radius, so the water height comes from centre.
    leapFrom_ = {spot.x + std::cos(a) * r, centre.y, spot.z + std::sin(a) * r};
    float b = Next() * 6.2831853f;
    leapTo_ = leapFrom_ + Vec3(std::cos(b), 0, std::sin(b)) * 1.2f;
    leapT_ = 0;
    fish->SetActive(true);
    ring->SetActive(true);
    ring->transform.SetPosition(leapFrom_ + Vec3(0, 0.02f, 0));
    ringT_ = 0;
  }
  if (leapT_ < 1) {
    leapT_ = std::min(1.0f, leapT_ + dt / 0.7f);
    Vec3 p = Vec3::Lerp(leapFrom_, leapTo_, leapT_) + Vec3(0, std::sin(leapT_ * 3.14159f) * 0.6f, 0);
    // A point slightly further along the arc gives the direction for the nose.
    Vec3 q = Vec3::Lerp(leapFrom_, leapTo_, leapT_ + 0.02f) + Vec3(0, std::sin((leapT_ + 0.02f) * 3.14159f) * 0.6f, 0);
    fish->transform.SetPosition(p);
    if ((q - p).sqrMagnitude() > 1e-8f) fish->transform.SetRotation(Quat::LookRotation(q - p));
    if (leapT_ >= 1) {
      fish->SetActive(false);
      // The ring needs 1.4 s and the leap 0.7 s, so the ring is still switched on here and only
      // has to be moved and restarted.
      ring->transform.SetPosition(leapTo_ + Vec3(0, 0.02f, 0));  // the splash where it fell back in
      ringT_ = 0;
    }
  }
  if (ringT_ < 1) {
    ringT_ = std::min(1.0f, ringT_ + dt / 1.4f);
    float k = 0.2f + ringT_ * 1.3f;
    ring->transform.localScale = {k, 1, k};
    if (ringT_ >= 1) ring->SetActive(false);
  }
}
