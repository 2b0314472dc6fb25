// The capsule character mover on slopes and against obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "physics_test_scene.h"
#include "platform/character_controller.h"

using namespace physics_test;

namespace {

// Walks a capsule character over small terrains and checks where it ends up and what it touches.
// Each step is one SimpleMove followed by one 0.02 s frame, so 3 m/s covers 0.06 m a step.
// MakeAngler gives the tests the same capsule, GapToSlope measures how closely it follows a slope,
// and HitLog keeps the contacts reported to its object, folding a run of equal ones into a single
// entry.
struct HitLog : Behaviour {
  std::vector<std::string> names;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    std::string s = hit.gameObject()->name + "/" + hit.gameObject()->tag;
    if (names.empty() || names.back() != s) names.push_back(s);
  }
};

// The position is the capsule's centre. With a height of 1.8 it rests at y = 0.9 on flat ground at
// 0, so callers start it slightly higher.
CharacterController* MakeAngler(Engine& engine, Vec3 at) {
  GameObject* go = engine.CreateGameObject("Angler");
  go->transform.localPosition = at;
  auto* cc = go->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  return cc;
}

// Gap between the capsule's lower sphere and an inclined plane of the given slope (along +X).
float GapToSlope(const CharacterController* cc, float slopeDeg) {
  Vec3 p = cc->transform().position();
  // The lower sphere's centre lies 0.9 - 0.4 = 0.5 below the capsule's centre.
  float lowCentreY = p.y - (cc->height * 0.5f - cc->radius);
  float planeY = p.x * std::tan(slopeDeg * Mathf::Deg2Rad);
  // The cosine turns the vertical clearance into the distance square to the plane. On flat ground
  // at rest this is 0.4 - 0 - 0.4 = 0; a negative result means the capsule has sunk in.
  return (lowCentreY - planeY) * std::cos(slopeDeg * Mathf::Deg2Rad) - cc->radius;
}

TEST(CharacterMover, WalksUpAndDownSlopesStayingOnTheGround) {
  for (float slope : {0.0f, 15.0f, 30.0f}) {
    Engine engine;
    const float k = std::tan(slope * Mathf::Deg2Rad);
    MakeTerrain(engine, [k](float x, float) { return x * k; }, 60.0f, {0, 0, 0}, 61);
    CharacterController* cc = MakeAngler(engine, {10, 10 * k + 1.0f, 30});
    for (int i = 0; i < 20; ++i) {  // settle onto the ground
      // A zero speed still lets the character drop onto the ground.
      cc->SimpleMove({});
      engine.Frame(0.02f);
    }
    ASSERT_TRUE(cc->isGrounded()) << slope;
    auto walk = [&](float dir, int frames) {
      for (int i = 0; i < frames; ++i) {
        cc->SimpleMove({dir * 3.0f, 0, 0});
        engine.Frame(0.02f);
        // Checked on every frame, so a hop of a single frame fails.
        EXPECT_TRUE(cc->isGrounded()) << "slope " << slope << " frame " << i;
        EXPECT_NEAR(GapToSlope(cc, slope), 0.0f, 0.03f) << "slope " << slope << " frame " << i;
      }
    };
    walk(1, 150);  // 9 m uphill
    // 150 steps of 0.06 m from x = 10. The same 19 is expected on each slope, so climbing must not
    // shorten the horizontal distance.
    EXPECT_NEAR(cc->transform().position().x, 19.0f, 0.4f) << slope;
    EXPECT_NEAR(cc->velocity().x, 3.0f * (slope > 0 ? 1.0f : 1.0f), 0.3f);
    walk(-1, 150);  // and back down, without hopping off the slope
    EXPECT_NEAR(cc->transform().position().x, 10.0f, 0.6f) << slope;
  }
}

