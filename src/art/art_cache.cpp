/*
 * Keeps painted textures in two layers, a map in memory and a folder of files, so that a costly
 * paint function runs only when neither holds the key. A lookup goes to memory first, then to the
 * file named by a hash of the key, and last to the caller's function, whose result is written back
 * to disk. An empty folder name switches the disk layer off and leaves memory working. A file that
 * fails any check while being decoded counts as absent, so it is painted again and overwritten.
 */
#include "art/art_cache.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "art/art_code_version.h"
#include "platform/engine.h"
#include "platform/files.h"

namespace ArtCache {
namespace {

constexpr char kMagic[4] = {'F', 'A', 'R', 'T'};
constexpr uint32_t kFormat = 1;

std::unordered_map<std::string, TexturePtr>& Memory() {
  static std::unordered_map<std::string, TexturePtr> memory;
  return memory;
}

struct FolderChoice {
  bool overridden = false;
  std::string folder;
};
FolderChoice& Choice() {
  static FolderChoice choice;
  return choice;
}

// FNV-1a, 64 bits: stable across builds and toolchains (unlike std::hash).
uint64_t Hash(const std::string& s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Lowest byte first whatever the machine's own order: 1 is written as 01 00 00 00.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
bool GetU32(const std::string& in, size_t& at, uint32_t& v) {
  if (in.size() < at + 4) return false;
  v = 0;
  // Without the unsigned char step, a byte of 0x80 or more could sign-extend and set all the
  // higher bits.
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  at += 4;
  return true;
}

}  // namespace

std::string Folder() {
  if (Choice().overridden) return Choice().folder;
#ifdef __EMSCRIPTEN__
  // In a browser the data folder is the page's storage: tens of megabytes of pictures do not
  // belong there, so painting stays once per page load.
  return "";
#else
  if (!Engine::HasCurrent()) return "";
  const std::string& data = Engine::Current().files().dataPath();
  return data.empty() ? "" : data + "/ArtCache";
#endif
}

void SetFolder(const std::string& folder) {
  // An empty name drops the override, so Folder() goes back to the engine's data path.
  Choice().overridden = !folder.empty();
  Choice().folder = folder;
}

void ForgetMemory() { Memory().clear(); }

std::string FileName(const std::string& key) {
  char name[40];
  // The version's hash seeds the key's hash, so a new version gives every key a new file name and
  // older files are no longer looked up.
  std::snprintf(name, sizeof name, "%016llx.tex",
                static_cast<unsigned long long>(Hash(key, Hash(FISHING_ART_CODE_VERSION))));
  return name;
}

std::string Encode(const std::string& key, const ::Texture& t) {
  std::string out(kMagic, sizeof kMagic);
  PutU32(out, kFormat);
  PutU32(out, static_cast<uint32_t>(key.size()));
  out += key;
  PutU32(out, static_cast<uint32_t>(t.width));
  PutU32(out, static_cast<uint32_t>(t.height));
  // Linear filtering with mipmaps but no repeat gives 1 + 4 = 5.
  PutU32(out, (t.filterLinear ? 1u : 0u) | (t.repeat ? 2u : 0u) | (t.mipmaps ? 4u : 0u));
  out.append(reinterpret_cast<const char*>(t.rgba.data()), t.rgba.size());
  return out;
}

bool Decode(const std::string& in, const std::string& key, ::Texture& out) {
  if (in.size() < sizeof kMagic || std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return false;
  size_t at = sizeof kMagic;
  uint32_t format = 0, keyLength = 0, w = 0, h = 0, flags = 0;
  if (!GetU32(in, at, format) || format != kFormat || !GetU32(in, at, keyLength)) return false;
  // The whole key is compared because two keys could hash to the same file name.
  if (in.size() < at + keyLength || in.compare(at, keyLength, key) != 0 || keyLength != key.size()) return false;
  at += keyLength;
  if (!GetU32(in, at, w) || !GetU32(in, at, h) || !GetU32(in, at, flags)) return false;
  // The cap keeps the byte count at or below 8192 * 8192 * 4 = 268435456, which fits a 32-bit
  // size_t.
  if (w == 0 || h == 0 || w > 8192 || h > 8192) return false;
  size_t bytes = static_cast<size_t>(w) * h * 4;
  if (in.size() != at + bytes) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.filterLinear = (flags & 1u) != 0;
  out.repeat = (flags & 2u) != 0;
  out.mipmaps = (flags & 4u) != 0;
  out.rgba.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.end());
  return true;
}

TexturePtr Texture(const std::string& key, const std::function<TexturePtr()>& make) {
  auto& memory = Memory();
  auto it = memory.find(key);
  if (it != memory.end()) return it->second;
  std::string folder = Folder();
  Files files(folder);
  std::string path = folder.empty() ? "" : folder + "/" + FileName(key);
  TexturePtr t;
  std::string bytes;
  if (!path.empty() && files.ReadAllText(path, bytes)) {
    auto read = std::make_shared<::Texture>();
    if (Decode(bytes, key, *read)) t = std::move(read);
  }
  if (!t) {
    t = make();
    // A folder that cannot be written only costs painting again next time.
    if (t && !path.empty() && files.CreateFolder(folder)) files.WriteAllText(path, Encode(key, *t));
  }
  // A null result is remembered too, so make is not called again for this key until
  // ForgetMemory().
  memory[key] = t;
  return t;
}

}  // namespace ArtCache
