/*
 * Reads the JSON files of a content folder into a Catalog and collects every problem it meets as a
 * ContentFault instead of stopping. Load calls LoadList for each file; this parses through
 * LoadJson, wraps each list element in an Entry and hands it to a small reader that copies the
 * fields into a record. Absent fields keep their defaults, and fields nobody asked for are
 * reported when the Entry is finished. One fault list is shared by reference throughout, and its
 * growth tells LoadList whether a file was good. Locations must be loaded before quests, which
 * borrow names and scenes from them.
 */
#include "core/content_loader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/content_files.h"

using json = nlohmann::json;

// Gives "fish.json, entry 3 (Pike): message", or "fish.json: message" when the fault concerns the
// whole file.
std::string ContentFault::ToString() const {
  std::string out = file;
  if (!entry.empty()) out += ", " + entry;
  return out + ": " + message;
}

namespace {

// Records where a parse stopped, without exceptions (the web build has none).
class ErrorOnlySax : public nlohmann::json_sax<json> {
 public:
  // Stays empty unless the parser calls parse_error, so the caller can tell whether a position was
  // obtained.
  std::string error;
  // Returning true tells the parser to go on. The values themselves are dropped, as only the place
  // of the first error is wanted.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception&) override {
    // The token can be long, so only its first 20 characters are quoted. Returning false
    // afterwards ends the parse.
    error = "not valid JSON near byte " + std::to_string(position) + " ('" + token.substr(0, 20) + "')";
    return false;
  }
};

