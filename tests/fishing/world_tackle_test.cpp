// Float, snag trigger, lure depth, spinning bites and the angler animation driver, in a
// location built from its description.
#include "fishing/float_point_collision.h"
#include "fishing/float_script.h"
#include "fishing/lure.h"
#include "fishing/lure_camera.h"
#include "fishing/raciczki_script.h"
#include "platform/physics.h"
#include "world_fixture.h"

using world_test::World;

namespace {
// Holds the end of the line still at a point, as a landed cast does.
void HoldFloatAt(World& w, const Vec3& p) {
  w.o.floatPoint->GetComponent<Rigidbody>()->isKinematic = true;
  w.o.floatPoint->transform.SetPosition(p);
}
Vec3 Tip(World& w) { return w.o.fishing->lineRodAttach->transform.position(); }
}  // namespace

TEST(WorldTackle, FloatGrowsWithItsDistanceToTheCamera) {
  World w;
  w.Frame(2);
  auto* fs = w.engine->FindObjectOfType<FloatScript>();
  ASSERT_NE(fs, nullptr);
  Transform& cam = Camera::main()->transform();
  for (auto c : {std::pair<float, float>{0.5f, 1}, {3, 3}, {12, 5}}) {
    fs->transform().SetPosition(cam.position() + cam.forward() * c.first);
    fs->Update();
    EXPECT_NEAR(fs->transform().localScale.x, c.second, 1e-4f) << c.first;
    EXPECT_NEAR(fs->transform().localScale.z, c.second, 1e-4f) << c.first;
  }
  // Without a main camera the float keeps its size.
  Camera::main()->SetEnabled(false);
  fs->transform().SetPosition(cam.position() + cam.forward() * 0.5f);
  fs->Update();
  EXPECT_NEAR(fs->transform().localScale.x, 5, 1e-4f);
}

TEST(WorldTackle, BottomContactSnagsOnlyFarOutWhileFishing) {
  struct Case {
    float distance;
    FishingMode mode;
    const char* tag;
    bool snagged;
  } cases[] = {
      {9.9f, FishingMode::Fishing, "Terain", false},
      {10.0f, FishingMode::Fishing, "Terain", true},
      {14.0f, FishingMode::Fishing, "Terain", true},
      {14.0f, FishingMode::Idle, "Terain", false},
      {14.0f, FishingMode::Fishing, "Water", false},
  };
  for (const Case& c : cases) {
    World w;
    w.Frame(2);
    Vec3 tip = Tip(w);
    Vec3 out = w.o.angler->transform.forward();
    out.y = 0;
    HoldFloatAt(w, tip + out.normalized() * c.distance + Vec3(0, -1.5f, 0));
    w.o.fishing->Mode = c.mode;
    FishingScript::isZaczep = !c.snagged;  // a clear must clear, a snag must set
    Camera* floatCam = w.engine->FindWithTag("FloatCamera")->GetComponent<Camera>();
    Camera* lureCam = w.engine->FindWithTag("LureCamera")->GetComponent<Camera>();
    floatCam->SetEnabled(true);
    lureCam->SetEnabled(true);
    GameObject* bottom = w.engine->CreateGameObject("Bottom");
    bottom->tag = c.tag;
    auto* box = bottom->AddComponent<BoxCollider>();
    auto* fpc = w.o.floatPoint->GetComponent<FloatPointCollision>();
    fpc->OnTriggerEnter(*box);
    if (c.distance < 10) {
      // Near the rod nothing changes at all.
      EXPECT_EQ(FishingScript::isZaczep, !c.snagged) << c.distance;
      EXPECT_TRUE(floatCam->enabled());
      continue;
    }
    EXPECT_EQ(FishingScript::isZaczep, c.snagged) << c.distance << " " << c.tag;
    EXPECT_EQ(floatCam->enabled(), !c.snagged);
    EXPECT_EQ(lureCam->enabled(), !c.snagged);
  }
}

