// Stored texts and the profile load. The first byte chooses: one of the text readers on the
// rest of the input (each must give a result that writes back to a text it reads again the
// same), a whole store made from the input's lines, loaded as a start of the game does, or
// the rest as an exported save file, imported and loaded.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/content_loader.h"
#include "core/player_data.h"
#include "core/pref_keys.h"
#include "core/save_file.h"
#include "fuzz/fuzz_input.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace {

const Catalog& ShippedCatalog() {
  static Catalog* catalog = [] {
    Debug::SetEnabled(false);
    auto* c = new Catalog;
    std::vector<ContentFault> faults;
    ContentLoader::Load(FISHING_CONTENT_DIR, *c, faults);
    return c;
  }();
  return *catalog;
}

const std::vector<std::string>& ProfileKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {
        PrefKey::PlayerId,    PrefKey::Name,         PrefKey::Country,      PrefKey::Coins,       PrefKey::Level,
        PrefKey::Awards,      PrefKey::TotalFish,    PrefKey::TotalFishWeight, PrefKey::Tutorial, PrefKey::GameOld,
        PrefKey::LastDayGame, PrefKey::Share,        PrefKey::Rate,         PrefKey::Banned,      PrefKey::Graphics,
        PrefKey::Sound,       PrefKey::WeightUnit,   PrefKey::Vibration,    PrefKey::JoystickSide, PrefKey::AvatarUrl,
        PrefKey::Baits,       PrefKey::Reels,        PrefKey::Hooks,        PrefKey::Lines,       PrefKey::Rods,
        PrefKey::Floats,      PrefKey::Boats,        PrefKey::Sonars,       PrefKey::Groundbaits, PrefKey::Net,
        PrefKey::NetFishes,   PrefKey::Catapult,     PrefKey::Licence,      PrefKey::CurrentRod,  PrefKey::CurrentReel,
        PrefKey::CurrentLine, PrefKey::CurrentFloat, PrefKey::CurrentHook,  PrefKey::CurrentBait, PrefKey::IsChangeName};
    for (int i = 0; i < 6; ++i) k.push_back(PrefKey::CountryPrefix + std::to_string(i));
    return k;
  }();
  return keys;
}

void TextReaders(int which, const std::string& text, const Catalog& c) {
  const int species = static_cast<int>(c.game_fish.size());
  switch (which) {
    case 0: {
      int32_t v = 0;
      if (StoredText::ParseInt(text, v)) FUZZ_CHECK(StoredText::ParseInt(std::to_string(v), v));
      float w = 0;
      if (StoredText::ParseWeight(text, w)) {
        FUZZ_CHECK(std::isfinite(w) && w >= 0);
        float back = -1;
        FUZZ_CHECK(StoredText::ParseWeight(StoredText::FormatWeight(w), back) && back == w);
      }
      break;
    }
    case 1: {
      auto parsed = StoredText::ParseCounted(text, static_cast<int>(c.game_baits.size()));
      FUZZ_CHECK(StoredText::ParseCounted(StoredText::JoinCounted(parsed), static_cast<int>(c.game_baits.size())) == parsed);
      StoredText::ParseCounted(text, -1);
      break;
    }
    case 2: {
      auto parsed = StoredText::ParseKeepnet(text, species);
      FUZZ_CHECK(StoredText::ParseKeepnet(StoredText::JoinKeepnet(parsed), species) == parsed);
      break;
    }
    case 3: {
      auto parsed = StoredText::ParseLicences(text);
      FUZZ_CHECK(StoredText::ParseLicences(StoredText::JoinLicences(parsed)) == parsed);
      break;
    }
    default: {
      auto parsed = StoredText::ParseQuestProgress(text);
      FUZZ_CHECK(StoredText::ParseQuestProgress(StoredText::JoinQuestProgress(parsed)) == parsed);
      break;
    }
  }
}

void Today(Engine& engine) {
  LocalDateTime today;
  today.year = 2026;
  today.month = 12;
  today.day = 1;
  today.hour = 12;
  engine.device().SetClock([today] { return today; });
}

// An imported save is loaded like any store, and what the store then holds exports to a
// file that reads back.
void SaveImport(const std::string& text, const Catalog& c) {
  Engine engine;
  Today(engine);
  if (SaveFile::Import(engine.prefs(), text) != SaveFile::Refusal::None) return;
  PlayerData player;
  player.Bind(&engine, &c);
  player.GetDataFromPrefs();
  std::map<std::string, PrefStore::Value> again;
  FUZZ_CHECK(SaveFile::Parse(SaveFile::Export(engine.prefs()), again) == SaveFile::Refusal::None);
}

// Each line: a key (one byte), a kind (one byte: int, float, text) and the value.
void ProfileLoad(FuzzInput& in, const Catalog& c) {
  Engine engine;
  Today(engine);
  PrefStore& store = engine.prefs();
  const auto& keys = ProfileKeys();
  while (!in.empty()) {
    const std::string& key = keys[in.Choice(keys.size())];
    switch (in.Choice(3)) {
      case 0: {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | in.Byte();
        int32_t v = static_cast<int32_t>(bits);
        store.SetInt(key, v);
        break;
      }
      case 1: store.SetFloat(key, in.RawFloat()); break;
      default: store.SetString(key, in.Line()); break;
    }
  }
  PlayerData player;
  player.Bind(&engine, &c);
  player.GetDataFromPrefs();
  // What was loaded can be loaded again.
  player.GetDataFromPrefs();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Catalog& c = ShippedCatalog();
  FuzzInput in(data, size);
  const size_t which = in.Choice(7);
  if (which < 5)
    TextReaders(static_cast<int>(which), in.Rest(), c);
  else if (which == 5)
    ProfileLoad(in, c);
  else
    SaveImport(in.Rest(), c);
  return 0;
}
