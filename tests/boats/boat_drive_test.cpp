// Driving the boats on a real lake with the walking joystick: each kind's speed, turning and
// run-down, the angler on the seat and back at his fishing place, the shore that bumps the
// boat back and offers to go ashore, and fishing from the boat.
#include <gtest/gtest.h>

#include "art/angler_builder.h"
#include "boat_world.h"
#include "fishing/fishing_script.h"
#include "fishing/sonar_script.h"
#include "fishing/water_fx_wave.h"
#include "fishing/world_fingers.h"
#include "platform/character_controller.h"

namespace {

using boat_test::BoatWorld;

// Drives the four kinds of boat with the walking joystick and checks the boat, the angler and the
// fishing script together. A test builds its own BoatWorld, launches a boat by one of these ids,
// sets the stick with Hold or Let, and then has to run Frame or Seconds before anything can
// respond. Results are read from the boat's speed and swim flags, from the fishing script's blocks
// on casting and turning, and from positions in the scene. The later tests cover contact with
// shore and rocks, casting from the boat, the angler's pose and the rings on the water.
constexpr int kRowing = 0, kMotor = 1, kWheel = 2, kYacht = 3;

// What sets the kinds apart in the tests that run through all of them.
struct KindCase {
  int id;
  const char* name;
  bool speedAtOnce;  // rowing and motor move from the first frame of driving
  float runDown;     // units per second after the finger leaves
};

// From speed 1 the motor boat coasts longest, 1 / 0.7 = 1.43 s; rowing takes 1 s, wheel and yacht
// 0.5 s.
const KindCase kKinds[] = {
    {kRowing, "rowing", true, 1.0f}, {kMotor, "motor", true, 0.7f}, {kWheel, "wheel", false, 2.0f}, {kYacht, "yacht", false, 2.0f}};

TEST(BoatDrive, EachKindDrivesAlongItsBowAtThePushedSpeedAndNeverFaster) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    BoatWorld w;
    BoatBase* b = w.Launch(k.id, w.BoatPlace(), 0);
    ASSERT_NE(b, nullptr);
    // With a top speed of 1, current_speed reads directly as the share of the stick's push.
    b->max_speed = 1.0f;
    const Vec3 start = b->transform().position();
    const Vec3 bow = b->transform().forward();

    w.Hold({0, 1});
    // A single frame shows the difference between the kinds, as the angler is not yet on the seat.
    w.Frame();
    EXPECT_TRUE(b->isSwim);
    EXPECT_TRUE(w.o.fishing->isBlockRotation);
    if (k.speedAtOnce) {
      EXPECT_FLOAT_EQ(b->current_speed, 1.0f);
      EXPECT_TRUE(w.o.fishing->isBlockThrow) << "no casting from a moving boat";
    } else {
      EXPECT_FLOAT_EQ(b->current_speed, 0.0f) << "no throttle before the angler sits";
    }

    float fastest = 0;
    // 90 frames are 3 s at 30 frames per second, time enough for the angler to sit down and the
    // slower starters to reach full speed.
    for (int i = 0; i < 90; ++i) {
      w.Frame();
      fastest = std::max(fastest, std::fabs(b->current_speed));
    }
    EXPECT_TRUE(b->isSwimPositionReady);
    EXPECT_LT(Vec3::Distance(w.o.angler->transform.position(), b->DriveSeat()->transform.position()), 0.01f);
    EXPECT_LE(fastest, 1.0f + 1e-5f);
    EXPECT_FLOAT_EQ(b->current_speed, 1.0f);
    Vec3 moved = b->transform().position() - start;
    // About 3 units are possible at speed 1; half of that leaves room for the kinds that wait for
    // the angler.
    EXPECT_GT(Vec3::Dot(moved, bow), 1.5f);
    // Taking away the part along the bow leaves the sideways drift.
    EXPECT_LT((moved - bow * Vec3::Dot(moved, bow)).magnitude(), 0.05f) << "straight ahead";

