/*
 * Keeps the player's profile in memory in step with the preference store. GetDataFromPrefs fills
 * the fields, and the methods that change something write to the store at once. Owned items, the
 * keepnet and licences are stored as texts and parsed into lists, while quest progress is parsed
 * from the store on each question. Bind has to come first, because store() follows the engine
 * pointer without a test and its callers rely on bound(). Ids are checked against the catalog when
 * there is one, and changes that touch several keys share a PrefBatch.
 */
#include "core/player_data.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "core/pref_keys.h"
#include "core/text_lookup.h"
#include "core/weight_text.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_services.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace {
const std::vector<PlayerData::CItem> kNoItems;
// The first day the lucky wheel is offered.
constexpr const char* kWheelStartDate = "07/14/2024 23:00:00";
}  // namespace

void PlayerData::Bind(Engine* engine, const Catalog* catalog) {
  engine_ = engine;
  catalog_ = catalog;
}

PrefStore& PlayerData::store() const { return engine_->prefs(); }

// A size of -1 means unknown. The range checks test size >= 0 before using it as an upper limit,
// so without a catalog only the lower limit applies.
int PlayerData::CatalogSize(const std::string& tag) const { return catalog_ ? catalog_->CategorySize(tag) : -1; }

// ------------------------------------------------------------------ profile

void PlayerData::GetDataFromPrefs() {
  if (!bound()) return;
  PrefStore& s = store();
  // Repairs of damaged texts and a new play day reach storage together.
  PrefBatch batch(s);
  // Reset here because the item, keepnet and catapult readers below add to it; the one warning
  // after them reports the sum.
  damagedSkipped_ = 0;
  Name = s.GetString(PrefKey::Name, "Angler");
  Coins = s.GetInt(PrefKey::Coins, 0);
  Level = s.GetInt(PrefKey::Level, 1);
  Awards = s.GetInt(PrefKey::Awards, 0);
  Tutorial = s.GetInt(PrefKey::Tutorial, 0);
  LastDayGame = s.GetInt(PrefKey::LastDayGame, 1);
  GameOld = s.GetInt(PrefKey::GameOld, 0);
  PlayerID = s.GetInt(PrefKey::PlayerId, -1);
  Country = s.GetString(PrefKey::Country, "");
  TotalCastFish = s.GetInt(PrefKey::TotalFish, 0);
  TotalCastFishWeight = s.GetFloat(PrefKey::TotalFishWeight, 0.0f);
  graphic_level = s.GetInt(PrefKey::Graphics, 2);
  sound_switch = s.GetInt(PrefKey::Sound, 1);
  weight_unit = s.GetInt(PrefKey::WeightUnit, 0);
  vibration_swith = s.GetInt(PrefKey::Vibration, 1);
  joystick_side = s.GetInt(PrefKey::JoystickSide, 1);
  text_size = s.GetInt(PrefKey::TextSize, 0);
  left_handed = s.GetInt(PrefKey::LeftHanded, 0);
  high_contrast = s.GetInt(PrefKey::HighContrast, 0);
  record_sessions = s.GetInt(PrefKey::RecordSessions, 0);
  is_share = s.GetInt(PrefKey::Share, 0);
  avatar_url = s.GetString(PrefKey::AvatarUrl, "");
  is_rate = s.GetInt(PrefKey::Rate, 0);
  is_banned = s.GetInt(PrefKey::Banned, 0);
  idCurrentRod = s.GetInt(PrefKey::CurrentRod, 0);
  idCurrentReel = s.GetInt(PrefKey::CurrentReel, 0);
  idCurrentLine = s.GetInt(PrefKey::CurrentLine, 0);
  idCurrentFloat = s.GetInt(PrefKey::CurrentFloat, 0);
  idCurrentHook = s.GetInt(PrefKey::CurrentHook, 0);
  idcurrentBait = s.GetInt(PrefKey::CurrentBait, 0);

  GetBaits();
  GetReels();
  GetHooks();
  GetLines();
  GetRods();
  GetFloats();
  GetBoats();
  GetSonars();
  GetGroundbaits();
  GetNets();
  GetCatapult();
  GetLicences();
  if (damagedSkipped_ > 0)
    Debug::LogWarning("profile: skipped " + std::to_string(damagedSkipped_) + " damaged stored pieces");

  // Has to follow the reads above: it compares LastDayGame with today and raises GameOld, so both
  // must already hold the stored values.
  AddGameDay();
}