bool ReadFile(const std::string& path, std::string& out) {
  // Binary mode keeps line endings untouched, so the byte positions in parse errors match the file
  // on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file still counts as read and yields an empty text, which LoadJson then reports as
  // invalid JSON.
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Reads the fields of one JSON object into a record, noting faults and unknown fields.
class Entry {
 public:
  Entry(const json& j, std::string file, std::string label, std::vector<ContentFault>& faults)
      : j_(j), file_(std::move(file)), label_(std::move(label)), faults_(faults) {
    // A value that is not an object is reported here once; the field readers then find nothing and
    // leave the record at its defaults.
    if (!j_.is_object()) Fault("must be an object");
  }

  void Fault(const std::string& message) { faults_.push_back({file_, label_, message}); }
  std::vector<ContentFault>& faults() { return faults_; }

  const json* Get(const char* name) {
    // The name is noted even when the field is absent, because asking for a field is what makes it
    // known to Finish. An absent field returns null without a fault, so the typed readers below
    // treat every field as optional.
    used_.insert(name);
    if (!j_.is_object()) return nullptr;
    auto it = j_.find(name);
    return it == j_.end() ? nullptr : &*it;
  }
  void Str(const char* name, std::string& out) {
    if (const json* v = Get(name)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Fault(std::string("\"") + name + "\" must be a text");
    }
  }
  void Int(const char* name, int32_t& out) {
    if (const json* v = Get(name)) {
      // The range is tested in 64 bits before narrowing, so 3000000000 is reported and does not
      // wrap to a negative number. A number written as 3.0 is not an integer to the parser and is
      // reported too.
      if (v->is_number_integer() && v->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
          v->get<int64_t>() <= std::numeric_limits<int32_t>::max())
        out = static_cast<int32_t>(v->get<int64_t>());
      else
        Fault(std::string("\"") + name + "\" must be a whole number of 32 bits");
    }
  }
  void Num(const char* name, float& out) {
    if (const json* v = Get(name)) {
      // Whole numbers are accepted as well, so 2 reads as 2.0.
      if (v->is_number() && std::isfinite(v->get<double>()))
        out = static_cast<float>(v->get<double>());
      else
        Fault(std::string("\"") + name + "\" must be a number");
    }
  }
  void Bool(const char* name, bool& out) {
    if (const json* v = Get(name)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fault(std::string("\"") + name + "\" must be true or false");
    }
  }
  void Pair(const char* name, Vec2& out) {
    if (const json* v = Get(name)) {
      // Exactly two numbers are needed. Their order is not looked at here, since a pair may be a
      // range or something else; Check tests the ranges.
      if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
        out = Vec2((*v)[0].get<float>(), (*v)[1].get<float>());
      else
        Fault(std::string("\"") + name + "\" must be a pair of numbers [x, y]");
    }
  }
  void Colour(const char* name, Color& out) {
    if (const json* v = Get(name)) {
      bool ok = v->is_array() && (v->size() == 3 || v->size() == 4);
      // Testing ok in the loop condition keeps a value that is no list, or has the wrong length,
      // from being indexed.
      for (size_t i = 0; ok && i < v->size(); ++i) ok = (*v)[i].is_number();
      if (!ok) {
        Fault(std::string("\"") + name + "\" must be [r, g, b] or [r, g, b, a]");
        return;
      }
      // Three values give an opaque colour: [1, 0.5, 0] reads with an alpha of 1.
      out = Color((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                  v->size() == 4 ? (*v)[3].get<float>() : 1.0f);
    }
  }
  // An array field; nullptr (and a fault when present but not an array).
  const json* Array(const char* name, bool required) {
    const json* v = Get(name);
    if (!v) {
      // Only a field that is really absent is called missing. One that is present but null gets
      // the "must be a list" fault below.
      if (required) Fault(std::string("\"") + name + "\" is missing");
      return nullptr;
    }
    if (!v->is_array()) {
      Fault(std::string("\"") + name + "\" must be a list");
      return nullptr;
    }
    return v;
  }
  // Unknown fields are most likely misspelt ones: name them.
  void Finish() {
    // Call this after the last read. A field not asked for by then is reported as unknown, even if
    // it would have been read later.
    if (!j_.is_object()) return;
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!used_.count(it.key())) Fault("unknown field \"" + it.key() + "\"");
  }

 private:
  // A reference into the parsed document, which must therefore outlive the Entry.
  const json& j_;
  std::string file_, label_;
  std::vector<ContentFault>& faults_;
  std::set<std::string> used_;
};

std::string Label(size_t index, const json& j) {
  std::string label = "entry " + std::to_string(index);
  if (j.is_object()) {
    // Takes the first of these fields that holds a text, since items, countries and locations name
    // themselves differently. An element without one is known by its number alone.
    for (const char* nameField : {"Name", "CountryName", "Namelocation"}) {
      auto it = j.find(nameField);
      if (it != j.end() && it->is_string()) return label + " (" + it->get<std::string>() + ")";
    }
  }
  return label;
}

// Parses a file into a JSON object; false with a fault for a missing or broken file.
bool LoadJson(const std::string& folder, const std::string& file, json& out, std::vector<ContentFault>& faults) {
  std::string text;
  if (!ReadFile(folder + "/" + file, text)) {
    faults.push_back({file, "", "cannot be read (missing?)"});
    return false;
  }
  // The last argument turns exceptions off; broken text then comes back as a discarded value.
  out = json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    ErrorOnlySax sax;
    // A discarded value does not say where the parse failed, so a broken file is parsed a second
    // time just to find the position.
    json::sax_parse(text, &sax);
    faults.push_back({file, "", sax.error.empty() ? "not valid JSON" : sax.error});
    return false;
  }
  if (!out.is_object()) {
    faults.push_back({file, "", "must hold one JSON object"});
    return false;
  }
  return true;
}

// Reads the list under key of a file, one record per entry, with read(entry, record).
template <class Record, class ReadFn>
bool LoadList(const std::string& folder, const std::string& file, const char* key, std::vector<Record>& out,
              std::vector<ContentFault>& faults, ReadFn read, std::function<void(Entry&)> readTop = nullptr) {
  // Must live until the end of the function, because the entries and the list pointer refer into
  // it.
  json doc;
  if (!LoadJson(folder, file, doc, faults)) return false;
  // Compared with the size at the end: any fault added in between makes the result false, while
  // faults from earlier files do not count.
  size_t before = faults.size();
  Entry top(doc, file, "", faults);
  if (readTop) readTop(top);
  const json* list = top.Array(key, true);
  // Must follow both readTop and Array, so that the list's own key and the extra top-level fields
  // count as known.
  top.Finish();
  if (list) {
    for (size_t i = 0; i < list->size(); ++i) {
      Record r;
      Entry e((*list)[i], file, Label(i, (*list)[i]), faults);
      read(e, r, static_cast<int>(i));
      e.Finish();
      // A faulty record is stored too. Positions serve as ids, so dropping entry 3 would turn
      // entry 4 into id 3 and break references to everything after it.
      out.push_back(std::move(r));
    }
  }
  return faults.size() == before;
}