TEST(WorldTackle, LureRisesWhileWoundAndSinksAtRest) {
  World w;
  w.Frame(2);
  FishingScript* f = w.o.fishing;
  GameObject* lureGo = w.o.lureHolder->transform.Find("Lure")->gameObject();
  ASSERT_NE(lureGo, nullptr);
  lureGo->SetActive(true);
  Lure* lure = lureGo->GetComponent<Lure>();
  w.Frame(1);
  f->isFishingMode = true;
  const float dt = Time::deltaTime();
  struct Case {
    float tipAbove;
    float velocity;
    float start;
    float perSecond;  // expected change
  } cases[] = {
      {1, 1, -0.033f, 0},       // level with the rod tip less a metre: winding does nothing
      {3, 1, -0.033f, 0.04f},   // 2 x 0.1 x 0.2 per second
      {3, 1, 0.03f, 0.04f},     // ... and stops at the top
      {3, 0, 0.0f, -0.1f},      // resting: sinks at the sink rate
      {3, 0, -0.03f, -0.1f},    // ... down to the bottom of its travel
  };
  for (const Case& c : cases) {
    HoldFloatAt(w, Tip(w) - Vec3(0, c.tipAbove, 0) + w.o.angler->transform.forward() * 12.0f);
    lure->y_pos_dst = c.start;
    f->steeringWheel->velocity = c.velocity;
    for (int i = 0; i < 30; ++i) lure->Update();
    float expect = Mathf::Clamp(c.start + c.perSecond * dt * 30, -0.033f, 0.033f);
    EXPECT_NEAR(lure->y_pos_dst, expect, 1e-4f) << c.tipAbove << " " << c.velocity << " " << c.start;
    EXPECT_NEAR(lure->lureChild->transform.localPosition.y, lure->y_pos_dst, 1e-6f);
  }
  // The take band excludes both ends.
  f->steeringWheel->velocity = 0;
  lure->lureWeightGravityDown = 0;
  lure->lureTakeRegion = {-0.02f, 0.02f};
  for (auto c : {std::pair<float, bool>{-0.033f, false}, {0.0f, true}, {0.02f, false}, {-0.02f, false}, {0.019f, true}}) {
    lure->y_pos_dst = c.first;
    lure->Update();
    EXPECT_EQ(lure->isTakeRegion, c.second) << c.first;
    Image* frame = w.engine->FindObjectOfType<LureCamera>(true)->imgFrame.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->color == Color(0, 1, 0, 1), c.second);
  }
  // Out of fishing the lure goes back to the top.
  f->isFishingMode = false;
  lure->Update();
  EXPECT_FLOAT_EQ(lure->y_pos_dst, Lure::kTop);
  EXPECT_TRUE(lure->lureChild->transform.localPosition == lure->localPositionStart);
}

TEST(WorldTackle, SpinningBiteWaitsForTheLuresTakeRegion) {
  // The band sits deep; the lure starts at the top and sinks into it after about 0.53 s.
  for (float biteTime : {2.0f, 0.3f}) {
    World w;
    w.Frame(2);
    FishingScript* f = w.o.fishing;
    FishManager* fm = w.o.fishManager;
    GameObject* lureGo = w.o.lureHolder->transform.Find("Lure")->gameObject();
    lureGo->SetActive(true);
    Lure* lure = lureGo->GetComponent<Lure>();
    lure->lureTakeRegion = {-0.034f, -0.02f};
    w.Frame(1);
    f->Method = FishingMethod::Spinning;
    HoldFloatAt(w, Tip(w) + w.o.angler->transform.forward() * 12.0f - Vec3(0, 2, 0));
    f->Mode = FishingMode::Fishing;
    f->isFishingMode = true;
    lure->y_pos_dst = Lure::kTop;
    fm->next_take_time = 100;  // no new roll during the test
    fm->random_cast = 2;
    fm->time_to_cast = biteTime;
    float firstTake = -1;
    for (int i = 0; i < 90; ++i) {
      w.Frame(1);
      if (FishManager::isTake && firstTake < 0) firstTake = i * world_test::kFrame;
      if (firstTake < 0) {
        EXPECT_FALSE(lure->isTakeRegion && fm->time_to_cast > 0) << "in the band but silent at " << i;
      }
    }
    if (biteTime > 1) {
      EXPECT_GT(firstTake, 0.4f);
      EXPECT_LT(firstTake, 0.7f);
    } else {
      EXPECT_LT(firstTake, 0) << "a bite that ran out above the band stays silent";
    }
    EXPECT_FALSE(FishManager::isTake);
  }
}

