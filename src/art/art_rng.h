// A tiny generator of its own for art: models, icons and sounds come out the same on every
// run and never disturb the game's shared random sequence.
#pragma once

#include <cstdint>

class ArtRng {
 public:
  explicit ArtRng(uint64_t start) : s_(start * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (s_ == 0) s_ = 1;
  }
  uint64_t NextU64() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 0x2545F4914F6CDD1Dull;
  }
  // Real in [0, 1).
  float Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1ull << 24); }
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Real in [-1, 1).
  float Signed() { return Value() * 2.0f - 1.0f; }

 private:
  uint64_t s_;
};
