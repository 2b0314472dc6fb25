// Groundbait in a real location: the zones' lives and merging, the throw by hand or by
// catapult with its release times, and the zone drawing its species to the hook.
#include <gtest/gtest.h>

#include <map>

#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/groundbait_zone.h"
#include "fishing/groundbaits_controller.h"
#include "world_fixture.h"

namespace {

using world_test::World;

GroundbaitZone* Zone(World& w, Vec3 at, int fish, float life, float factor = 1.1f) {
  GameObject* go = w.engine->Instantiate("GroundbaitZone", nullptr, at, Quat::identity());
  auto* z = go->GetComponent<GroundbaitZone>();
  z->idFish = fish;
  z->groundbaitTimeLife = life;
  z->weightFactor = factor;
  return z;
}

std::vector<GroundbaitZone*> Zones(World& w) { return w.engine->FindObjectsOfType<GroundbaitZone>(); }

Vec3 WaterAhead(World& w, float metres) {
  Vec3 p = w.o.angler->transform.position() + w.o.angler->transform.forward() * metres;
  p.y = w.o.water->transform.position().y;
  return p;
}

TEST(Groundbait, ZonesLiveTheirTimeAndMergeWithTheSameGroundbait) {
  World w;
  w.Frame(2);
  Vec3 at = WaterAhead(w, 15);
  Zone(w, at, 0, 60);
  w.Frame();
  ASSERT_EQ(Zones(w).size(), 1u);
  EXPECT_FLOAT_EQ(Zones(w)[0]->Radius, 3.0f);
  // Same groundbait 1 m away inside radius 3: one zone with both lives.
  Zone(w, at + Vec3(1, 0, 0), 0, 60);
  w.Frame(2);
  ASSERT_EQ(Zones(w).size(), 1u);
  EXPECT_NEAR(Zones(w)[0]->groundbaitTimeLife, 120, 0.2f);
  // Another groundbait at the same spot keeps its own zone.
  Zone(w, at, 3, 30);
  w.Frame(2);
  EXPECT_EQ(Zones(w).size(), 2u);
  // The merged zone lasts its 60 s and the merged 60 s, the other its 30 s.
  w.Seconds(29.5f);
  EXPECT_EQ(Zones(w).size(), 2u);
  w.Seconds(1.0f);
  EXPECT_EQ(Zones(w).size(), 1u);
  w.Seconds(89.0f);
  EXPECT_EQ(Zones(w).size(), 1u);
  w.Seconds(1.0f);
  EXPECT_EQ(Zones(w).size(), 0u);
}

TEST(Groundbait, NearTargetsGoByHandFarOnesByTheCatapult) {
  struct Case {
    float metres;
    int catapult;  // owned; -1 none
    int expected;  // catapult used; -1 by hand
    float delay;
  } cases[] = {{11.9f, 0, -1, 4.05f}, {12.0f, 0, 0, 1.72f}, {20.0f, -1, -1, 4.05f}, {20.0f, 2, 2, 1.72f}};
  for (const Case& c : cases) {
    World w;
    w.Frame(2);
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm->PlayerData_.AddSubItem(1, "Groundbait", 2));
    auto* gb = w.engine->FindObjectOfType<GroundbaitsController>();
    ASSERT_NE(gb, nullptr);
    auto* eq = w.engine->FindObjectOfType<ActiveEqupment>();
    eq->currentCatapultId = c.catapult;
    Vec3 target = gb->transform().position() + w.o.angler->transform.forward() * c.metres;
    target.y = w.o.water->transform.position().y;
    gb->lastCurrsorPosition = target;
    gb->currentGroundbaitCurrsor = w.engine->Instantiate("GroundbaitCurrsor", nullptr, target, Quat::identity());
    gb->GroundbaitThrow(1);
    EXPECT_EQ(gb->catapultID, c.expected) << c.metres << " m";
    EXPECT_EQ(gm->PlayerData_.OwnedCount("Groundbait", 1), 1) << "one ball used";
    EXPECT_TRUE(gb->fhrowType[static_cast<size_t>(c.expected + 1)]->activeSelf());
    // A second drop while the first is in the air throws nothing.
    gb->GroundbaitThrow(1);
    EXPECT_EQ(gm->PlayerData_.OwnedCount("Groundbait", 1), 1);
    w.Seconds(c.delay - 0.1f);
    EXPECT_FALSE(gb->isFlyGroundbait) << c.metres << " released early";
    w.Seconds(0.2f);
    EXPECT_TRUE(gb->isFlyGroundbait) << c.metres << " not released";
    w.Seconds(4);
    EXPECT_FALSE(gb->isFlyGroundbait);
    ASSERT_EQ(Zones(w).size(), 1u);
    EXPECT_LT(Vec3::Distance(Zones(w)[0]->transform().position(), target), 1e-3f);
    EXPECT_EQ(Zones(w)[0]->idFish, gm->game_groundbaits[1].fishIdGroundbaits);
    EXPECT_FALSE(gb->fhrowType[static_cast<size_t>(c.expected + 1)]->activeSelf());
    // The angler faces the target after the throw.
    Vec3 f = w.o.angler->transform.forward();
    Vec3 to = target - w.o.angler->transform.position();
    to.y = f.y = 0;
    EXPECT_GT(Vec3::Dot(f.normalized(), to.normalized()), 0.99f);
  }
}