    // Backwards.
    w.Hold({0, -1});
    w.Seconds(2);
    // Going backwards is a negative speed, which is why the peak above is taken from the absolute
    // value.
    EXPECT_FLOAT_EQ(b->current_speed, -1.0f);
  }
}

TEST(BoatDrive, TurningFollowsTheKind) {
  struct Case {
    int id;
    float y;
    bool turns;
  } cases[] = {
      {kRowing, 1, true}, {kRowing, -1, false},  // oars turn the boat only while it goes forward
      {kMotor, 1, true},  {kMotor, -1, true},   {kWheel, 1, true}, {kYacht, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "boat " << c.id << " y " << c.y);
    BoatWorld w;
    BoatBase* b = w.Launch(c.id, w.BoatPlace(), 0);
    b->max_speed = 1;
    b->max_turn_speed = 20;
    w.Hold({0, c.y});
    w.Seconds(1.5f);  // seated, under way
    // 0.6 and 0.8 make a vector of length 1, so the stick stays fully pushed while it leans to the
    // right.
    w.Hold({0.6f, c.y * 0.8f});
    w.Frame();
    // Reads the axis the joystick really reports, after a frame has passed, and bases the expected
    // turn on that instead of on the 0.6 that was asked for.
    const float x = w.stick->virtualAxes.x;
    const float before = BoatWorld::Heading(b);
    w.Seconds(2);
    float turned = BoatWorld::Turned(before, BoatWorld::Heading(b));
    // Turn rate times two seconds: an axis of 0.6 gives 0.6 x 20 x 2 = 24 degrees.
    if (c.turns) EXPECT_NEAR(turned, x * 20 * 2, 3.0f) << "positive x turns right";
    else EXPECT_NEAR(turned, 0, 0.01f);
  }
}

TEST(BoatDrive, MotorTurnsInPlaceWithTheStickSidewaysButOarsDoNot) {
  for (int id : {kMotor, kRowing}) {
    SCOPED_TRACE(id);
    BoatWorld w;
    BoatBase* b = w.Launch(id, w.BoatPlace(), 0);
    b->max_turn_speed = 30;
    w.Hold({0, 1});
    // The boat is brought under way first, so the sideways stick has a speed to cut.
    w.Seconds(1);
    w.Hold({1, 0});  // straight sideways: the helm is kept, the throttle is closed
    w.Frame();
    // Taken one frame after the throttle closed; from here on even coasting would fail the
    // distance check.
    const Vec3 at = b->transform().position();
    const float before = BoatWorld::Heading(b);
    w.Seconds(1);
    // Holding the stick sideways keeps the boat in its driving state at zero speed, unlike letting
    // go, which ends it once the boat has stopped.
    EXPECT_TRUE(b->isSwim);
    EXPECT_FLOAT_EQ(b->current_speed, 0.0f);
    EXPECT_LT(Vec3::Distance(at, b->transform().position()), 1e-4f);
    float turned = BoatWorld::Turned(before, BoatWorld::Heading(b));
    if (id == kMotor) EXPECT_NEAR(turned, 30, 2.0f);
    else EXPECT_NEAR(turned, 0, 0.01f);
  }
}

