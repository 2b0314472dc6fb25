// Small scene builders shared by the physics tests.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"

namespace physics_test {

// A 129 x 129 grid over size x size metres from the given corner, heights from fn(x, z).
inline TerrainCollider* MakeTerrain(Engine& engine, const std::function<float(float, float)>& fn, float size = 128.0f,
                                    Vec3 corner = {0, 0, 0}, int res = 129) {
  GameObject* go = engine.CreateGameObject("Terrain");
  go->tag = "Terain";
  go->transform.localPosition = corner;
  auto* t = go->AddComponent<TerrainCollider>();
  std::vector<float> h(static_cast<size_t>(res * res));
  for (int iz = 0; iz < res; ++iz)
    for (int ix = 0; ix < res; ++ix)
      h[static_cast<size_t>(iz * res + ix)] = fn(ix * size / (res - 1), iz * size / (res - 1));
  t->SetHeights(res, res, {size, size}, std::move(h));
  return t;
}

// Rolling ground with a basin (a lake) around (64, 64) whose bottom lies near y = -3.
inline float LakeHeight(float x, float z) {
  float dx = x - 64, dz = z - 64;
  float r2 = (dx * dx + dz * dz) / (30.0f * 30.0f);
  return 2.0f + 0.6f * std::sin(x * 0.11f) * std::cos(z * 0.07f) - 5.0f * std::exp(-r2 * 2.0f);
}

inline BoxCollider* MakeBox(Engine& engine, const std::string& name, Vec3 pos, Vec3 size, bool trigger = false) {
  GameObject* go = engine.CreateGameObject(name);
  go->transform.localPosition = pos;
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return b;
}

}  // namespace physics_test