// GameOld counts days on which the game was played, not days elapsed: going from day 3 to day 9
// adds 1. A second call on the same day returns before anything is written or the wheel is
// offered.
void PlayerData::AddGameDay() {
  if (!bound()) return;
  int today = engine_->device().Now().day;
  if (today == LastDayGame) return;
  PrefBatch batch(store());
  LastDayGame = today;
  store().SetInt(PrefKey::LastDayGame, today);
  // A damaged or hand-edited count at the top of the range stays there instead of wrapping.
  if (GameOld < INT32_MAX) GameOld += 1;
  store().SetInt(PrefKey::GameOld, GameOld);
  ShowSpinn();
}

void PlayerData::ShowSpinn() {
  if (!bound()) return;
  if (IsTimePassed(kWheelStartDate) && onShowSpinn) onShowSpinn();
}

bool PlayerData::IsTimePassed(const std::string& dateTime) const {
  return IsTimePassed(dateTime, engine_ ? engine_->device().Now() : Device::SystemNow());
}

bool PlayerData::IsTimePassed(const std::string& t, const LocalDateTime& now) {
  // Exactly "MM/dd/yyyy HH:mm:ss".
  auto digits = [&](size_t pos, size_t n, int& out) {
    out = 0;
    for (size_t i = pos; i < pos + n; ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
      out = out * 10 + (t[i] - '0');
    }
    return true;
  };
  int month, day, year, hour, minute, second;
  // The length test stands first, so no later index can leave the text. The six numbers are all
  // set only when the whole chain holds, which is why their ranges are tested under ok.
  bool ok = t.size() == 19 && t[2] == '/' && t[5] == '/' && t[10] == ' ' && t[13] == ':' && t[16] == ':' &&
            digits(0, 2, month) && digits(3, 2, day) && digits(6, 4, year) && digits(11, 2, hour) &&
            digits(14, 2, minute) && digits(17, 2, second);
  if (ok) {
    // February is listed with 29 days and the leap test then rejects the 29th in other years: 2024
    // and 2000 accept it, 1900 and 2023 do not.
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    ok = year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= kDays[month - 1] &&
         !(month == 2 && day == 29 && !leap) && hour <= 23 && minute <= 59 && second <= 59;
  }
  if (!ok) throw std::invalid_argument("Lỗi định dạng thời gian");
  // Both moments are local times: compare them field by field.
  const int a[] = {year, month, day, hour, minute, second};
  const int b[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  // The first field that differs, from the year down, decides. For 07/14/2024 23:00:00 against 1
  // August 2024 the years match and month 7 < 8 gives true, so the days are not compared. Equal
  // moments count as passed.
  for (int i = 0; i < 6; ++i)
    if (a[i] != b[i]) return a[i] < b[i];
  return true;
}

void PlayerData::RegisterToServer(int32_t playerId, const std::string& playerName, const std::string& playerCountry) {
  if (!bound()) return;
  PrefBatch batch(store());
  store().SetInt(PrefKey::PlayerId, playerId);
  // The server's name is taken only while IsChangeName is 0, so a name the player chose is kept.
  // Id and country are replaced in either case.
  if (store().GetInt(PrefKey::IsChangeName, 0) == 0) {
    store().SetString(PrefKey::Name, playerName);
    Name = playerName;
  }
  store().SetString(PrefKey::Country, playerCountry);
  Country = playerCountry;
  PlayerID = playerId;
}

void PlayerData::SetRate(int32_t value) {
  if (!bound()) return;
  is_rate = value;
  store().SetInt(PrefKey::Rate, value);
}

void PlayerData::SetBanned(int32_t value) {
  // An unchanged value stops here, so Quit follows only a change to 1, and the new value has been
  // handed to the store by then.
  if (!bound() || value == is_banned) return;
  is_banned = value;
  store().SetInt(PrefKey::Banned, value);
  if (value == 1) engine_->device().Quit();
}

void PlayerData::SetTutorialDone() {
  // The flag makes the 500 coins a one-time reward; the batch stores flag and coins together.
  if (!bound() || Tutorial == 1) return;
  PrefBatch batch(store());
  Tutorial = 1;
  store().SetInt(PrefKey::Tutorial, 1);
  AddSubCoins(500);
}

void PlayerData::IncLevel() {
  if (!bound()) return;
  Level += 1;
  store().SetInt(PrefKey::Level, Level);
}

// Starts from the stored balance, not from Coins, and refuses a change that would not leave at
// least one coin: with 100 coins, -99 is accepted and -100 returns false with nothing written.
// Callers that spend must check the result before handing anything over.
bool PlayerData::AddSubCoins(int32_t value) {
  if (!bound()) return false;
  // 64-bit sum so a huge prize cannot wrap a balance into a spend.
  int64_t balance = static_cast<int64_t>(store().GetInt(PrefKey::Coins, 0)) + value;
  if (balance <= 0) return false;
  if (balance > INT32_MAX) balance = INT32_MAX;
  store().SetInt(PrefKey::Coins, static_cast<int32_t>(balance));
  Coins = static_cast<int32_t>(balance);
  return true;
}

bool PlayerData::AddAwards() {
  if (!bound()) return false;
  Awards = store().GetInt(PrefKey::Awards, 0) + 1;
  store().SetInt(PrefKey::Awards, Awards);
  return true;
}

bool PlayerData::AddTotalFish(float weight) {
  if (!bound()) return false;
  int32_t count = store().GetInt(PrefKey::TotalFish, 0) + 1;
  float total = store().GetFloat(PrefKey::TotalFishWeight, 0.0f) + weight;
  PrefBatch batch(store());
  store().SetInt(PrefKey::TotalFish, count);
  store().SetFloat(PrefKey::TotalFishWeight, total);
  TotalCastFish = count;
  TotalCastFishWeight = total;
  if (gameServices) {
    // Both boards receive the running totals, not the single catch. The weight is cut to a whole
    // number, so 12.9 is reported as 12.
    gameServices->ReportScore(leaderboardTotalFishId, count);
    gameServices->ReportScore(leaderboardTotalWeightId, static_cast<int64_t>(std::trunc(total)));
  }
  return true;
}

// Applies graphic_level to the engine; it neither reads nor writes the store. Distances grow with
// the level: level 2 gives a basemap distance of 10 and detail and tree distances of 20. Fog needs
// level 3 or more, and level 0 draws no trees or foliage. A scene may have no active terrain.
void PlayerData::SetGraphicsQuality() {
  if (!bound()) return;
  const int level = graphic_level;
  QualitySettings& quality = engine_->System<QualitySettings>();
  quality.SetQualityLevel(level);
  Terrain* terrain = Terrain::activeTerrain();
  if (terrain) {
    terrain->basemapDistance = level * 5.0f;
    terrain->detailObjectDistance = level * 10.0f;
    terrain->treeBillboardDistance = level * 10.0f;
    terrain->treeDistance = level * 10.0f;
  }
  // Written after SetQualityLevel, so these two values stand whatever the chosen level sets.
  quality.vSyncCount = 0;
  quality.targetFrameRate = 30;
  engine_->System<RenderSettings>().fog = level > 2;
  if (terrain) terrain->drawTreesAndFoliage = level != 0;
}

// ------------------------------------------------------------------ owned items

const PlayerData::CountedCategory* PlayerData::FindCounted(const std::string& tag) {
  // One row per category kept as a list of id and count. The member pointers let ParseCategory and
  // AddSubItem serve all nine. The true flag marks categories whose item 0 is basic: unlimited and
  // present from the start. A new category of this kind needs a row here.
  static const CountedCategory kCategories[] = {
      {ItemTag::Rod, PrefKey::Rods, true, &PlayerData::rods, &PlayerData::PlayerRods},
      {ItemTag::Reel, PrefKey::Reels, true, &PlayerData::reels, &PlayerData::PlayerReels},
      {ItemTag::Line, PrefKey::Lines, true, &PlayerData::lines, &PlayerData::PlayerLines},
      {ItemTag::Float, PrefKey::Floats, true, &PlayerData::floats, &PlayerData::PlayerFloats},
      {ItemTag::Hook, PrefKey::Hooks, true, &PlayerData::hooks, &PlayerData::PlayerHooks},
      {ItemTag::Bait, PrefKey::Baits, true, &PlayerData::baits, &PlayerData::PlayerBaits},
      {ItemTag::Boat, PrefKey::Boats, false, &PlayerData::boats, &PlayerData::PlayerBoats},
      {ItemTag::Sonar, PrefKey::Sonars, false, &PlayerData::sonars, &PlayerData::PlayerSonars},
      {ItemTag::Groundbait, PrefKey::Groundbaits, false, &PlayerData::groundbaits, &PlayerData::PlayerGroundbaits},
  };
  for (const auto& c : kCategories)
    if (tag == c.tag) return &c;
  // Net and Catapult end here as well: each is a single current id under its own key, so callers
  // handle them apart.
  return nullptr;
}

void PlayerData::ParseCategory(const CountedCategory& c) {
  if (!bound()) return;
  std::string& text = this->*c.text;
  std::vector<CItem>& list = this->*c.list;
  // With nothing stored yet, a category with a basic item starts from the basic text and the
  // others start empty.
  text = store().GetString(c.key, c.basic ? PrefKey::kBasicItemsText : "");
  int skipped = 0;
  list = StoredText::ParseCounted(text, CatalogSize(c.tag), &skipped);
  // The basic item is never lost nor counted, whatever a damaged text or a server's copy
  // says: it stands first, unlimited. Loading writes nothing; the next change stores the
  // repaired text.
  if (c.basic && (list.empty() || list.front().ID != 0 || list.front().Ilosc != -1)) {
    ++skipped;
    // A list of (3, 5), (0, 2) loses (0, 2) and becomes (0, -1), (3, 5). The loop must stop after
    // the erase, which invalidates its iterator.
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->ID == 0) {
        list.erase(it);
        break;
      }
    list.insert(list.begin(), CItem{0, -1});
  }
  damagedSkipped_ += skipped;
}

