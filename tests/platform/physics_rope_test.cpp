// The fishing line: length at rest, regeneration and the speed of its first link.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_scene.h"
#include "platform/line_rope.h"

using namespace physics_test;

namespace {

struct RopeScene {
  Engine engine;
  GameObject* rod = nullptr;
  GameObject* flt = nullptr;
  GameObject* hook = nullptr;
  LineRope* rope = nullptr;

  RopeScene(float floatMass, float length = 5.0f, int links1 = 20, int links2 = 1) {
    engine.BeginBuild();
    rod = engine.CreateGameObject("LinePoint");
    rod->transform.localPosition = {0, 10, 0};
    flt = engine.CreateGameObject("FloatPoint");
    flt->transform.localPosition = {2, 9, 1};  // starts slack and off to the side
    flt->AddComponent<BoxCollider>()->isTrigger = true;
    auto* fb = flt->AddComponent<Rigidbody>();
    fb->mass = floatMass;
    fb->drag = 1.0f;  // so the swing from the side dies down
    hook = engine.CreateGameObject("Hook");
    hook->transform.localPosition = {2, 8.6f, 1};
    auto* hb = hook->AddComponent<Rigidbody>();
    hb->mass = floatMass * 0.2f;
    hb->drag = 1.0f;
    rope = engine.CreateGameObject("Line")->AddComponent<LineRope>();
    rope->startObject = rod;
    rope->floatPoint = flt;
    rope->endObject = hook;
    rope->section1Length = length;
    rope->section1Links = links1;
    rope->section2Links = links2;
    engine.EndBuild();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(0.02f);
  }
};

TEST(LineRopeTest, HangingLineKeepsItsLengthWhateverTheEndWeighs) {
  // Links weigh 2 g each; the float from 10 g to 5 kg.
  for (float mass : {0.01f, 0.1f, 1.0f, 5.0f}) {
    RopeScene s(mass);
    // While it swings down from the side the line never stretches either.
    float longest = 0;
    for (int i = 0; i < 800; ++i) {
      s.engine.Frame(0.02f);
      longest = std::max(longest, Vec3::Distance(s.rod->transform.position(), s.flt->transform.position()));
    }
    EXPECT_LT(longest, 5.1f) << mass;
    const float len = s.rope->CurrentSection1Length();
    const float reach = Vec3::Distance(s.rod->transform.position(), s.flt->transform.position());
    EXPECT_NEAR(len, 5.0f, 0.1f) << mass;
    EXPECT_NEAR(reach, 5.0f, 0.1f) << mass;
    // It hangs straight below the rod, at rest.
    Vec3 f = s.flt->transform.position();
    EXPECT_NEAR(f.x, 0, 0.1f) << mass;
    EXPECT_NEAR(f.y, 5, 0.1f) << mass;
    EXPECT_LT(s.flt->GetComponent<Rigidbody>()->velocity.magnitude(), 0.1f) << mass;
    EXPECT_LT(s.rope->FirstLinkSpeed(), 0.5f) << mass;
    // The hook holder hangs from the float on section 2.
    EXPECT_LT(s.hook->transform.position().y, f.y);
    EXPECT_EQ(s.rope->points().front(), s.rod->transform.position());
    EXPECT_EQ(s.rope->points()[static_cast<size_t>(s.rope->section1PointCount() - 1)], f);
  }
}

TEST(LineRopeTest, EndsFollowTheirObjects) {
  RopeScene s(0.1f);
  s.flt->GetComponent<Rigidbody>()->isKinematic = true;  // a float in flight is carried
  s.Run(10);
  for (int i = 0; i < 50; ++i) {
    s.rod->transform.localPosition.x += 0.02f;
    s.flt->transform.localPosition = {3, 8, 0.05f * i};
    s.engine.Frame(0.02f);
  }
  EXPECT_EQ(s.rope->points().front(), s.rod->transform.position());
  EXPECT_EQ(s.rope->points()[static_cast<size_t>(s.rope->section1PointCount() - 1)], s.flt->transform.position());
  EXPECT_EQ(s.flt->transform.position(), Vec3(3, 8, 0.05f * 49));  // the line does not move it
}

TEST(LineRopeTest, RegenerateTakesEffectAtOnce) {
  RopeScene s(0.1f);
  s.Run(50);
  ASSERT_EQ(s.rope->section1LinkCount(), 20);
  ASSERT_EQ(s.rope->pointCount(), 22);
  s.rope->section1Links = 8;
  s.rope->section2Links = 3;
  s.rope->section1Length = 2.5f;
  s.rope->Regenerate();
  EXPECT_EQ(s.rope->section1LinkCount(), 8);
  EXPECT_EQ(s.rope->section2LinkCount(), 3);
  EXPECT_EQ(s.rope->pointCount(), 12);
  EXPECT_EQ(s.rope->points().front(), s.rod->transform.position());
  EXPECT_EQ(s.rope->points()[8], s.flt->transform.position());
  EXPECT_EQ(s.rope->points().back(), s.hook->transform.position());
  EXPECT_EQ(s.rope->FirstLinkSpeed(), 0.0f);  // rebuilt at rest
  s.Run(300);
  EXPECT_NEAR(Vec3::Distance(s.rod->transform.position(), s.flt->transform.position()), 2.5f, 0.05f);
}

TEST(LineRopeTest, JerkedStartGivesAFastFirstLink) {
  RopeScene s(0.1f);
  s.Run(300);
  EXPECT_LT(s.rope->FirstLinkSpeed(), 0.5f);
  s.rod->transform.localPosition += Vec3{1.5f, 0, 0};  // 75 m/s for one step
  s.engine.Frame(0.02f);
  EXPECT_GT(s.rope->FirstLinkSpeed(), 30.0f);
  // Calm again after a while.
  s.Run(300);
  EXPECT_LT(s.rope->FirstLinkSpeed(), 1.0f);
}

TEST(LineRopeTest, LinksLieOnTheGroundInsteadOfSinking) {
  RopeScene s(0.1f, 8.0f);
  s.flt->AddComponent<SphereCollider>()->radius = 0.05f;  // this float and hook rest on the ground
  s.hook->AddComponent<SphereCollider>()->radius = 0.02f;
  MakeTerrain(s.engine, [](float, float) { return 0.0f; }, 40.0f, {-20, 6, -20}, 41);
  s.Run(400);
  for (const Vec3& p : s.rope->points()) EXPECT_GE(p.y, 6.0f - 1e-3f);
}

}  // namespace
