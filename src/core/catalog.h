// The game's fixed content: fish species, one list per item category, the quest map of
// countries and locations, the fishing locations with their licence prices, and the
// lucky-wheel prize table. Read only at run time, but for the world record of a species.
//
// Items are addressed by (category tag, id), the id being the position in the category's
// list; renumbering a list changes the meaning of every stored profile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

// The eleven category tags, compared exactly.
namespace ItemTag {
inline constexpr const char* Rod = "Rod";
inline constexpr const char* Reel = "Reel";
inline constexpr const char* Line = "Line";
inline constexpr const char* Float = "Float";
inline constexpr const char* Hook = "Hook";
inline constexpr const char* Bait = "Bait";
inline constexpr const char* Boat = "Boat";
inline constexpr const char* Sonar = "Sonar";
inline constexpr const char* Groundbait = "Groundbait";
inline constexpr const char* Net = "Net";
inline constexpr const char* Catapult = "Catapult";
// All eleven in catalog order.
const std::vector<std::string>& All();
bool IsKnown(const std::string& tag);
}  // namespace ItemTag

// Fields every item record carries. Icon, Model, ShopModel and Material_line name art
// assets (src/art resolves them); Name and Description are the authors' labels (English),
// never shown: the shown texts come from the two language keys.
struct GameItem {
  std::string Name;
  std::string Icon;
  std::string Model;
  std::string ShopModel;
  std::string Description;
  int32_t Price = 0;
  int32_t Amount = 1;  // units one purchase adds; the most units one sale removes
  std::string Language_key_name;
  std::string Language_key_desc;
  bool isDiscount = false;
};

struct GameFish {
  std::string Name;
  std::string Icon;
  std::string Model;
  std::string ShopModel;
  Vec2 Weight;             // y: the heaviest the species grows, kg
  float Reccord = -1.0f;   // world record in kg, -1 = none yet (filled from the server)
  float KgSellValue = 10;  // coins per kg at the market
  std::string Description;
  std::string Language_key_name;
  std::string Language_key_desc;
};

struct GameItemRod : GameItem {
  float range_cast = 10;  // longest cast, metres
  float Tenson = 0;       // strength in the fight
};

struct GameItemReel : GameItem {};

struct GameItemFloat : GameItem {};

struct GameItemLines : GameItem {
  GameItemLines() { Amount = 150; }
  std::string Material_line;
  float Tenson = 0.1f;
  int32_t Lenght = 150;
};

struct GameItemHook : GameItem {
  GameItemHook() { Amount = 3; }
  int32_t size = 12;  // smaller sizes give heavier fish
};

struct FishIdBaits {
  int32_t id = 0;  // a position in game_fish
};

struct GameItemBaits : GameItem {
  bool isSpinningMethod = false;  // a spinning lure
  float weight_factor = 1;        // catch weight times a random factor in [1, weight_factor]
  std::vector<FishIdBaits> fishIdBaits;
  // Lures only: the takeable depth band (x lower, y upper bound) and rise/sink factors.
  Vec2 lureTakeRegion{-0.02f, 0.02f};
  float lureWeightGravityUp = 0.1f;
  float lureWeightGravityDown = 0.1f;
};

// Which of the boat models drives the hull.
enum class BoatKind { Rowing, Motor, Wheel, Yacht };

struct GameItemBoats : GameItem {
  BoatKind kind = BoatKind::Rowing;
};

struct GameItemSonars : GameItem {
  float Range = 15;  // farthest distance at which fish show, metres
};

struct GameItemGroundbaits : GameItem {
  GameItemGroundbaits() { Amount = 20; }
  int32_t fishIdGroundbaits = -1;
  float fishWeightFactor = 1.1f;
  float timeLifie = 60;  // seconds the zone lasts
  Color color_groundbait{0.55f, 0.45f, 0.3f, 1};
};

struct GameItemNets : GameItem {
  float Volume = 10;  // kg of fish the keepnet holds
};

struct GameItemCatapult : GameItem {
  float Range = 20;  // how far it throws groundbait, metres
};

// One catch target; -1 switches a condition off.
struct QuestsTargets {
  int32_t FishIdTarget = -1;  // -1 = any species
  float FishWeightTarget = -1;
  float FishTotalWeightTarget = -1;
  int32_t FishTotalTarget = -1;
  int32_t TimeTarget = 20;  // minutes
};

struct QuestsLocation {
  int32_t locationID = 0;  // global location id: licences, prices, scenes
  std::string LocationImage;
  std::string Namelocation;
  std::string SceneName;
  std::string Language_key_desc;
  std::vector<QuestsTargets> Targets;
};

struct GameQuest {
  std::string CountryName;  // also the country's name on the globe
  std::vector<QuestsLocation> questLocations;
  std::string Language_key_name;
  float country_zoom = 0.2f;
  float camera_zoom = 40;
  float camera_rotation = 0;
};

// One candidate of a location's fish table: species and largest starting weight (y), kg.
struct LocationFish {
  int32_t fishID = 0;
  Vec2 weight;
};

// A fishing location by its global id.
struct GameLocation {
  int32_t id = 0;
  std::string Namelocation;  // English name
  std::string Description;   // English description
  std::string SceneName;
  std::string LocationImage;
  std::string Language_key_name;  // "LOC_" + id: the shown name
  std::string Language_key_desc;
  int32_t licencePrice = 0;
  std::vector<LocationFish> normalFish;
};

// One row of the lucky wheel's prize table: the kind wins when the draw r (0..100)
// satisfies interval.x <= r <= interval.y; a later row overrides an earlier one.
struct WheelPrizeRow {
  std::string itemType;  // "Coin" or a category tag
  Vec2 interval;
};

struct Catalog {
  std::vector<GameFish> game_fish;
  std::vector<GameItemRod> game_rods;
  std::vector<GameItemReel> game_reels;
  std::vector<GameItemLines> game_lines;
  std::vector<GameItemHook> game_hooks;
  std::vector<GameItemFloat> game_floats;
  std::vector<GameItemBaits> game_baits;
  std::vector<GameItemBoats> game_boats;
  std::vector<GameItemSonars> game_sonars;
  std::vector<GameItemGroundbaits> game_groundbaits;
  std::vector<GameItemNets> game_nets;
  std::vector<GameItemCatapult> game_catapult;
  std::vector<GameQuest> game_quest;
  std::vector<int32_t> LicencesPrize;  // entry n: price of the licence of location n
  std::vector<GameLocation> locations;  // by id: locations[n].id == n
  std::vector<WheelPrizeRow> wheelPrizes;
  int32_t wheelSlots = 12;

  // Number of entries of a category, -1 for an unknown tag.
  int CategorySize(const std::string& tag) const;
  // The shared fields of an item, nullptr for an unknown tag or an id outside the list.
  const GameItem* FindItem(const std::string& tag, int id) const;
  GameItem* FindItem(const std::string& tag, int id);
  // The location with this global id, nullptr when there is none.
  const GameLocation* FindLocation(int id) const;
  const QuestsTargets* FindTarget(int country, int location, int target) const;
};

// One language key the content names, with the authors' English text for it.
struct ContentKey {
  std::string key;
  std::string english;
  std::string where;  // file and entry that names it
};
// Every language key named by the catalogs, first occurrence only, in catalog order.
std::vector<ContentKey> CatalogLanguageKeys(const Catalog& catalog);