void PlayerData::GetRods() { ParseCategory(*FindCounted(ItemTag::Rod)); }
void PlayerData::GetReels() { ParseCategory(*FindCounted(ItemTag::Reel)); }
void PlayerData::GetLines() { ParseCategory(*FindCounted(ItemTag::Line)); }
void PlayerData::GetFloats() { ParseCategory(*FindCounted(ItemTag::Float)); }
void PlayerData::GetHooks() { ParseCategory(*FindCounted(ItemTag::Hook)); }
void PlayerData::GetBaits() { ParseCategory(*FindCounted(ItemTag::Bait)); }
void PlayerData::GetBoats() { ParseCategory(*FindCounted(ItemTag::Boat)); }
void PlayerData::GetSonars() { ParseCategory(*FindCounted(ItemTag::Sonar)); }
void PlayerData::GetGroundbaits() { ParseCategory(*FindCounted(ItemTag::Groundbait)); }

void PlayerData::GetCatapult() {
  if (!bound()) return;
  int32_t id = store().GetInt(PrefKey::Catapult, -1);
  int size = CatalogSize(ItemTag::Catapult);
  // -1 is a valid value meaning no catapult, so only ids below it or past the catalog count as
  // damage. The correction is made in memory; the stored value stays until the next change.
  if (id < -1 || (size >= 0 && id >= size)) {
    ++damagedSkipped_;  // a catapult the catalog does not have: none owned
    id = -1;
  }
  idcurrentCatapult = id;
  PlayerCatapult.ID = id;
}

