/*
 * Turns the JSON text of fishing locations into LocationDescription values and checks them on the
 * way. LoadFolder lists the files and hands each to LoadFile, which reads the text into a fresh
 * description and passes it to Parse. Parse pulls out the fields through one Reader, which
 * remembers the first fault; reading carries on after a fault, and the verdict falls once, at the
 * end. Absent optional fields keep the defaults written in the structs, so those defaults are part
 * of the file format. A faulty file costs only its own location: LoadFolder notes the problem and
 * goes on with the next.
 */
#include "scenes/location_description.h"

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/content_files.h"

using nlohmann::json;

namespace {

// Reads fields with a path for the error text; the first fault wins.
struct Reader {
  // Empty means no fault so far; ok() rests on this, so a message must never be empty.
  std::string error;

  bool ok() const { return error.empty(); }
  // Later faults are dropped, so checks can run on fallback values without hiding the real cause:
  // a wrongly typed id falls back to -1, yet the message about its type stays.
  void Fail(const std::string& where, const std::string& what) {
    if (error.empty()) error = where + ": " + what;
  }

  // The four scalar getters share one contract: an absent key gives def silently, while a present
  // value of the wrong type, null included, records a fault and also gives def. Callers therefore
  // get a usable value and need not test each read.
  float Number(const json& j, const char* key, float def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_number()) {
      Fail(where + "." + key, "expected a number");
      return def;
    }
    return it->get<float>();
  }
  int Int(const json& j, const char* key, int def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    // Tests how the number is written, not just its value: 65 passes, 65.0 is stored as a
    // floating-point number and is refused.
    if (!it->is_number_integer()) {
      Fail(where + "." + key, "expected a whole number");
      return def;
    }
    return it->get<int>();
  }
  bool Bool(const json& j, const char* key, bool def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_boolean()) {
      Fail(where + "." + key, "expected true or false");
      return def;
    }
    return it->get<bool>();
  }
  std::string Text(const json& j, const char* key, const std::string& def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    if (!it->is_string()) {
      Fail(where + "." + key, "expected a text");
      return def;
    }
    return it->get<std::string>();
  }
  // Demands exactly n numbers. On failure out may be partly filled, so callers must use it only
  // when this returns true.
  bool Numbers(const json& v, size_t n, float* out, const std::string& where) {
    if (!v.is_array() || v.size() != n) {
      Fail(where, "expected " + std::to_string(n) + " numbers");
      return false;
    }
    for (size_t i = 0; i < n; ++i) {
      if (!v[i].is_number()) {
        Fail(where, "expected " + std::to_string(n) + " numbers");
        return false;
      }
      out[i] = v[i].get<float>();
    }
    return true;
  }
  Vec2 V2(const json& j, const char* key, Vec2 def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    float f[2];
    // f is read only after Numbers succeeded; otherwise the whole default is kept, never a mix of
    // both.
    return Numbers(*it, 2, f, where + "." + key) ? Vec2(f[0], f[1]) : def;
  }
  Vec3 V3(const json& j, const char* key, Vec3 def, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return def;
    float f[3];
    return Numbers(*it, 3, f, where + "." + key) ? Vec3(f[0], f[1], f[2]) : def;
  }
  // Calls fn(element, where) for each element of an optional array of objects.
  template <class Fn>
  void Each(const json& j, const char* key, const std::string& where, Fn fn) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) {
      Fail(where + "." + key, "expected a list");
      return;
    }
    // Stops at the first fault, and visits nothing if one was recorded earlier. The callbacks can
    // thus push an element they have just found faulty: Parse is going to fail anyway.
    for (size_t i = 0; i < it->size() && ok(); ++i) {
      // Paths nest through where: a bad id in a zone's table reads
      // "location.fishZones[2].fish[0].fishID", with indices counted from 0.
      std::string w = where + "." + key + "[" + std::to_string(i) + "]";
      // find() on a non-object finds nothing, so without this test a stray 5 in the list would
      // pass as an element made wholly of defaults.
      if (!(*it)[i].is_object()) {
        Fail(w, "expected an object");
        return;
      }
      fn((*it)[i], w);
    }
  }
  std::vector<LocationFishEntry> Fish(const json& j, const char* key, const std::string& where) {
    std::vector<LocationFishEntry> out;
    Each(j, key, where, [&](const json& e, const std::string& w) {
      LocationFishEntry f;
      // The fallback is -1, not the struct's 0, because 0 is a valid fishID and a forgotten key
      // would otherwise pick that species.
      f.fishID = Int(e, "fishID", -1, w);
      f.weight = V2(e, "weight", f.weight, w);
      // Must come before the test for negative numbers: a missing key trips both, and the first
      // message is the one kept.
      if (!e.contains("fishID")) Fail(w, "fishID missing");
      if (f.fishID < 0) Fail(w + ".fishID", "must not be negative");
      if (!(f.weight.y > 0)) Fail(w + ".weight", "largest weight must be above 0");
      out.push_back(f);
    });
    return out;
  }
};

}  // namespace

