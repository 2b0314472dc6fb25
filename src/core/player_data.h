// The player profile. The store (engine prefs) is the authority: every setter writes
// through at once, and a few operations read the stored value rather than the field.
// Owned items, keepnet, licences and quest progress are stored texts (core/stored_text.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/stored_text.h"

class Engine;
class GameServices;
class PrefStore;
struct LocalDateTime;

// How the open fishing location was entered.
enum class LocationType { FreeFishing = 0, Quest = 1, Tournament = 2 };

class PlayerData {
 public:
  // Parsed records of the stored texts.
  using CItem = StoredText::Count;  // ID, Ilosc (-1 = unlimited)
  using CBaits = CItem;
  using CReels = CItem;
  using CHooks = CItem;
  using CLines = CItem;
  using CRods = CItem;
  using CFloats = CItem;
  using CBoats = CItem;
  using CSonars = CItem;
  using CGroundbaits = CItem;
  using NetFish = StoredText::Fish;  // ID (species), weight (kg)
  struct CNets {
    int32_t ID = 0;
    std::vector<NetFish> Fishes;  // empty when the keepnet is empty
  };
  struct CCatapult {
    int32_t ID = -1;
  };
  struct CLicence {
    bool isLicence = false;
  };

  // ---- fields (defaults are the run-time values before the first load)
  int32_t PlayerID = -1;
  std::string Name = "Angler";
  std::string Country;
  int32_t Coins = 0;
  int32_t Level = 1;
  int32_t Awards = 0;
  int32_t TotalCastFish = 0;
  float TotalCastFishWeight = 0;
  int32_t Tutorial = 0;
  int32_t GameOld = 1;
  int32_t CurrentSceneId = -1;
  int32_t CurrentTournamentId = -1;
  int32_t CurrentQuestID = -1;
  int32_t CurrentQuestLocationTargetID = 0;
  int32_t CurrentQuestLocationID = -1;
  int32_t LastDayGame = 1;
  bool isTargetLocationQuestReached = false;
  bool isTutorialReached = false;
  int32_t is_share = 0;
  int32_t is_rate = 0;
  int32_t is_banned = 0;
  LocationType CurrentLocationType = LocationType::FreeFishing;
  int32_t graphic_level = 2;
  int32_t sound_switch = 1;
  int32_t weight_unit = 0;
  int32_t vibration_swith = 1;
  int32_t joystick_side = 1;
  int32_t text_size = 0;        // 0 normal, 1 large, 2 largest
  int32_t left_handed = 0;      // 1: the location controls mirrored left to right
  int32_t high_contrast = 0;    // 1: outlines around the float and the aim marker
  int32_t record_sessions = 0;  // 1: a window session is kept as a recording when it ends
  // The text size step as a factor of the authored font sizes (an unknown step is normal).
  static float TextScaleFor(int step) { return step == 1 ? 1.2f : step == 2 ? 1.4f : 1.0f; }
  std::string avatar_url;
  bool hide_fb_info = false;
  std::string baits, reels, hooks, lines, rods, floats, boats, sonars, groundbaits;
  std::string net_fishes;
  std::string catapult;  // never loaded: the catapult is stored as an id
  std::string licences;
  // Equipped ids as loaded; the fishing scene reads and writes the store keys itself.
  int32_t idCurrentRod = -1, idCurrentReel = -1, idCurrentLine = -1, idCurrentFloat = -1, idCurrentHook = -1,
          idcurrentBait = -1;
  int32_t idcurrentNet = 0;
  int32_t idcurrentCatapult = -1;
  std::vector<CBaits> PlayerBaits;
  std::vector<CReels> PlayerReels;
  std::vector<CHooks> PlayerHooks;
  std::vector<CLines> PlayerLines;
  std::vector<CFloats> PlayerFloats;
  std::vector<CRods> PlayerRods;
  std::vector<CBoats> PlayerBoats;
  std::vector<CSonars> PlayerSonars;
  CNets PlayerNets;
  CCatapult PlayerCatapult;
  std::vector<CGroundbaits> PlayerGroundbaits;
  std::vector<CLicence> PlayerLicence;
  std::string AvatarPicture;  // name of the downloaded picture's texture, empty for none

  // ---- wiring (GameManager binds these before the first load)
  // The store, clock, renderer settings and scene come from engine; ids are checked
  // against catalog. Both must outlive the profile.
  void Bind(Engine* engine, const Catalog* catalog);
  bool bound() const { return engine_ != nullptr; }
  // Where AddTotalFish reports the two totals; none = no reports.
  GameServices* gameServices = nullptr;
  std::string leaderboardTotalFishId = "fishing_total_fish";
  std::string leaderboardTotalWeightId = "fishing_total_weight";
  // Puts the lucky wheel on screen (GameManager places its panel); called by ShowSpinn.
  std::function<void()> onShowSpinn;