TEST(Groundbait, ADropWithoutACursorOrWithoutStockThrowsNothing) {
  World w;
  w.Frame(2);
  GameManager* gm = GameManager::Instance();
  auto* gb = w.engine->FindObjectOfType<GroundbaitsController>();
  ASSERT_TRUE(gm->PlayerData_.AddSubItem(0, "Groundbait", 1));
  gb->GroundbaitThrow(0);  // no cursor: no water was aimed at
  EXPECT_EQ(gm->PlayerData_.OwnedCount("Groundbait", 0), 1);
  gb->currentGroundbaitCurrsor = w.engine->Instantiate("GroundbaitCurrsor", nullptr, WaterAhead(w, 8), Quat::identity());
  gb->GroundbaitThrow(2);  // not owned
  EXPECT_FALSE(gb->throwing());
  w.Seconds(6);
  EXPECT_TRUE(Zones(w).empty());
}

// Share of rolls choosing each species, and their mean weight, with the hook at the point.
struct Rolls {
  std::map<int, int> count;
  std::map<int, float> weight;
};
Rolls Roll(World& w, int n) {
  Rolls r;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(w.o.levelManager->RandomFish());
    const auto& t = w.o.levelManager->fishTake;
    r.count[t.fishID]++;
    r.weight[t.fishID] += t.weight;
  }
  for (auto& [id, total] : r.weight) total /= static_cast<float>(r.count[id]);
  return r;
}

TEST(Groundbait, AZoneUnderTheHookDrawsItsSpeciesHeavier) {
  World w;
  w.Frame(2);
  Vec3 hook = w.o.lureHolder->transform.position();
  const int n = 600;
  Rolls plain = Roll(w, n);
  // Species 0 lives in this pond: with its groundbait under the hook it comes at least half
  // the time, and heavier by the zone's factor.
  GroundbaitZone* z = Zone(w, hook, 0, 300, 1.5f);
  w.Frame();
  Rolls baited = Roll(w, n);
  EXPECT_LT(plain.count[0], n / 4);
  EXPECT_GT(baited.count[0], n / 2);
  EXPECT_NEAR(baited.weight[0] / plain.weight[0], 1.5f, 0.2f);
  // A zone away from the hook, or of a fish the pond does not hold, changes nothing.
  z->transform().SetPosition(hook + Vec3(5, 0, 0));
  Rolls away = Roll(w, n);
  EXPECT_LT(away.count[0], n / 4);
  z->transform().SetPosition(hook);
  z->idFish = 13;
  Rolls foreign = Roll(w, n);
  EXPECT_EQ(foreign.count.count(13), 0u);
  EXPECT_LT(foreign.count[0], n / 4);
}

}  // namespace