TEST(CharacterMover, TooSteepGroundBlocksTheWay) {
  Engine engine;
  // Flat for x < 20, then a 60 degree wall of ground.
  MakeTerrain(engine, [](float x, float) { return x < 20 ? 0.0f : (x - 20) * std::tan(60 * Mathf::Deg2Rad); },
              40.0f, {0, 0, 0}, 41);
  CharacterController* cc = MakeAngler(engine, {15, 1.0f, 20});
  // Unblocked, 200 steps would carry it 12 m, to x = 27 and far up the wall.
  for (int i = 0; i < 200; ++i) {
    cc->SimpleMove({3, 0, 0});
    engine.Frame(0.02f);
  }
  EXPECT_LT(cc->transform().position().x, 20.5f);
  EXPECT_LT(cc->transform().position().y, 1.6f);
}

TEST(CharacterMover, ReportsTerrainAndTheWaterItWalksInto) {
  Engine engine;
  MakeTerrain(engine, [](float, float) { return 0.0f; }, 40.0f, {0, 0, 0}, 41);
  // The shore's water edge: a solid box tagged "Water"; a trigger beside it must not block.
  BoxCollider* water = MakeBox(engine, "Lake", {25, 0.5f, 20}, {10, 1, 20});
  water->gameObject()->tag = "Water";
  // Spans x from 17.5 to 18.5, right across the path to the water.
  MakeBox(engine, "Zone", {18, 1, 20}, {1, 2, 20}, true);
  CharacterController* cc = MakeAngler(engine, {10, 0.95f, 20});
  auto* log = cc->gameObject()->AddComponent<HitLog>();
  // The water is reached after about 160 steps; the rest keep pushing against it.
  for (int i = 0; i < 250; ++i) {
    cc->SimpleMove({3, 0, 0});
    engine.Frame(0.02f);
  }
  ASSERT_GE(log->names.size(), 2u);
  EXPECT_EQ(log->names[0], "Terrain/Terain");
  EXPECT_NE(std::find(log->names.begin(), log->names.end(), "Lake/Water"), log->names.end());
  // Blocked at the water's face (x = 20) by its radius, not walked through or onto it.
  EXPECT_NEAR(cc->transform().position().x, 20.0f - 0.4f, 0.05f);
  // Still at resting height, so it has not climbed the box, whose top is at y = 1.
  EXPECT_NEAR(cc->transform().position().y, 0.9f, 0.05f);
  // A bit test, because other contact flags may be set at the same time.
  EXPECT_TRUE(cc->collisionFlags() & CollisionSides);

  // Disabled, it does not move.
  cc->SetEnabled(false);
  Vec3 before = cc->transform().position();
  EXPECT_EQ(cc->Move({-5, 0, 0}), CollisionNone);
  EXPECT_EQ(cc->transform().position(), before);
}

TEST(CharacterMover, TriggersSeeTheMoverAndRaysHitIt) {
  Engine engine;
  struct ZoneLog : Behaviour {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
  };
  MakeTerrain(engine, [](float, float) { return 0.0f; }, 40.0f, {0, 0, 0}, 41);
  BoxCollider* zone = MakeBox(engine, "Zone", {18, 1, 20}, {1, 2, 4}, true);
  auto* zl = zone->gameObject()->AddComponent<ZoneLog>();
  CharacterController* cc = MakeAngler(engine, {10, 0.95f, 20});
  // 12 m takes it from x = 10 to about 22, clear of the zone's far side at 18.5. It overlaps the
  // zone for some 30 frames, yet must enter and leave just once.
  for (int i = 0; i < 200; ++i) {
    cc->SimpleMove({3, 0, 0});
    engine.Frame(0.02f);
  }
  EXPECT_EQ(zl->enters, 1);
  EXPECT_EQ(zl->exits, 1);
  RaycastHit hit;
  Vec3 p = cc->transform().position();
  // The ray starts near x = 17, before the zone, so triggers have to be ignored or the zone would
  // be hit ahead of the character.
  ASSERT_TRUE(engine.System<PhysicsWorld>().Raycast(p + Vec3{-5, 0, 0}, Vec3::right(), hit, 10.0f,
                                                    Physics::AllLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider, cc);
}

}  // namespace