std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which a plain char can hold for non-ASCII
  // bytes; hence the cast to unsigned char.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void ReadItemCommon(Entry& e, GameItem& item, const std::string& tag, int id) {
  // Asset names follow from category and position: a tag "Rod" with id 3 gives "rod_3" and
  // "rod_3_icon". They are set before the reads below, so a name given in the file replaces the
  // derived one.
  std::string asset = Lower(tag) + "_" + std::to_string(id);
  item.Icon = asset + "_icon";
  item.Model = asset;
  item.ShopModel = asset;
  e.Str("Name", item.Name);
  e.Str("Icon", item.Icon);
  e.Str("Model", item.Model);
  e.Str("ShopModel", item.ShopModel);
  e.Str("Description", item.Description);
  e.Int("Price", item.Price);
  e.Int("Amount", item.Amount);
  e.Str("Language_key_name", item.Language_key_name);
  e.Str("Language_key_desc", item.Language_key_desc);
  e.Bool("isDiscount", item.isDiscount);
}

template <class Record, class Extra>
bool LoadItems(const std::string& folder, const std::string& tag, std::vector<Record>& out,
               std::vector<ContentFault>& faults, Extra extra) {
  const std::string file = ContentFiles::ForCategory(tag);
  return LoadList(
      folder, file, "items", out, faults,
      [&](Entry& e, Record& r, int id) {
        // The shared fields come first because an extra reader may build on them, as the one for
        // lines does with Model.
        ReadItemCommon(e, r, tag, id);
        extra(e, r);
      },
      [&](Entry& top) {
        std::string category;
        top.Str("category", category);
        // A missing category leaves the text empty and fails as well, so the field is in effect
        // required. This catches a list saved under another category's file name.
        if (category != tag) top.Fault("\"category\" must be \"" + tag + "\"");
      });
}