// Adds for a positive amount and takes away for a negative one; false means nothing was changed.
// Each branch writes the store first and then runs the category's own reader, so memory passes the
// same checks as on loading.
bool PlayerData::AddSubItem(int32_t itemId, const std::string& tag, int32_t amount) {
  if (!bound()) return false;
  int size = CatalogSize(tag);
  if (!ItemTag::IsKnown(tag) || itemId < 0 || (size >= 0 && itemId >= size)) return false;

  if (tag == ItemTag::Net) {
    // Keepnet 0 is the basic one that remains when another is given up, so it can be neither added
    // nor removed. For other ids only the sign of amount matters: a negative one goes back to 0,
    // anything else makes itemId the current keepnet.
    if (itemId == 0) return false;
    store().SetInt(PrefKey::Net, amount < 0 ? 0 : itemId);
    GetNets();
    return true;
  }
  if (tag == ItemTag::Catapult) {
    store().SetInt(PrefKey::Catapult, amount < 0 ? -1 : itemId);
    GetCatapult();
    return true;
  }

  // Followed without a null test: this relies on every tag IsKnown accepts being Net, Catapult or
  // a row of FindCounted's table. Extend them together.
  const CountedCategory& c = *FindCounted(tag);
  if (c.basic && itemId == 0) return false;
  // Work on the parsed list, so whatever damage the stored text had is not written back.
  std::vector<CItem> records = this->*c.list;
  bool found = false;
  for (auto it = records.begin(); it != records.end(); ++it) {
    if (it->ID != itemId) continue;
    found = true;
    // Added in 64 bits so that the sum cannot overflow. Owning 3 and adding -5 gives -2, which
    // removes the record and still returns true; a sum above INT32_MAX is held at that limit.
    int64_t count = static_cast<int64_t>(it->Ilosc) + amount;
    if (count < 1)
      records.erase(it);
    else
      it->Ilosc = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
    // Needed after an erase, which leaves the iterator unusable.
    break;
  }
  if (!found) {
    // An item that is not owned cannot be reduced, and a record with a count below 1 is not
    // created.
    if (amount < 1) return false;
    records.push_back(CItem{itemId, amount});
  }
  store().SetString(c.key, StoredText::JoinCounted(records));
  ParseCategory(c);
  return true;
}

