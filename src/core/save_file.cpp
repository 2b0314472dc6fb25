/*
 * Turns the whole store into a JSON text and back. Export tags each value with its type, so that
 * Parse can rebuild the same variant, and sends text that is not UTF-8 as hex. Parse collects into
 * a local map and hands it over only after the last entry has passed. Import relies on that: it
 * touches the store only once Parse has returned None, then clears and refills it in one batch.
 * Any new value type needs a branch in Export, Parse and Import alike.
 */
#include "core/save_file.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace SaveFile {

namespace {

using json = nlohmann::json;

// Texts the JSON writer cannot hold as they are (a store may hold any bytes) travel as hex.
bool IsUtf8(const std::string& s) {
  // The library's dump throws on invalid UTF-8 with its default settings, so a trial dump serves
  // as the test.
  try {
    (void)json(s).dump();
    return true;
  } catch (const json::exception&) {
    return false;
  }
}

std::string Hex(const std::string& s) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (unsigned char c : s) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Takes either letter case. Odd length or a foreign character gives false, and out may then hold
// the bytes decoded so far, so callers must drop it.
bool Unhex(const std::string& h, std::string& out) {
  if (h.size() % 2) return false;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out.clear();
  for (size_t i = 0; i < h.size(); i += 2) {
    int a = digit(h[i]), b = digit(h[i + 1]);
    if (a < 0 || b < 0) return false;
    out += static_cast<char>(a * 16 + b);
  }
  return true;
}

// A float JSON cannot write as a number.
json FloatValue(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  // Widening to double is exact, so the number printed reads back to the same float: 0.1f goes out
  // as 0.10000000149011612 and narrows to 0.1f again.
  return static_cast<double>(f);
}

bool ReadFloat(const json& v, float& out) {
  if (v.is_number()) {
    double d = v.get<double>();
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined. 1e39 is refused here.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf") out = std::numeric_limits<float>::infinity();
  else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

}  // namespace

const char* RefusalKey(Refusal r) {
  switch (r) {
    case Refusal::NotASave: return "IMPORT_NOT_A_SAVE";
    case Refusal::Damaged: return "IMPORT_DAMAGED";
    case Refusal::TooNew: return "IMPORT_TOO_NEW";
    default: return "";
  }
}

std::string Export(const PrefStore& store) {
  json keys = json::object();
  for (const auto& [key, value] : store.Snapshot()) {
    json entry;
    // The final else takes the value for a string; std::get would throw for a further alternative
    // of the variant.
    if (const int32_t* i = std::get_if<int32_t>(&value)) entry["int"] = *i;
    else if (const float* f = std::get_if<float>(&value)) entry["float"] = FloatValue(*f);
    else if (IsUtf8(std::get<std::string>(value))) entry["string"] = std::get<std::string>(value);
    else entry["bytes"] = Hex(std::get<std::string>(value));
    if (IsUtf8(key)) keys[key] = entry;
    else keys["hex:" + Hex(key)] = entry;
  }
  json doc = {{"format", kFormat}, {"version", kVersion}, {"keys", keys}};
  return doc.dump(1) + "\n";
}

Refusal Parse(const std::string& text, std::map<std::string, PrefStore::Value>& out, std::string* detail) {
  auto refuse = [&](Refusal r, const std::string& why) {
    if (detail) *detail = why;
    return r;
  };
  // With exceptions switched off, a syntax error comes back as a discarded value instead of a
  // throw.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    // A save cut short still names its format near the start.
    bool ours = text.find(std::string("\"") + kFormat + "\"") != std::string::npos;
    return refuse(ours ? Refusal::Damaged : Refusal::NotASave, "not JSON");
  }
  if (!doc.is_object() || !doc.contains("format") || doc["format"] != kFormat)
    return refuse(Refusal::NotASave, "no \"format\": \"" + std::string(kFormat) + "\"");
  // A missing member yields null, which fails the integer test below and counts as Damaged.
  const json& version = doc.value("version", json());
  if (!version.is_number_integer() || version.get<int64_t>() < 1) return refuse(Refusal::Damaged, "no version");
  // Tested before the keys are read, so a later layout is reported as TooNew and not as Damaged.
  if (version.get<int64_t>() > kVersion)
    return refuse(Refusal::TooNew, "version " + std::to_string(version.get<int64_t>()));
  const json& keys = doc.value("keys", json());
  if (!keys.is_object()) return refuse(Refusal::Damaged, "no keys");
  std::map<std::string, PrefStore::Value> values;
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    std::string key = it.key();
    if (key.rfind("hex:", 0) == 0 && !Unhex(key.substr(4), key)) return refuse(Refusal::Damaged, "key " + it.key());
    const json& e = it.value();
    // Exactly one member is allowed, since its name is the type: {"int":5} passes, {} and
    // {"int":5,"float":1} do not.
    if (!e.is_object() || e.size() != 1) return refuse(Refusal::Damaged, "value of " + it.key());
    const std::string type = e.begin().key();
    const json& v = e.begin().value();
    if (type == "int" && v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
        v.get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
      values[key] = static_cast<int32_t>(v.get<int64_t>());
    } else if (float f = 0; type == "float" && ReadFloat(v, f)) {
      values[key] = f;
    } else if (type == "string" && v.is_string()) {
      values[key] = v.get<std::string>();
    } else if (std::string bytes; type == "bytes" && v.is_string() && Unhex(v.get<std::string>(), bytes)) {
      values[key] = bytes;
    } else {
      return refuse(Refusal::Damaged, "value of " + it.key());
    }
  }
  // The first write to out; every refusal above leaves the caller's map as it was.
  out = std::move(values);
  return Refusal::None;
}

Refusal Import(PrefStore& store, const std::string& text, std::string* detail, bool* storageFailed) {
  std::map<std::string, PrefStore::Value> values;
  Refusal r = Parse(text, values, detail);
  if (r != Refusal::None) return r;
  store.BeginBatch();
  // Keys the file does not name must go too, or old progress would mix with the imported one.
  store.DeleteAll();
  for (const auto& [key, value] : values) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
    else if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(value));
  }
  // A failed write is not a refusal: the result is still None, and only storageFailed tells the
  // caller.
  const bool written = store.EndBatch();
  if (storageFailed) *storageFailed = !written;
  return Refusal::None;
}

Channel& CurrentChannel() {
  // One channel for the whole program, made at the first call. Both functions start empty, and
  // calling an empty std::function throws, so test them first.
  static Channel c;
  return c;
}

}  // namespace SaveFile