bool ParseBoatKind(const std::string& s, BoatKind& out) {
  static const std::map<std::string, BoatKind> kinds = {
      {"Rowing", BoatKind::Rowing}, {"Motor", BoatKind::Motor}, {"Wheel", BoatKind::Wheel}, {"Yacht", BoatKind::Yacht}};
  // The match is case-sensitive, and out keeps its value when the name is unknown.
  auto it = kinds.find(s);
  if (it == kinds.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

namespace ContentLoader {

bool Load(const std::string& folder, Catalog& c, std::vector<ContentFault>& faults) {
  // Starts from a fresh catalog, so nothing from an earlier load remains if a file turns out to be
  // missing.
  c = Catalog{};
  bool ok = true;
  // For categories that have no fields beyond the shared ones.
  auto none = [](Entry&, auto&) {};

  // With &= each file is read even after an earlier one failed; && would skip the rest and hide
  // their faults. The result is true only if no file added a fault.
  ok &= LoadList(folder, ContentFiles::kFish, "fish", c.game_fish, faults, [](Entry& e, GameFish& f, int id) {
    std::string asset = "fish_" + std::to_string(id);
    f.Icon = asset + "_icon";
    f.Model = asset;
    f.ShopModel = asset;
    e.Str("Name", f.Name);
    e.Str("Icon", f.Icon);
    e.Str("Model", f.Model);
    e.Str("ShopModel", f.ShopModel);
    e.Pair("Weight", f.Weight);
    e.Num("Reccord", f.Reccord);
    e.Num("KgSellValue", f.KgSellValue);
    e.Str("Description", f.Description);
    e.Str("Language_key_name", f.Language_key_name);
    e.Str("Language_key_desc", f.Language_key_desc);
  });

  ok &= LoadItems(folder, ItemTag::Rod, c.game_rods, faults, [](Entry& e, GameItemRod& r) {
    e.Num("range_cast", r.range_cast);
    e.Num("Tenson", r.Tenson);
  });
  ok &= LoadItems(folder, ItemTag::Reel, c.game_reels, faults, none);
  ok &= LoadItems(folder, ItemTag::Line, c.game_lines, faults, [](Entry& e, GameItemLines& r) {
    // Model is final by now, so a line with its own Model "braid" gets "braid_material" unless the
    // file names a material.
    r.Material_line = r.Model + "_material";
    e.Str("Material_line", r.Material_line);
    e.Num("Tenson", r.Tenson);
    e.Int("Lenght", r.Lenght);
  });
  ok &= LoadItems(folder, ItemTag::Float, c.game_floats, faults, none);
  ok &= LoadItems(folder, ItemTag::Hook, c.game_hooks, faults, [](Entry& e, GameItemHook& r) { e.Int("size", r.size); });
  ok &= LoadItems(folder, ItemTag::Bait, c.game_baits, faults, [](Entry& e, GameItemBaits& r) {
    e.Bool("isSpinningMethod", r.isSpinningMethod);
    e.Num("weight_factor", r.weight_factor);
    // The list is optional here; a bait without species is left for Check to report. Bad elements
    // are skipped and the others kept, so [2, "x", 5] gives 2 and 5 and one fault.
    if (const json* list = e.Array("fishIdBaits", false)) {
      for (const auto& v : *list) {
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= std::numeric_limits<int32_t>::max())
          r.fishIdBaits.push_back(FishIdBaits{static_cast<int32_t>(v.get<int64_t>())});
        else
          e.Fault("\"fishIdBaits\" must list species ids (whole numbers from 0)");
      }
    }
    e.Pair("lureTakeRegion", r.lureTakeRegion);
    e.Num("lureWeightGravityUp", r.lureWeightGravityUp);
    e.Num("lureWeightGravityDown", r.lureWeightGravityDown);
  });
  ok &= LoadItems(folder, ItemTag::Boat, c.game_boats, faults, [](Entry& e, GameItemBoats& r) {
    // Boats without a kind are rowing boats. A kind that is not a text also leaves this default,
    // so it gets only the fault from Str.
    std::string kind = "Rowing";
    e.Str("kind", kind);
    if (!ParseBoatKind(kind, r.kind)) e.Fault("\"kind\" must be Rowing, Motor, Wheel or Yacht");
  });
  ok &= LoadItems(folder, ItemTag::Sonar, c.game_sonars, faults, [](Entry& e, GameItemSonars& r) { e.Num("Range", r.Range); });
  ok &= LoadItems(folder, ItemTag::Groundbait, c.game_groundbaits, faults, [](Entry& e, GameItemGroundbaits& r) {
    e.Int("fishIdGroundbaits", r.fishIdGroundbaits);
    e.Num("fishWeightFactor", r.fishWeightFactor);
    e.Num("timeLifie", r.timeLifie);
    e.Colour("color_groundbait", r.color_groundbait);
  });
  ok &= LoadItems(folder, ItemTag::Net, c.game_nets, faults, [](Entry& e, GameItemNets& r) { e.Num("Volume", r.Volume); });
  ok &= LoadItems(folder, ItemTag::Catapult, c.game_catapult, faults,
                  [](Entry& e, GameItemCatapult& r) { e.Num("Range", r.Range); });

  ok &= LoadList(folder, ContentFiles::kLocations, "locations", c.locations, faults,
                 [](Entry& e, GameLocation& l, int index) {
                   // The id defaults to the position and is read before the picture and the key,
                   // which are built from it: id 4 gives "location_4" and "LOC_4".
                   l.id = index;
                   e.Int("id", l.id);
                   e.Str("Namelocation", l.Namelocation);
                   e.Str("Description", l.Description);
                   e.Str("SceneName", l.SceneName);
                   l.LocationImage = "location_" + std::to_string(l.id);
                   e.Str("LocationImage", l.LocationImage);
                   l.Language_key_name = "LOC_" + std::to_string(l.id);
                   e.Str("Language_key_name", l.Language_key_name);
                   e.Str("Language_key_desc", l.Language_key_desc);
                   e.Int("licencePrice", l.licencePrice);
                   if (const json* list = e.Array("normalFish", false)) {
                     for (size_t i = 0; i < list->size(); ++i) {
                       LocationFish f;
                       // Nested entries write to the same fault list under their own label, such
                       // as "entry 2 fish 0".
                       Entry fe((*list)[i], ContentFiles::kLocations,
                                "entry " + std::to_string(index) + " fish " + std::to_string(i), e.faults());
                       fe.Int("fishID", f.fishID);
                       fe.Pair("weight", f.weight);
                       fe.Finish();
                       l.normalFish.push_back(f);
                     }
                   }
                 });

  ok &= LoadList(
      folder, ContentFiles::kQuests, "countries", c.game_quest, faults, [&c](Entry& e, GameQuest& q, int index) {
        e.Str("CountryName", q.CountryName);
        e.Str("Language_key_name", q.Language_key_name);
        e.Num("country_zoom", q.country_zoom);
        e.Num("camera_zoom", q.camera_zoom);
        e.Num("camera_rotation", q.camera_rotation);
        const json* locs = e.Array("questLocations", true);
        // Leaves only this reader; LoadList still finishes the entry and stores the country,
        // without locations.
        if (!locs) return;
        for (size_t li = 0; li < locs->size(); ++li) {
          QuestsLocation l;
          std::string where = "country " + std::to_string(index) + " location " + std::to_string(li);
          Entry le((*locs)[li], ContentFiles::kQuests, where, e.faults());
          // Read first because the lookup below needs it. The locations must already be in the
          // catalog, so their file has to be loaded before this one.
          le.Int("locationID", l.locationID);
          // Scene, name and picture come from the location list unless given here.
          if (const GameLocation* gl = c.FindLocation(l.locationID)) {
            l.Namelocation = gl->Namelocation;
            l.SceneName = gl->SceneName;
            l.LocationImage = gl->LocationImage;
            l.Language_key_desc = gl->Language_key_name;
          }
          // These reads come after the copy, so a field given in the quest file wins over the one
          // from the location.
          le.Str("Namelocation", l.Namelocation);
          le.Str("SceneName", l.SceneName);
          le.Str("LocationImage", l.LocationImage);
          le.Str("Language_key_desc", l.Language_key_desc);
          if (const json* targets = le.Array("Targets", true)) {
            for (size_t ti = 0; ti < targets->size(); ++ti) {
              QuestsTargets t;
              Entry te((*targets)[ti], ContentFiles::kQuests, where + " target " + std::to_string(ti), e.faults());
              te.Int("FishIdTarget", t.FishIdTarget);
              te.Num("FishWeightTarget", t.FishWeightTarget);
              te.Num("FishTotalWeightTarget", t.FishTotalWeightTarget);
              te.Int("FishTotalTarget", t.FishTotalTarget);
              te.Int("TimeTarget", t.TimeTarget);
              te.Finish();
              // Stored even with faults, so the target numbers in later messages match their
              // positions in the file.
              l.Targets.push_back(t);
            }
          }
          le.Finish();
          q.questLocations.push_back(std::move(l));
        }
      });

  ok &= LoadList(
      folder, ContentFiles::kWheel, "gifts", c.wheelPrizes, faults,
      [](Entry& e, WheelPrizeRow& r, int) {
        e.Str("itemType", r.itemType);
        e.Pair("interval", r.interval);
      },
      [&c](Entry& top) { top.Int("slots", c.wheelSlots); });

  // Licence prices by location id, for the profile's licence list.
  int maxId = -1;
  for (const auto& l : c.locations) maxId = std::max(maxId, l.id);
  // The upper limit keeps one mistyped id, such as 2000000000, from allocating a huge list.
  // Outside the limits no prices are assigned.
  if (maxId >= 0 && maxId < 100000) {
    // Ids that no location uses keep the price 0: with the ids 0, 1, 5 the list has 6 entries and
    // 2, 3 and 4 stay 0.
    c.LicencesPrize.assign(static_cast<size_t>(maxId) + 1, 0);
    for (const auto& l : c.locations)
      if (l.id >= 0) c.LicencesPrize[l.id] = l.licencePrice;
  }
  return ok;
}

}  // namespace ContentLoader