bool PlayerData::CheckIsOwnedItem(int32_t itemId, const std::string& tag) const {
  // Answers for bait alone; any other tag gives false even when the item is owned. OwnedCount
  // covers the rest.
  if (tag != ItemTag::Bait) return false;
  for (const auto& b : PlayerBaits)
    if (b.ID == itemId) return true;
  return false;
}

const std::vector<PlayerData::CItem>* PlayerData::OwnedItems(const std::string& tag) const {
  const CountedCategory* c = FindCounted(tag);
  // Points at the live list, whose elements are replaced when the category is next loaded or
  // changed. Callers should not keep element references across AddSubItem.
  return c ? &(this->*c->list) : nullptr;
}

int32_t PlayerData::OwnedCount(const std::string& tag, int32_t itemId) const {
  if (tag == ItemTag::Net) return itemId == idcurrentNet ? 1 : 0;
  // The itemId >= 0 test keeps -1, the mark for no catapult, from matching itself and counting as
  // owned.
  if (tag == ItemTag::Catapult) return itemId >= 0 && itemId == idcurrentCatapult ? 1 : 0;
  const std::vector<CItem>* list = OwnedItems(tag);
  if (!list) return 0;
  for (const auto& r : *list)
    if (r.ID == itemId) return r.Ilosc;
  return 0;
}

// ------------------------------------------------------------------ keepnet

StoredText::KeepnetBound PlayerData::NetBound() const {
  // No keepnet the game sells holds more than its largest one, nor more fish than that
  // one's volume in the lightest fish a hook brings in.
  StoredText::KeepnetBound b;
  if (!catalog_ || catalog_->game_nets.empty()) return b;
  float largest = 0, lightest = 1e9f;
  for (const auto& n : catalog_->game_nets) largest = std::max(largest, n.Volume);
  for (const auto& f : catalog_->game_fish) lightest = std::min(lightest, f.Weight.x);
  // The floor keeps a catalog fish with a tiny or zero minimum weight from blowing up the division
  // below.
  lightest = std::max(lightest, kLightestKeptFish);
  b.maxWeight = static_cast<double>(largest) * 1.001 + 0.01;  // room for the sum's rounding
  // With a largest volume of 50 and a lightest fish of 0.5, maxFish is 50 / 0.5 + 1 = 101 and
  // maxWeight is 50.05 + 0.01 = 50.06.
  b.maxFish = static_cast<size_t>(std::ceil(largest / lightest)) + 1;
  return b;
}

