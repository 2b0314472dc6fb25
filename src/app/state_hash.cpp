/*
 * Folds the saved preferences, the scene name, the clocks and the objects into one running 64-bit
 * hash and returns it as hex text. Each value changes the hash left by those before it, so the
 * order of the steps and of the objects is part of the result.
 */
#include "app/state_hash.h"

#include <cstdio>
#include <cstring>

#include "platform/engine.h"
#include "platform/object.h"
#include "platform/prefs.h"

namespace {
// FNV-1a, 64 bits: small, stable across builds and machines.
struct Fnv {
  uint64_t h = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  }
  // The length goes in first, so "ab" then "c" cannot feed the same bytes as "a" then "bc".
  void Text(const std::string& s) {
    uint64_t n = s.size();
    Bytes(&n, sizeof n);
    Bytes(s.data(), s.size());
  }
  // Hashes the bytes as they lie in memory, so T must have no padding or pointers.
  template <typename T>
  void Plain(const T& v) {
    Bytes(&v, sizeof v);
  }
  // Floats by their bits, with -0 folded into 0 so a sign that plays no part cannot differ.
  void Real(float f) {
    if (f == 0.0f) f = 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Plain(bits);
  }
};
}  // namespace

namespace StateHash {
std::string Of(Engine& engine) {
  Fnv f;
  for (const auto& [key, value] : engine.prefs().Snapshot()) {
    f.Text(key);
    // The type's index keeps an integer 0 apart from a float 0, whose four bytes are the same.
    f.Plain(static_cast<uint8_t>(value.index()));
    if (const auto* i = std::get_if<int32_t>(&value))
      f.Plain(*i);
    else if (const auto* r = std::get_if<float>(&value))
      f.Real(*r);
    else
      f.Text(std::get<std::string>(value));
  }
  f.Text(engine.activeSceneName());
  f.Plain(engine.time().frameCount);
  f.Plain(engine.time().time);
  for (const auto& go : engine.objects()) {
    if (go->IsDestroyPending()) continue;
    f.Text(go->name);
    f.Plain(static_cast<uint8_t>(go->activeSelf()));
    const Transform& t = go->transform;
    for (float v : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x, t.localRotation.y,
                    t.localRotation.z, t.localRotation.w, t.localScale.x, t.localScale.y, t.localScale.z})
      f.Real(v);
  }
  // Sixteen digits and the closing zero.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(f.h));
  return buf;
}
}  // namespace StateHash
