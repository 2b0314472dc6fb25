/*
 * Draws light streaks drifting along a river. Setup samples the channel every half unit into
 * slices (the centre and the free width on each side) and scatters the flecks; LateUpdate then
 * moves them and rebuilds one shared mesh each frame, using At to bend each streak to the channel.
 * Setup has to run first: without slices or a mesh LateUpdate does nothing.
 */
#include "scenes/river_current.h"

#include "art/art_rng.h"
#include "scenes/location_ground.h"

void RiverCurrent::Setup(const LocationGround& ground, float speed, float halfWidth, int count, uint64_t seed) {
  size_ = ground.size();
  water_ = ground.waterLevel();
  for (float x = 0; x <= size_; x += 0.5f) {
    // Each side widens in steps of 0.25 while the next step is still beyond the -0.8 edge limit,
    // up to twice halfWidth.
    Slice sl{ground.ChannelZ(x), 0, 0};
    while (sl.left < halfWidth * 2 && ground.EdgeDistance(x, sl.centre - sl.left - 0.25f) < -0.8f) sl.left += 0.25f;
    while (sl.right < halfWidth * 2 && ground.EdgeDistance(x, sl.centre + sl.right + 0.25f) < -0.8f) sl.right += 0.25f;
    slices_.push_back(sl);
  }
  ArtRng rng(seed + 77);
  for (int i = 0; i < count; ++i)
    flecks_.push_back({rng.Range(0, ground.size()), rng.Signed() * halfWidth * 0.75f, speed * rng.Range(0.75f, 1.25f), rng.Range(0.5f, 1.3f)});
  mesh_ = std::make_shared<Mesh>();
  mesh_->name = "current";
  auto* r = gameObject()->AddComponent<MeshRenderer>();
  r->mesh = mesh_;
  auto mat = std::make_shared<Material>();
  mat->shader = ShaderKind::Unlit;
  mat->color = Color(0.86f, 0.9f, 0.9f);
  mat->doubleSided = true;
  r->material = mat;
}

RiverCurrent::Slice RiverCurrent::At(float x) const {
  // Slices are half a unit apart, so x = 3.7 gives index 7, the slice at 3.5. The clamp lets a
  // streak's front end run past the last slice.
  const size_t i = static_cast<size_t>(Mathf::Clamp(x * 2.0f, 0.0f, static_cast<float>(slices_.size() - 1)));
  return slices_[i];
}

void RiverCurrent::LateUpdate() {
  if (slices_.empty() || !mesh_) return;
  const float s = size_, y = water_ + 0.05f;
  mesh_->vertices.clear();
  mesh_->indices.clear();
  for (Fleck& f : flecks_) {
    f.x += f.speed * Time::deltaTime();
    if (f.x > s - 1) f.x = 1;
    const Slice here = At(f.x);
    // The fleck has already moved, so it drifts on unseen and returns where the channel widens.
    if (f.offset < -here.left || f.offset > here.right) continue;  // a shallow edge: the fleck hides
    const float z = here.centre + f.offset;
    // A thin streak along the flow, bent to the channel.
    const float z2 = At(f.x + f.length).centre + f.offset;
    const Vec3 a{f.x, y, z}, b{f.x + f.length, y, z2}, side{0, 0, 0.09f};
    const uint32_t base = static_cast<uint32_t>(mesh_->vertices.size());
    // The streak tapers from 0.18 wide at its tail to 0.054 at its front.
    for (Vec3 p : {a - side, a + side, b + side * 0.3f, b - side * 0.3f}) {
      Vertex v;
      v.position = p;
      v.normal = Vec3::up();
      v.color = Color::white();
      mesh_->vertices.push_back(v);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_->indices.push_back(base + i);
  }
  mesh_->RecalculateBounds();
  mesh_->MarkChanged();
}