void PlayerData::GetNets() {
  if (!bound()) return;
  int32_t id = store().GetInt(PrefKey::Net, 0);
  int size = CatalogSize(ItemTag::Net);
  // Unlike the catapult there is no state without a keepnet, so -1 is damage here and falls back
  // to 0.
  if (id < 0 || (size >= 0 && id >= size)) {
    ++damagedSkipped_;  // a keepnet the catalog does not have: back to the basic one
    id = 0;
  }
  idcurrentNet = id;
  PlayerNets.ID = id;
  net_fishes = store().GetString(PrefKey::NetFishes, "");
  int skipped = 0;
  const StoredText::KeepnetBound bound = NetBound();
  PlayerNets.Fishes = StoredText::ParseKeepnet(net_fishes, catalog_ ? static_cast<int>(catalog_->game_fish.size()) : -1,
                                               &skipped, &bound);
  damagedSkipped_ += skipped;
  // The text in memory matches the parsed fish piece for piece (a removal cuts it by
  // position); a damaged or differently written text is stored clean by the next change.
  net_fishes = StoredText::JoinKeepnet(PlayerNets.Fishes);
}

float PlayerData::GetTotalFishVolumeNet() const {
  float total = 0;
  for (const auto& f : PlayerNets.Fishes) total += f.weight;
  return total;
}

float PlayerData::NetVolume() const {
  if (catalog_ && idcurrentNet >= 0 && idcurrentNet < static_cast<int>(catalog_->game_nets.size()))
    return catalog_->game_nets[idcurrentNet].Volume;
  // Without a catalog the volume is 0, so AddFishToNet turns away any fish that weighs something.
  return 0;
}

// Fish weight and keepnet volume share one scale. The result can be negative: changing to a
// smaller keepnet leaves the fish already kept in place.
float PlayerData::GetFreeVolumeNet() const { return NetVolume() - GetTotalFishVolumeNet(); }

bool PlayerData::AddFishToNet(int32_t fishId, float weight) {
  // The finite test is needed because NaN makes both weight < 0 and the volume comparison below
  // false, so it would be kept and spoil every later total.
  if (!bound() || !std::isfinite(weight) || weight < 0) return false;
  if (fishId < 0 || (catalog_ && fishId >= static_cast<int>(catalog_->game_fish.size()))) return false;
  // An exact fit is accepted: a volume of 10 holding 7.5 still takes 2.5.
  if (NetVolume() < GetTotalFishVolumeNet() + weight) return false;
  // The parsed keepnet is the profile's: the new record is appended to its text, which is
  // written once; nothing already kept is formatted or parsed again.
  const NetFish fish{fishId, weight};
  // The '*' stands between records, with none before the first; RemoveFishFromNet finds a record
  // by counting them.
  if (!net_fishes.empty()) net_fishes += '*';
  StoredText::AppendFish(net_fishes, fish);
  PlayerNets.Fishes.push_back(fish);
  store().SetString(PrefKey::NetFishes, net_fishes);
  return true;
}

bool PlayerData::RemoveFishFromNet(int32_t index) {
  if (!bound() || net_fishes.empty()) return false;
  if (index < 0 || index >= static_cast<int>(PlayerNets.Fishes.size())) return false;
  // Cut the index-th record out of the text.
  size_t start = 0;
  // Relies on text and list holding the same number of records, so each find succeeds. In a*b*c,
  // index 1 gives start 2 and end 3, and cutting two characters leaves a*c. Index 2 gives start 4
  // and no end, so the cut begins at 3 and leaves a*b.
  for (int32_t i = 0; i < index; ++i) start = net_fishes.find('*', start) + 1;
  size_t end = net_fishes.find('*', start);
  if (end == std::string::npos) {
    net_fishes.erase(start == 0 ? 0 : start - 1);  // the last record, with the '*' before it
  } else {
    net_fishes.erase(start, end - start + 1);
  }
  PlayerNets.Fishes.erase(PlayerNets.Fishes.begin() + index);
  store().SetString(PrefKey::NetFishes, net_fishes);
  return true;
}

bool PlayerData::RemoveAllFishFromNet() {
  // Returns false for a keepnet that is already empty, so true means fish were really removed.
  if (!bound() || net_fishes.empty()) return false;
  net_fishes.clear();
  PlayerNets.Fishes.clear();
  store().SetString(PrefKey::NetFishes, net_fishes);
  return true;
}