namespace LocationDescriptions {

// Fills d in place, taking its present values as defaults for many fields and appending to its
// lists, so d should be freshly constructed. On false, d is left partly filled; on true, error is
// not touched.
bool Parse(const std::string& jsonText, LocationDescription& d, std::string& error) {
  // The last argument turns exceptions off: malformed text comes back as a discarded value, tested
  // on the next line.
  json j = json::parse(jsonText, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  Reader r;
  const std::string w = "location";
  d.id = r.Int(j, "id", -1, w);
  d.SceneName = r.Text(j, "SceneName", "", w);
  // SceneName has to be read first, since it stands in for a missing name.
  d.name = r.Text(j, "name", d.SceneName, w);
  d.character = r.Text(j, "character", "", w);
  if (r.ok() && d.id < 0) r.Fail(w + ".id", "missing or negative");
  if (r.ok() && d.SceneName.empty()) r.Fail(w + ".SceneName", "missing");

  // The whole block is optional. Its range checks run only when it is present, and the struct's
  // defaults meet them, so an empty object is accepted.
  if (auto it = j.find("terrain"); it != j.end()) {
    const std::string tw = w + ".terrain";
    if (!it->is_object()) {
      r.Fail(tw, "expected an object");
    } else {
      LocationTerrain& t = d.terrain;
      t.shape = r.Text(*it, "shape", t.shape, tw);
      t.size = r.Number(*it, "size", t.size, tw);
      t.samples = r.Int(*it, "samples", t.samples, tw);
      t.hills = r.Number(*it, "hills", t.hills, tw);
      t.depth = r.Number(*it, "depth", t.depth, tw);
      t.bankSlope = r.Number(*it, "bankSlope", t.bankSlope, tw);
      t.waterSize = r.Number(*it, "waterSize", t.waterSize, tw);
      t.wobble = r.Number(*it, "wobble", t.wobble, tw);
      t.noiseSeed = r.Int(*it, "noiseSeed", t.noiseSeed, tw);
      t.viewCap = r.Number(*it, "viewCap", t.viewCap, tw);
      t.dam = r.Number(*it, "dam", t.dam, tw);
      t.cliffs = r.Number(*it, "cliffs", t.cliffs, tw);
      if (auto is = it->find("islands"); is != it->end()) {
        if (!is->is_array()) r.Fail(tw + ".islands", "expected a list");
        // r.ok() ends the loop at the first bad island, and skips it altogether if an earlier
        // field has failed.
        for (size_t i = 0; r.ok() && is->is_array() && i < is->size(); ++i) {
          float f[3];
          if (r.Numbers((*is)[i], 3, f, tw + ".islands[" + std::to_string(i) + "]")) t.islands.push_back({f[0], f[1], f[2]});
        }
      }
      static const char* shapes[] = {"pond", "lake", "river", "reservoir", "fjord", "delta"};
      if (std::find_if(std::begin(shapes), std::end(shapes), [&](const char* s) { return t.shape == s; }) == std::end(shapes))
        r.Fail(tw + ".shape", "unknown shape '" + t.shape + "'");
      // Written as a negated range so that NaN, for which every comparison is false, would be
      // refused too. Both ends count as valid here, unlike waterSize below, where 0 and 1 are
      // refused.
      if (!(t.size >= 20 && t.size <= 1000)) r.Fail(tw + ".size", "must lie in [20, 1000]");
      if (t.samples < 9 || t.samples > 257) r.Fail(tw + ".samples", "must lie in [9, 257]");
      if (!(t.depth > 0.5f)) r.Fail(tw + ".depth", "must be above 0.5");
      if (!(t.waterSize > 0 && t.waterSize < 1)) r.Fail(tw + ".waterSize", "must lie in (0, 1)");
      if (!(t.bankSlope > 0)) r.Fail(tw + ".bankSlope", "must be above 0");
    }
  }
  d.waterLevel = r.Number(j, "waterLevel", 0.0f, w);

  // The only block that must be present. Its two fields are optional: a left-out position keeps
  // the default and a left-out heading is 0.
  if (auto it = j.find("angler"); it != j.end() && it->is_object()) {
    d.anglerPosition = r.V2(*it, "position", d.anglerPosition, w + ".angler");
    d.anglerHeading = r.Number(*it, "heading", 0.0f, w + ".angler");
  } else {
    r.Fail(w + ".angler", "missing (position and heading of the angler)");
  }

  r.Each(j, "shoreAreas", w, [&](const json& e, const std::string& ew) {
    LocationShoreArea a;
    a.center = r.V2(e, "center", a.center, ew);
    a.radius = r.Number(e, "radius", a.radius, ew);
    a.height = r.Number(e, "height", a.height, ew);
    // Tests the value after defaults: leaving radius out gives 5 and passes, writing 0 fails.
    if (!(a.radius > 0)) r.Fail(ew + ".radius", "must be above 0");
    d.shoreAreas.push_back(a);
  });
  r.Each(j, "snagAreas", w, [&](const json& e, const std::string& ew) {
    LocationSnagArea a;
    a.center = r.V2(e, "center", a.center, ew);
    a.size = r.V2(e, "size", a.size, ew);
    a.top = r.Number(e, "top", a.top, ew);
    a.yaw = r.Number(e, "yaw", a.yaw, ew);
    a.kind = r.Text(e, "kind", a.kind, ew);
    if (!(a.size.x > 0 && a.size.y > 0)) r.Fail(ew + ".size", "must be above 0");
    d.snagAreas.push_back(a);
  });
  d.normalFish = r.Fish(j, "normalFish", w);
  r.Each(j, "fishZones", w, [&](const json& e, const std::string& ew) {
    LocationFishZone z;
    z.position = r.V2(e, "position", z.position, ew);
    z.radius = r.Number(e, "radius", z.radius, ew);
    z.fish = r.Fish(e, "fish", ew);
    if (!(z.radius > 0)) r.Fail(ew + ".radius", "must be above 0");
    d.fishZones.push_back(z);
  });
  r.Each(j, "fishPaths", w, [&](const json& e, const std::string& ew) {
    LocationFishPath p;
    // A missing or non-list points entry gets no message of its own; it leaves p.points empty and
    // is caught by the minimum of two below.
    if (auto pts = e.find("points"); pts != e.end() && pts->is_array()) {
      for (size_t i = 0; i < pts->size(); ++i) {
        float f[2];
        // A malformed point is left out, which may also trip the count check, but its own fault
        // was recorded first and is the one reported.
        if (r.Numbers((*pts)[i], 2, f, ew + ".points[" + std::to_string(i) + "]")) p.points.push_back({f[0], f[1]});
      }
    }
    if (p.points.size() < 2) r.Fail(ew + ".points", "needs at least 2 points");
    p.depth = r.Number(e, "depth", p.depth, ew);
    p.species = r.Int(e, "species", p.species, ew);
    p.reverse = r.Bool(e, "reverse", p.reverse, ew);
    p.seconds = r.Number(e, "seconds", p.seconds, ew);
    if (!(p.seconds > 0)) r.Fail(ew + ".seconds", "must be above 0");
    d.fishPaths.push_back(p);
  });
  r.Each(j, "boatPlaces", w, [&](const json& e, const std::string& ew) {
    LocationBoatPlace b;
    b.position = r.V2(e, "position", b.position, ew);
    b.heading = r.Number(e, "heading", b.heading, ew);
    d.boatPlaces.push_back(b);
  });
  if (auto it = j.find("weather"); it != j.end() && it->is_object()) {
    const std::string ww = w + ".weather";
    d.weather.sunEuler = r.V3(*it, "sunEuler", d.weather.sunEuler, ww);
    d.weather.rainArea = r.Number(*it, "rainArea", d.weather.rainArea, ww);
    d.weather.fog = r.Bool(*it, "fog", d.weather.fog, ww);
    d.weather.fogDensity = r.Number(*it, "fogDensity", d.weather.fogDensity, ww);
    d.weather.midnightSun = r.Bool(*it, "midnightSun", d.weather.midnightSun, ww);
    d.weather.morningMist = r.Bool(*it, "morningMist", d.weather.morningMist, ww);
  }
  if (auto it = j.find("decor"); it != j.end() && it->is_object()) {
    const std::string dw = w + ".decor";
    d.decor.treeKind = r.Text(*it, "treeKind", d.decor.treeKind, dw);
    d.decor.trees = r.Int(*it, "trees", d.decor.trees, dw);
    d.decor.reeds = r.Int(*it, "reeds", d.decor.reeds, dw);
    d.decor.rocks = r.Int(*it, "rocks", d.decor.rocks, dw);
    d.decor.seed = r.Int(*it, "seed", d.decor.seed, dw);
    d.decor.bushes = r.Int(*it, "bushes", d.decor.bushes, dw);
    d.decor.lilies = r.Int(*it, "lilies", d.decor.lilies, dw);
    d.decor.lotus = r.Bool(*it, "lotus", d.decor.lotus, dw);
    d.decor.horizon = r.Text(*it, "horizon", d.decor.horizon, dw);
    d.decor.ground = r.Text(*it, "ground", d.decor.ground, dw);
    d.decor.water = r.Text(*it, "water", d.decor.water, dw);
    d.decor.current = r.Number(*it, "current", d.decor.current, dw);
    r.Each(*it, "landmarks", dw, [&](const json& e, const std::string& ew) {
      LocationLandmark l;
      l.kind = r.Text(e, "kind", l.kind, ew);
      l.position = r.V2(e, "position", l.position, ew);
      l.yaw = r.Number(e, "yaw", l.yaw, ew);
      l.size = r.Number(e, "size", l.size, ew);
      l.count = r.Int(e, "count", l.count, ew);
      // Matched exactly, case included. A landmark has no default kind, so leaving it out ends up
      // here as an unknown one, whereas a terrain without a shape is a pond. A new kind has to be
      // added to this list before files can use it.
      static const char* kinds[] = {"jetty", "dam", "mill", "boathouse", "hut", "pavilion", "deadTrees", "boulders"};
      if (std::find_if(std::begin(kinds), std::end(kinds), [&](const char* k) { return l.kind == k; }) == std::end(kinds))
        r.Fail(ew + ".kind", "unknown landmark '" + l.kind + "'");
      if (!(l.size > 0)) r.Fail(ew + ".size", "must be above 0");
      d.decor.landmarks.push_back(l);
    });
    // bushes is not tested along with these, since its default of -1 is a meaningful value.
    if (d.decor.trees < 0 || d.decor.reeds < 0 || d.decor.rocks < 0) r.Fail(dw, "counts must not be negative");
  }
  if (!r.ok()) {
    error = r.error;
    return false;
  }
  return true;
}

bool LoadFile(const std::string& path, LocationDescription& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the file";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // Parse keeps old values as defaults and appends to the lists, so a reused description would
  // carry over the previous location's entries. The path is set after the reset, which would wipe
  // it. If the file cannot be opened, out stays as it was.
  out = LocationDescription{};
  out.file = path;
  return Parse(ss.str(), out, error);
}

// Appends to faults without clearing it, so one list can gather the problems of several calls.
std::vector<LocationDescription> LoadFolder(const std::string& folder, std::vector<std::string>& faults) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      std::string n = e->d_name;
      // The length test makes the compare position valid and also leaves out a file named just
      // ".json". The ending must be in lower case.
      if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) names.push_back(n);
    }
    closedir(dir);
  } else {
    faults.push_back(folder + ": cannot open the folder");
    return {};
  }
  // readdir gives names in no fixed order. Sorting them settles which of two clashing files wins:
  // the first by name, on every run.
  std::sort(names.begin(), names.end());
  std::vector<LocationDescription> out;
  for (const std::string& n : names) {
    LocationDescription d;
    std::string error;
    if (!LoadFile(folder + "/" + n, d, error)) {
      faults.push_back(n + ": " + error);
      continue;
    }
    // Compares with accepted locations only, so a rejected file blocks nobody. The loop runs on
    // after a hit: a file sharing its id with one location and its SceneName with another is
    // listed twice in faults, but dropped once.
    bool dup = false;
    for (const LocationDescription& o : out)
      if (o.id == d.id || o.SceneName == d.SceneName) {
        faults.push_back(n + ": location.id: " + std::to_string(d.id) + " or scene " + d.SceneName + " already used by " + o.file);
        dup = true;
      }
    if (!dup) out.push_back(std::move(d));
  }
  // Names sort as text, "10.json" before "2.json", so the order by id needs its own pass. The ids
  // are unique by now, so there are no ties to settle.
  std::sort(out.begin(), out.end(), [](const LocationDescription& a, const LocationDescription& b) { return a.id < b.id; });
  return out;
}

std::string DefaultFolder() { return ContentFiles::Folder() + "/" + kFolder; }

}  // namespace LocationDescriptions
