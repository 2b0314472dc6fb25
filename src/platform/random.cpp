/*
 * Draws pseudo-random numbers from one generator shared by the whole program, and computes Perlin
 * noise. Gen() builds that generator on first use, seeded with 0, and InitState reseeds it;
 * integers, reals and points come from its Next(). A draw moves the shared state on, so one extra
 * draw or another order of calls changes what follows. PerlinNoise stands apart: it reads a fixed
 * table, so its result does not depend on the seed.
 */
#include "platform/random.h"

#include <cmath>

namespace {
// xoshiro256** seeded through splitmix64: fast, portable, well distributed.
struct Generator {
  uint64_t s[4];
  uint64_t seed = 0;
  void Seed(uint64_t v) {
    seed = v;
    uint64_t x = v;
    for (auto& w : s) {
      // x is advanced before it is mixed, so seed 0 does not leave the state all zero, from which
      // Next() could return nothing but 0.
      x += 0x9E3779B97F4A7C15ULL;
      uint64_t z = x;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      w = z ^ (z >> 31);
    }
  }
  // k must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    // Both result and t must read s[1] before the mixing below changes it.
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};
Generator& Gen() {
  static Generator g = [] {
    Generator x;
    x.Seed(0);
    return x;
  }();
  return g;
}
}  // namespace

namespace Random {
void InitState(uint64_t seed) { Gen().Seed(seed); }
uint64_t Seed() { return Gen().seed; }
uint64_t NextU64() { return Gen().Next(); }

int Range(int a, int b) {
  // An empty range draws nothing, so the sequence does not move on.
  if (b <= a) return a;
  // Widened first because b - a can overflow int. Range(3, 7) has span 4, and r = 10 gives 3 + 10
  // % 4 = 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection sampling keeps the distribution even.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = Gen().Next();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float value() {
  // 24 random bits over [0, 2^24], so both 0 and 1 can come out.
  uint64_t r = Gen().Next() % ((1u << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Range(float a, float b) { return a + (b - a) * value(); }

Vec2 insideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points in the corners of the square are drawn again, so the number of draws per call varies.
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}
Vec3 insideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}
Vec3 onUnitSphere() {
  for (;;) {
    Vec3 p = insideUnitSphere();
    // Within 0.001 of the centre a point gives a poor direction, so another is drawn.
    if (p.sqrMagnitude() > 1e-6f) return p.normalized();
  }
}
}  // namespace Random

namespace {
// Ken Perlin's reference permutation.
const int kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps negative numbers into 0..255 too, so the noise repeats every 256 units.
int P(int i) { return kPerm[i & 255]; }
// The slope is zero at 0 and 1, so neighbouring cells join smoothly; Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}
}  // namespace

float Mathf::PerlinNoise(float x, float y) {
  float fx = std::floor(x), fy = std::floor(y);
  int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
  float xf = x - fx, yf = y - fy;
  float u = Fade(xf), v = Fade(yf);
  // Hashes of the cell's four corners. At whole x and y the offsets to corner aa are 0, so n is 0
  // and the result 0.5.
  int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1);
  int ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
  float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
  float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
  float n = LerpUnclamped(x1, x2, v);  // about [-1, 1]
  return Clamp01(n * 0.5f + 0.5f);
}