TEST(BoatDrive, HalfPushedStickKeepsThatSpeedAndLettingGoRunsTheBoatDown) {
  for (const KindCase& k : kKinds) {
    SCOPED_TRACE(k.name);
    BoatWorld w;
    BoatBase* b = w.Launch(k.id, w.BoatPlace(), 0);
    b->max_speed = 1;
    w.Hold({0, 1});
    // Long enough for the kinds that wait for the angler to reach top speed too.
    w.Seconds(2.5f);
    ASSERT_FLOAT_EQ(b->current_speed, 1.0f);
    // Wheel and yacht are left out, since the check expects the new speed after a single frame.
    if (k.speedAtOnce) {
      w.Hold({0, 0.3f});
      w.Frame();
      EXPECT_NEAR(b->current_speed, 0.3f, 1e-4f) << "a stick at 0.3 keeps driving at 0.3 of top speed";
      // Back to full speed, so that the run-down below starts from 1 for each kind.
      w.Hold({0, 1});
      w.Frame();
    }
    w.Let();
    const float seconds = 1.0f / k.runDown;
    // Looks 0.1 s before and 0.1 s after the expected stop. The motor boat still has 1 - 0.7 x
    // 1.33 = 0.07 at the first look and must be at zero by the second.
    w.Seconds(seconds - 0.1f);
    EXPECT_GT(b->current_speed, 0.0f) << "still coasting";
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(b->current_speed, 0.0f);
    EXPECT_FALSE(b->isSwim);
    EXPECT_FALSE(w.o.fishing->isBlockRotation);
    EXPECT_FALSE(w.o.fishing->isBlockThrow) << "a still boat lets the angler cast";
    // Back at his fishing place, no longer seated.
    w.Seconds(1);
    EXPECT_FALSE(b->isSwimPositionReady);
    EXPECT_LT(Vec3::Distance(w.o.angler->transform.position(), b->standPoint->transform.position()), 1e-3f);
  }
}

TEST(BoatDrive, NothingHappensWhileTheAnglerIsNotIdle) {
  BoatWorld w;
  BoatBase* b = w.Launch(kMotor, w.BoatPlace(), 0);
  const Vec3 at = b->transform().position();
  // Setting the mode is enough, without a cast: the boat must ignore the stick in any case.
  w.o.fishing->Mode = FishingMode::Fishing;
  w.Hold({0, 1});
  w.Seconds(1);
  EXPECT_FALSE(b->isSwim);
  EXPECT_FLOAT_EQ(b->current_speed, 0.0f);
  EXPECT_LT(Vec3::Distance(at, b->transform().position()), 1e-4f);
}

TEST(BoatDrive, MotorNoteAndYachtSpeedDisplay) {
  {
    BoatWorld w;
    BoatBase* b = w.Launch(kMotor, w.BoatPlace(), 0);
    b->max_speed = 1;
    w.Hold({0, 1});
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(b->audioSource->pitch, 1.0f);
    EXPECT_TRUE(b->audioSource->isPlaying());
    w.Hold({0, -1});
    w.Seconds(0.5f);
    // The engine note drops from 1.0 ahead to 0.7 astern.
    EXPECT_FLOAT_EQ(b->audioSource->pitch, 0.7f);
  }
  {
    BoatWorld w;
    // The cast is unchecked and relies on Launch giving this type for the yacht's id.
    auto* y = static_cast<Boat_type_two*>(w.Launch(kYacht, w.BoatPlace(), 0));
    ASSERT_TRUE(y->yacht);
    ASSERT_TRUE(y->yachtVelocityText);
    EXPECT_TRUE(y->yachtVelocityText->gameObject()->activeInHierarchy());
    y->max_speed = 2;
    w.Hold({0, 1});
    w.Seconds(4);
    EXPECT_FLOAT_EQ(y->current_speed, 2.0f);
    // The display shows three times the speed, with one decimal: 2 becomes 6.0.
    EXPECT_EQ(y->yachtVelocityText->text, "6.0 kt");
  }
}

TEST(BoatDrive, TakingTheHelmPutsTheSonarAway) {
  BoatWorld w;
  BoatBase* b = w.Launch(kRowing, w.BoatPlace(), 0);
  auto* sonar = w.eq->sonarHand->GetComponent<SonarScript>();
  sonar->TakeSonar(0);
  w.Frame();
  // Confirms that the sonar is out first; otherwise the final check would pass without the helm
  // having done anything.
  ASSERT_TRUE(w.eq->sonarHand->activeSelf());
  w.Hold({0, 1});
  w.Seconds(1);
  EXPECT_TRUE(b->isSwim);
  EXPECT_FALSE(w.eq->sonarHand->activeSelf());
}

// ------------------------------------------------------------------ the shore