bool PlayerData::KeepFish(int32_t fishId, float weight) {
  if (!bound()) return false;
  // Opened before the fish is added, so the keepnet text and the totals are stored together. The
  // totals grow only once the keepnet has accepted the fish.
  PrefBatch batch(store());
  if (!AddFishToNet(fishId, weight)) return false;
  AddTotalFish(weight);
  return true;
}

// ------------------------------------------------------------------ licences

void PlayerData::GetLicences() {
  if (!bound()) return;
  licences = store().GetString(PrefKey::Licence, PrefKey::kLicencesDefault);
  PlayerLicence.clear();
  for (bool held : StoredText::ParseLicences(licences)) PlayerLicence.push_back(CLicence{held});
}

void PlayerData::Addlicence(int32_t locationId) {
  if (!bound()) return;
  licences = store().GetString(PrefKey::Licence, PrefKey::kLicencesDefault);
  if (licences.empty()) return;
  std::vector<bool> flags = StoredText::ParseLicences(licences);
  // A text shorter than the location list (damaged) grows to cover the catalog's locations.
  int known = catalog_ ? static_cast<int>(catalog_->LicencesPrize.size()) : 0;
  // With 2 stored flags, 5 priced locations and locationId 3, the list grows to 5 flags, the new
  // ones false, and flag 3 is then set. Without a catalog known is 0 and nothing grows, so the
  // range check below rejects the id.
  if (locationId >= static_cast<int>(flags.size()) && locationId < known) flags.resize(known, false);
  if (locationId < 0 || locationId >= static_cast<int>(flags.size())) return;
  flags[locationId] = true;
  store().SetString(PrefKey::Licence, StoredText::JoinLicences(flags));
  // Reads back what was just stored, so licences and PlayerLicence both follow it.
  GetLicences();
}

int32_t PlayerData::GetLicencePrize(int32_t locationId) const {
  // The 0 returned here cannot be told from a price of 0, so BuyLicence checks the range itself
  // before asking.
  if (!catalog_ || locationId < 0 || locationId >= static_cast<int>(catalog_->LicencesPrize.size())) return 0;
  return catalog_->LicencesPrize[locationId];
}

bool PlayerData::BuyLicence(int32_t locationId) {
  if (!bound()) return false;
  // A location without a price does not exist: nothing to buy.
  if (!catalog_ || locationId < 0 || locationId >= static_cast<int>(catalog_->LicencesPrize.size())) return false;
  // Payment and licence are stored as one change. Coins go first, and a refused payment leaves the
  // licences untouched.
  PrefBatch batch(store());
  if (!AddSubCoins(-GetLicencePrize(locationId))) return false;
  Addlicence(locationId);
  return true;
}

bool PlayerData::HasLicence(int32_t locationId) const {
  return locationId >= 0 && locationId < static_cast<int>(PlayerLicence.size()) && PlayerLicence[locationId].isLicence;
}

// ------------------------------------------------------------------ quest progress

std::vector<std::vector<bool>> PlayerData::QuestGrid(int32_t country) const {
  // The empty grid returned here makes the location checks of the callers fail, which also keeps
  // AddQestTargetReached from reaching the store while unbound.
  if (!bound() || country < 0) return {};
  auto grid = StoredText::ParseQuestProgress(
      store().GetString(PrefKey::CountryPrefix + std::to_string(country), PrefKey::kQuestProgressDefault));
  // Shaped like the country's locations and targets, so a short or long text reads as
  // the content expects and is written back clean.
  if (catalog_ && country < static_cast<int>(catalog_->game_quest.size())) {
    const auto& locs = catalog_->game_quest[country].questLocations;
    // Extra groups are dropped and missing ones added empty, then each is brought to its number of
    // targets. Two stored groups for a country with three locations of two targets gain a third
    // group of false, false. Only the returned grid is shaped; the store is not touched.
    grid.resize(locs.size());
    for (size_t l = 0; l < locs.size(); ++l) grid[l].resize(locs[l].Targets.size(), false);
  }
  return grid;
}

bool PlayerData::GetQestCountryIsReached(int32_t country) const {
  for (const auto& group : QuestGrid(country))
    for (bool reached : group)
      if (!reached) return false;
  return true;
}

