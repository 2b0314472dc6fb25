// A small catalog built in code and a profile bound to a fresh engine with a memory store,
// so each test states the content it relies on.
#pragma once

#include <functional>

#include "core/catalog.h"
#include "core/player_data.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/prefs.h"

inline Catalog SmallCatalog() {
  Catalog c;
  for (int i = 0; i < 6; ++i) {
    GameFish f;
    f.Name = "Fish " + std::to_string(i);
    f.Weight = Vec2(0.1f, 5.0f + i);
    f.Language_key_name = "FISH_" + std::to_string(i) + "_NAME";
    f.Language_key_desc = "FISH_" + std::to_string(i) + "_DESC";
    c.game_fish.push_back(f);
  }
  c.game_rods.resize(8);
  c.game_reels.resize(8);
  c.game_lines.resize(8);
  c.game_floats.resize(8);
  c.game_hooks.resize(8);
  c.game_baits.resize(30);
  c.game_boats.resize(4);
  c.game_sonars.resize(3);
  c.game_groundbaits.resize(5);
  c.game_nets.resize(4);
  const float volumes[] = {10, 25, 5, 100};
  for (int i = 0; i < 4; ++i) c.game_nets[i].Volume = volumes[i];
  c.game_catapult.resize(3);
  for (int country = 0; country < 6; ++country) {
    GameQuest q;
    q.CountryName = "Country " + std::to_string(country);
    for (int l = 0; l < 2; ++l) {
      QuestsLocation loc;
      loc.locationID = country * 2 + l;
      loc.Targets.resize(6);
      for (auto& t : loc.Targets) t.FishTotalTarget = 3;
      q.questLocations.push_back(loc);
    }
    c.game_quest.push_back(q);
  }
  for (int i = 0; i < 12; ++i) c.LicencesPrize.push_back(i == 0 ? 0 : 100 * i);
  return c;
}

struct ProfileFixture {
  Engine engine;
  Catalog catalog = SmallCatalog();
  PlayerData player;
  LocalDateTime today;

  ProfileFixture() {
    today.year = 2025;
    today.month = 3;
    today.day = 10;
    today.hour = 12;
    engine.device().SetClock([this] { return today; });
    player.Bind(&engine, &catalog);
  }
  PrefStore& store() { return engine.prefs(); }
  // The profile as a new start would see it.
  void Load() { player.GetDataFromPrefs(); }
};