TEST(BoatShore, TheShoreBumpsTheBoatBackAndOffersToGoAshore) {
  BoatWorld w;
  float distance = 0;
  const Vec3 place = w.BoatPlace();
  // Returns the heading to the shore and fills in distance, which the checks below use as well.
  const float heading = w.ShoreDirection(place, distance);
  // At speed 4, 80 units take 20 s, half of the 40 s that the loop allows.
  ASSERT_LT(distance, 80.0f);
  BoatBase* b = w.Launch(kMotor, place, heading);
  b->max_speed = 4;
  EXPECT_FALSE(w.eq->ExitFromBoatPanel->activeSelf()) << "no way ashore out on the water";

  w.Hold({0, 1});
  bool offered = false, bumped = false;
  // At most 30 x 40 = 1200 frames, ending with the first one that shows the offer.
  for (int i = 0; i < 30 * 40 && !offered; ++i) {
    w.Frame();
    offered = w.eq->ExitFromBoatPanel->activeSelf();
    // Remembered across frames, because the sound may have ended by the time the offer is up.
    bumped = bumped || b->bumpSource->isPlaying();
  }
  ASSERT_TRUE(offered);
  EXPECT_TRUE(bumped) << "the bump is heard";
  w.Let();
  w.Seconds(1);
  EXPECT_FLOAT_EQ(b->current_speed, 0.0f) << "the shore stops the boat";
  EXPECT_FALSE(b->isSwim);
  const Vec3 shore = w.o.fishing->colideBoatPointTerrain;
  // Compares on the ground plane only, so the height of the touched ground plays no part; 5 units
  // are allowed beyond the measured distance.
  EXPECT_LT(Vec3::Distance(Vec3(shore.x, 0, shore.z), Vec3(place.x, 0, place.z)), distance + 5);
  // Rules out a contact point that is merely the place of launch.
  EXPECT_GT(Vec3::Distance(Vec3(shore.x, 0, shore.z), Vec3(place.x, 0, place.z)), 1.0f);

  // The offer's button takes the angler ashore where the boat touched.
  world_test::Fingers hand(w);
  // The tap goes through the interface like a player's finger, so the panel has to be showing for
  // it to count.
  ASSERT_TRUE(hand.Tap("ExitBoatBtn"));
  w.Frame();
  EXPECT_FALSE(w.eq->currentBoat);
  EXPECT_FALSE(w.eq->ExitFromBoatPanel->activeSelf());
  // The controller is off while he is aboard and must be back on for him to walk.
  EXPECT_TRUE(w.o.angler->GetComponent<CharacterController>()->enabled());
  EXPECT_FALSE(w.o.fishing->isBlockRotation);
  EXPECT_LT(Vec3::Distance(w.o.angler->transform.position(), shore), 0.5f);
  // He stands there, on his feet again, and is not drawn back into the lake.
  w.Seconds(3);
  EXPECT_LT(Vec3::Distance(w.o.angler->transform.position(), shore), 1.0f);
  EXPECT_FALSE(w.o.fishing->isPlayerCollide);
}

