// The line breaks in a real location with the tackle a new player starts with: cast as far as
// the rod reaches, a fish on, the reel handle turning hard and the drag slider where it is set.
#include "fishing/active_equpment.h"
#include "fishing/line_tenson_bar.h"
#include "world_fingers.h"

using world_test::Fingers;
using world_test::World;

namespace {

struct Pull {
  bool cast = false;
  float castFromView = 0;  // metres from the main camera to where the float landed
  int topLevel = 0;
  bool broke = false;   // the fish tore off and is gone
  bool landed = false;  // it came to the net or was lifted on the hook
};

Pull WindAgainstFish(float weight, float drag) {
  World w("OldMillLake", 5);
  w.Frame(5);
  FishManager* fm = w.o.fishManager;
  Fingers hand(w);
  Pull r;
  if (!world_test::CastFarOut(w, hand)) return r;
  r.cast = true;
  r.castFromView = Vec3::Distance(w.o.mainCamera->transform.position(), w.o.floatPoint->transform.position());

  // A fish takes, as a hooking strike hooks it.
  fm->fish_weight = weight;
  fm->CreateFish(6);
  FishManager::isCatch = true;
  hand.SetDrag(drag);
  auto* bar = w.engine->FindObjectOfType<LineTensonBar>(true);
  for (int i = 0; i < 120 * 30; ++i) {
    hand.Wind(40);
    w.Frame();
    if (fm->fishState != FishState::OnWater) {
      r.landed = FishManager::isCatch;
      r.broke = !FishManager::isCatch && !fm->currentCastFish && fm->fishState == FishState::OnIdle;
      break;
    }
    r.topLevel = std::max(r.topLevel, bar->level());
  }
  hand.Release();
  return r;
}

}  // namespace

TEST(LineBreakWorld, TheStarterTackleBreaksUnderAStrongFishOnlyWithTheDragAtFull) {
  struct Case {
    float weight, drag;
    bool breaks;
    int topLevel;
  } cases[] = {
      {2.5f, 1.0f, true, 10},   // wound in hard with the drag locked: the line goes
      {4.0f, 1.0f, true, 10},
      {2.5f, 0.9f, false, 9},   // the same fish with a little drag: the bar stops short of the top
      {0.35f, 1.0f, false, 10},  // a fish too small to fight comes in without breaking the line
  };
  const float reach = 13;  // the basic rod's cast range
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weight << " kg, drag " << c.drag);
    Pull r = WindAgainstFish(c.weight, c.drag);
    ASSERT_TRUE(r.cast);
    // The rod's reach counts from the view the aim is taken from.
    EXPECT_GT(r.castFromView, reach - 0.5f);
    EXPECT_LE(r.castFromView, reach + 1e-3f);
    EXPECT_EQ(r.broke, c.breaks);
    EXPECT_EQ(r.landed, !c.breaks);
    if (c.breaks)
      EXPECT_EQ(r.topLevel, c.topLevel);
    else
      EXPECT_LE(r.topLevel, c.topLevel);
  }
}
