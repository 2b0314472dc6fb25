// The run's one seeded random generator. Integer ranges are [a, b), real ranges [a, b].
#pragma once

#include <cstdint>

#include "platform/math.h"

namespace Random {
// Reseeds the generator; the same seed gives the same sequence on every platform.
void InitState(uint64_t seed);
uint64_t Seed();
// Integer in [a, b - 1]; a when b <= a.
int Range(int a, int b);
// Real in [a, b], both ends possible.
float Range(float a, float b);
// Real in [0, 1].
float value();
// Point inside the unit circle / sphere, and on the unit sphere.
Vec2 insideUnitCircle();
Vec3 insideUnitSphere();
Vec3 onUnitSphere();
// Raw 64-bit output (for hashing and tools).
uint64_t NextU64();
}  // namespace Random