TEST(BoatShore, OtherBottomObjectsStopTheBoatWithoutAWayAshoreAndTheOfferFadesOff) {
  BoatWorld w;
  const Vec3 place = w.BoatPlace();
  BoatBase* b = w.Launch(kMotor, place, 0);
  // A sunken rock just ahead of the bow.
  GameObject* rock = w.engine->CreateGameObject("Rock");
  // The tag alone must not bring up the offer: the rock stops the boat and the panel stays shut.
  rock->tag = "Terain";
  rock->transform.SetPosition(place + Vec3(0, 0, 5));
  // One unit deep along z, so the near face lies at 5 - 0.5 = 4.5 ahead of the launch place, the
  // limit used below.
  rock->AddComponent<BoxCollider>()->size = {3, 1, 1};
  b->max_speed = 2;
  w.Hold({0, 1});
  float farthest = place.z;
  bool offered = false;
  for (int i = 0; i < 30 * 5; ++i) {  // long enough to go 10 m
    w.Frame();
    // Keeps the farthest point, since the boat may be pushed back after touching.
    farthest = std::max(farthest, b->transform().position().z);
    offered = offered || w.eq->ExitFromBoatPanel->activeSelf();
  }
  EXPECT_GT(farthest, place.z + 1.5f);
  EXPECT_LT(farthest, place.z + 4.5f) << "the rock holds the boat back";
  EXPECT_FALSE(offered);
  w.Let();
  w.Seconds(0.5f);
  EXPECT_FLOAT_EQ(b->current_speed, 0.0f);

  // An offer that was shown goes 2 s after the boat leaves the shore.
  w.eq->ExitFromBoatPanel->SetActive(true);
  // Called directly with an empty Collision, so no real contact has to be set up and ended.
  b->OnCollisionExit(Collision{});
  // 1.8 s is just short of the delay, and the further 0.4 s brings it to 2.2 s, just past it.
  w.Seconds(1.8f);
  EXPECT_TRUE(w.eq->ExitFromBoatPanel->activeSelf());
  w.Seconds(0.4f);
  EXPECT_FALSE(w.eq->ExitFromBoatPanel->activeSelf());
}

// Backing into something stops the boat where it touched, not where it last went forward.
TEST(BoatShore, ABoatBackedIntoARockStaysByTheRock) {
  for (int id : {kRowing, kMotor, kWheel}) {
    SCOPED_TRACE(id);
    BoatWorld w;
    const Vec3 place = w.BoatPlace();
    BoatBase* b = w.Launch(id, place, 0);
    GameObject* rock = w.engine->CreateGameObject("Rock");
    rock->tag = "Terain";
    // Six units astern; half the box's depth brings the near face to 5.5 behind the launch place.
    rock->transform.SetPosition(place + Vec3(0, 0, -6));
    rock->AddComponent<BoxCollider>()->size = {3, 1, 1};
    b->max_speed = 2;
    w.Hold({0, -1});
    bool touched = false;
    // 8 s at speed 2 could cover 16 units, far more than the way to the rock.
    for (int i = 0; i < 30 * 8; ++i) {
      w.Frame();
      touched = touched || b->bumpSource->isPlaying();
    }
    EXPECT_TRUE(touched) << "no bump";
    w.Let();
    // Longer than the slowest run-down, the motor boat's 2 / 0.7 = 2.86 s.
    w.Seconds(3.5f);
    EXPECT_FLOAT_EQ(b->current_speed, 0.0f);
    EXPECT_LT(b->transform().position().z, place.z - 2.5f) << "the boat jumped back to where it was launched";
    EXPECT_GT(b->transform().position().z, place.z - 6.0f) << "the rock did not hold the boat";
  }
}

// ------------------------------------------------------------------ fishing from the boat

TEST(BoatFishing, TheAnglerCastsFromHisPlaceOnTheBoat) {
  BoatWorld w;
  float distance = 0;
  const Vec3 place = w.BoatPlace();
  // Face open water: away from the nearest shore.
  const float heading = w.ShoreDirection(place, distance) + 180;
  BoatBase* b = w.Launch(kRowing, place, heading);
  w.Frame(5);
  FishingScript* f = w.o.fishing;
  EXPECT_LT(Vec3::Distance(w.o.angler->transform.position(), b->standPoint->transform.position()), 1e-3f);
  EXPECT_FALSE(w.o.angler->GetComponent<CharacterController>()->enabled()) << "no walking off the boat";

  world_test::Fingers hand(w);
  Vec3 target;
  // Finds a spot on the water to aim at; this has to come before the throw button is tapped.
  ASSERT_TRUE(world_test::FarthestWaterInReach(w, hand, target));
  ASSERT_TRUE(hand.Tap("ThrowButton"));
  // Gives the cast up to 6 s and stops waiting once the script reports fishing mode.
  for (int i = 0; i < 30 * 6 && !f->isFishingMode; ++i) w.Frame();
  EXPECT_TRUE(f->isFishingMode);
  EXPECT_EQ(f->Mode, FishingMode::Fishing);
  // The joystick now steers the rod, not the boat.
  const Vec3 at = b->transform().position();
  w.Hold({0, 1});
  w.Seconds(1);
  EXPECT_FALSE(b->isSwim);
  EXPECT_LT(Vec3::Distance(at, b->transform().position()), 1e-4f);
  // Still at his place; only the boat's rocking on the water moves it a little.
  EXPECT_LT(Vec3::Distance(w.o.angler->transform.position(), b->standPoint->transform.position()), 0.15f);
}

}  // namespace