void PlayerData::AddQestTargetReached(int32_t country, int32_t location, int32_t target) {
  auto grid = QuestGrid(country);
  if (location < 0 || location >= static_cast<int>(grid.size())) return;
  if (target < 0 || target >= static_cast<int>(grid[location].size())) return;
  grid[location][target] = true;
  // Writes the whole country's grid, since all its locations share one key.
  store().SetString(PrefKey::CountryPrefix + std::to_string(country), StoredText::JoinQuestProgress(grid));
}

bool PlayerData::GetQestTargetIsReached(int32_t country, int32_t location, int32_t target) const {
  auto grid = QuestGrid(country);
  if (location < 0 || location >= static_cast<int>(grid.size())) return false;
  if (target < 0 || target >= static_cast<int>(grid[location].size())) return false;
  return grid[location][target];
}

// A location outside the grid is not reached, while an existing one without targets is, as it has
// no flag left to fail.
bool PlayerData::GetQestTargetsInLocationIsReached(int32_t country, int32_t location) const {
  auto grid = QuestGrid(country);
  if (location < 0 || location >= static_cast<int>(grid.size())) return false;
  for (bool reached : grid[location])
    if (!reached) return false;
  return true;
}

// Gives the first open target in list order: flags true, false, false yield 1. A result of -1 can
// mean that no location was given, that it is outside the grid, or that all its targets are
// reached.
int32_t PlayerData::GetIdQestTargetLocationIsNotReached(int32_t country, int32_t location) const {
  if (location == -1) return -1;
  auto grid = QuestGrid(country);
  if (location < 0 || location >= static_cast<int>(grid.size())) return -1;
  for (size_t t = 0; t < grid[location].size(); ++t)
    if (!grid[location][t]) return static_cast<int32_t>(t);
  return -1;
}

// Builds the fish name followed by one line per condition in use; -1 switches a condition off. On
// the scene a condition already met is left out, and the count and total weight show what remains:
// a target of 5 with 2 caught shows 3 there and 5 elsewhere.
std::string PlayerData::QuestTargetText(const QuestsTargets& t, bool onScene, int32_t fishCaught, float totalWeight,
                                        float heaviestFish) const {
  std::string out;
  if (t.FishIdTarget < 0 || !catalog_ || t.FishIdTarget >= static_cast<int>(catalog_->game_fish.size()))
    out = TextLookup::GetText("ANY_TYPE_FISH_TARGET");
  else
    out = TextLookup::GetText(catalog_->game_fish[t.FishIdTarget].Language_key_name);
  auto line = [&](const char* key, const std::string& value) {
    out += "\n" + TextLookup::GetText(key) + "<color=yellow>" + value + "</color>";
  };
  if (t.FishTotalTarget != -1 && !(onScene && fishCaught >= t.FishTotalTarget))
    line("FISH_AMOUNT_TARGET", std::to_string(onScene ? t.FishTotalTarget - fishCaught : t.FishTotalTarget));
  if (t.FishTotalWeightTarget != -1 && !(onScene && totalWeight >= t.FishTotalWeightTarget))
    line("FISH_TOTAL_WEIGHT_TARGET",
         ConvertWeight(onScene ? t.FishTotalWeightTarget - totalWeight : t.FishTotalWeightTarget, weight_unit));
  // Shown in full even on the scene, because one single fish has to reach this weight and lighter
  // catches do not add up towards it.
  if (t.FishWeightTarget != -1 && !(onScene && heaviestFish >= t.FishWeightTarget))
    line("FISH_WEIGHT_TARGET", ConvertWeight(t.FishWeightTarget, weight_unit));
  return out;
}

std::string PlayerData::TranslateQuestTarget(int32_t country, int32_t location, int32_t target) const {
  const QuestsTargets* t = catalog_ ? catalog_->FindTarget(country, location, target) : nullptr;
  // The zeros have no effect, since progress is looked at only when onScene is true. A target the
  // catalog does not have gives an empty text.
  return t ? QuestTargetText(*t, false, 0, 0, 0) : std::string();
}

std::string PlayerData::TranslateQuestTargetOnScene(int32_t country, int32_t location, int32_t target,
                                                    int32_t fishCaught, float totalWeight, float heaviestFish) const {
  const QuestsTargets* t = catalog_ ? catalog_->FindTarget(country, location, target) : nullptr;
  return t ? QuestTargetText(*t, true, fishCaught, totalWeight, heaviestFish) : std::string();
}