  // ---- profile
  // Loads every stored field, parses the stored texts and counts a new play day.
  void GetDataFromPrefs();
  // Counts today as a play day when its day of the month differs from the last one.
  void AddGameDay();
  // Offers the lucky wheel once its start date has passed.
  void ShowSpinn();
  // "MM/dd/yyyy HH:mm:ss" at or before the device's local time; a malformed text
  // throws std::invalid_argument.
  bool IsTimePassed(const std::string& dateTime) const;
  static bool IsTimePassed(const std::string& dateTime, const LocalDateTime& now);
  void RegisterToServer(int32_t playerId, const std::string& playerName, const std::string& playerCountry);
  void SetRate(int32_t value);
  // 1 quits the application at once.
  void SetBanned(int32_t value);
  // First call: Tutorial = 1 and 500 coins.
  void SetTutorialDone();
  void IncLevel();
  // Adds value to the stored balance; a result of 0 or less is refused (false, nothing written).
  bool AddSubCoins(int32_t value);
  bool AddAwards();
  // One more kept fish: totals stored and reported to the two leaderboards.
  bool AddTotalFish(float weight);
  // Applies graphic_level to quality, terrain distances, fog and frame rate.
  void SetGraphicsQuality();

  // ---- owned items
  void GetRods();
  void GetReels();
  void GetLines();
  void GetFloats();
  void GetHooks();
  void GetBaits();
  void GetBoats();
  void GetSonars();
  void GetGroundbaits();
  void GetCatapult();
  // Adds (amount > 0) or takes away (amount < 0) units of an item; true when written.
  bool AddSubItem(int32_t itemId, const std::string& tag, int32_t amount);
  // Whether a bait is owned; false for every other tag.
  bool CheckIsOwnedItem(int32_t itemId, const std::string& tag) const;
  // The parsed list of a counted category, nullptr for "Net", "Catapult" and unknown tags.
  const std::vector<CItem>* OwnedItems(const std::string& tag) const;
  // Units owned of an item (-1 unlimited, 0 not owned); keepnet and catapult give 1 or 0.
  int32_t OwnedCount(const std::string& tag, int32_t itemId) const;

  // ---- keepnet
  void GetNets();
  float GetTotalFishVolumeNet() const;
  float GetFreeVolumeNet() const;
  // Keeps a fish if the keepnet has room (a fish that fills it exactly fits).
  bool AddFishToNet(int32_t fishId, float weight);
  // Removes the fish at a position of PlayerNets.Fishes.
  bool RemoveFishFromNet(int32_t index);
  // Empties the keepnet with one write (the market's "Sell all"); false when it was empty.
  bool RemoveAllFishFromNet();
  // The keep button's whole change: the fish into the keepnet and the totals, as one
  // transaction of the store. False (nothing changed) when the keepnet has no room.
  bool KeepFish(int32_t fishId, float weight);
  // Fish rounded to hundredths weigh at least this much.
  static constexpr float kLightestKeptFish = 0.01f;

  // ---- licences
  void GetLicences();
  void Addlicence(int32_t locationId);
  int32_t GetLicencePrize(int32_t locationId) const;
  bool BuyLicence(int32_t locationId);
  bool HasLicence(int32_t locationId) const;

  // ---- quest progress
  bool GetQestCountryIsReached(int32_t country) const;
  void AddQestTargetReached(int32_t country, int32_t location, int32_t target);
  bool GetQestTargetIsReached(int32_t country, int32_t location, int32_t target) const;
  bool GetQestTargetsInLocationIsReached(int32_t country, int32_t location) const;
  int32_t GetIdQestTargetLocationIsNotReached(int32_t country, int32_t location) const;
  // Description of a target on the map, and while it is being fished.
  std::string TranslateQuestTarget(int32_t country, int32_t location, int32_t target) const;
  std::string TranslateQuestTargetOnScene(int32_t country, int32_t location, int32_t target, int32_t fishCaught,
                                          float totalWeight, float heaviestFish) const;

  // Pieces of stored texts skipped as damaged at the last parse of each text.
  int damagedPiecesSkipped() const { return damagedSkipped_; }

 private:
  struct CountedCategory {
    const char* tag;
    const char* key;
    bool basic;  // id 0 is the unlimited basic item
    std::string PlayerData::*text;
    std::vector<CItem> PlayerData::*list;
  };
  static const CountedCategory* FindCounted(const std::string& tag);
  void ParseCategory(const CountedCategory& c);
  int CatalogSize(const std::string& tag) const;
  float NetVolume() const;  // capacity of the keepnet in use, kg
  StoredText::KeepnetBound NetBound() const;
  PrefStore& store() const;
  std::vector<std::vector<bool>> QuestGrid(int32_t country) const;
  std::string QuestTargetText(const QuestsTargets& t, bool onScene, int32_t fishCaught, float totalWeight,
                              float heaviestFish) const;

  Engine* engine_ = nullptr;
  const Catalog* catalog_ = nullptr;
  int damagedSkipped_ = 0;
};