namespace {

// On the seat he sits (hips down on it, thighs forward) and rows while the rowing boat moves;
// back at his fishing place he stands again.
TEST(BoatFishing, TheAnglerSitsOnTheSeatAndStandsAtHisPlace) {
  BoatWorld w;
  BoatBase* b = w.Launch(kRowing, w.BoatPlace(), 0);
  ASSERT_NE(b, nullptr);
  // Looked up by path in the angler's skeleton, so renaming a bone or moving it under another
  // parent makes the assert below fail.
  Transform* hips = w.o.angler->transform.Find("AnglerModel/Hips");
  Transform* thigh = w.o.angler->transform.Find("AnglerModel/Hips/UpperLeg_L");
  Transform* spine = w.o.angler->transform.Find("AnglerModel/Hips/Spine");
  ASSERT_TRUE(hips && thigh && spine);
  // The standing height before the drive; the last line asks for exactly the same again, so the
  // seated pose must leave nothing behind.
  EXPECT_FLOAT_EQ(hips->localPosition.y, AnglerBuilder::kHipsHeight);
  w.Hold({0, 1});
  w.Seconds(3);
  ASSERT_TRUE(b->isSwimPositionReady);
  EXPECT_LT(hips->localPosition.y, 0.3f) << "the hips on the seat";
  // An up direction with y below 0.3 leans more than 72 degrees from the vertical.
  EXPECT_LT(thigh->up().y, 0.3f) << "the thigh lies along the seat";
  // Rowing swings the body to and fro.
  float lo = 1e9f, hi = -1e9f;
  // Watches 60 frames, or 2 s. The boat heads along z, so the z of the spine's up direction shows
  // the lean toward bow or stern.
  for (int i = 0; i < 60; ++i) {
    w.Frame();
    lo = std::min(lo, spine->up().z), hi = std::max(hi, spine->up().z);
  }
  EXPECT_GT(hi - lo, 0.2f);
  w.Let();
  w.Seconds(4);
  EXPECT_FALSE(b->isSwimPositionReady);
  EXPECT_FLOAT_EQ(hips->localPosition.y, AnglerBuilder::kHipsHeight);
}

}  // namespace

namespace {

// A moving boat rings the water behind it; a boat at rest leaves none.
TEST(BoatFishing, AMovingBoatLeavesRingsBehindIt) {
  BoatWorld w;
  BoatBase* b = w.Launch(kMotor, w.BoatPlace(), 0);
  ASSERT_NE(b, nullptr);
  // Time at rest comes first, so the rings found later can be put down to the drive.
  w.Seconds(2);
  EXPECT_TRUE(w.engine->FindObjectsOfType<WaterFxWave>().empty());
  w.Hold({0, 1});
  w.Seconds(1);
  auto rings = w.engine->FindObjectsOfType<WaterFxWave>();
  ASSERT_FALSE(rings.empty());
  // A point 1.8 units behind the boat's origin stands for the stern.
  const Vec3 stern = b->transform().position() - b->transform().forward() * 1.8f;
  float nearest = 1e9f;
  // Takes the closest ring, because older ones are left behind as the boat moves on.
  for (WaterFxWave* r : rings) nearest = std::min(nearest, Vec3::Distance(r->transform().position(), stern));
  EXPECT_LT(nearest, 2.5f);
}

}  // namespace