TEST(WorldTackle, AnglerAnimationFollowsTheModeAndEndsTheCast) {
  struct Case {
    FishingMode mode;
    const char* param;
  } cases[] = {{FishingMode::Throwing, "isThrow"},
               {FishingMode::ThrowingLeft, "isSmallThrowLeft"},
               {FishingMode::ThrowingRight, "isSmallThrowRight"}};
  for (const Case& c : cases) {
    World w;
    w.Frame(2);
    auto* r = w.engine->FindObjectOfType<RaciczkiScript>();
    Animator* a = r->Animator_.get();
    EXPECT_TRUE(a->GetBool("isIdle"));
    w.o.fishing->Mode = c.mode;
    w.Seconds(0.9f);
    EXPECT_TRUE(a->GetBool(c.param)) << c.param;
    EXPECT_FALSE(a->GetBool("isIdle"));
    EXPECT_EQ(w.o.fishing->Mode, c.mode);
    w.Seconds(0.2f);
    EXPECT_EQ(w.o.fishing->Mode, FishingMode::Fishing) << c.param;
    w.Frame(1);
    EXPECT_FALSE(a->GetBool(c.param));
  }
  World w;
  w.Frame(2);
  Animator* a = w.engine->FindObjectOfType<RaciczkiScript>()->Animator_.get();
  w.o.fishing->Mode = FishingMode::FishViewHook;
  w.Frame(1);
  EXPECT_TRUE(a->GetBool("isLookOnFish"));
  EXPECT_FALSE(a->GetBool("isIdle"));
  w.o.fishing->Mode = FishingMode::Walking;
  w.Frame(1);
  EXPECT_TRUE(a->GetBool("isWalking"));
}

// While fishing the angler turns after the float out on the water, but not after one hanging
// beside the rod tip: the tip stands off to his side and turns with him, so following a float
// there turned him further round with every lure wound in, until he faced the bank.
TEST(WorldTackle, TheAnglerFollowsTheFloatOnTheWaterButNotBesideTheRodTip) {
  struct Case {
    float ahead, aside;  // metres from the rod tip, in the angler's frame at the start
    bool turns;
  } cases[] = {{1.2f, 1.2f, false}, {2.0f, -1.0f, false}, {12.0f, 6.0f, true}, {12.0f, -6.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead + c.aside);
    World w;
    w.Frame(2);
    FishingScript* f = w.o.fishing;
    Transform& angler = f->transform();
    const Vec3 fwd = angler.forward(), right = angler.right();
    const float yaw0 = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
    Vec3 at = Tip(w) + fwd * c.ahead + right * c.aside;
    at.y = f->WaterHeight();
    HoldFloatAt(w, at);
    f->virtual_rope_lenght = Vec3::Distance(at, Tip(w)) + 1;  // line enough: nothing draws it in
    f->Mode = FishingMode::Fishing;
    f->isFishingMode = true;
    w.Frame(60);
    ASSERT_TRUE(f->isFishingMode);
    const Vec3 now = angler.forward();
    const float turned = Mathf::DeltaAngle(yaw0, std::atan2(now.x, now.z) * Mathf::Rad2Deg);
    if (c.turns) {
      EXPECT_GT(std::fabs(turned), 10.0f);
      EXPECT_GT(turned * c.aside, 0);  // toward the float
    } else {
      EXPECT_LT(std::fabs(turned), 0.5f);
    }
  }
}
