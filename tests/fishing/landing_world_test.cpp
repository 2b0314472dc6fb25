// Landing a heavy fish in a real location: the player casts, winds the fish in with the reel
// handle, and the net takes it into the hands with the info panel shown.
#include <cmath>

#include "fishing/podbierak.h"
#include "world_fingers.h"

using world_test::Fingers;
using world_test::World;

namespace {

float Horizontal(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

TEST(LandingWorld, AHeavyFishWoundInThroughTheReelHandleEndsInTheHands) {
  struct Case {
    const char* scene;
    float weight;
  } cases[] = {{"OldMillLake", 1.5f}, {"WillowPond", 1.5f}, {"CanyonRiver", 2.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    World w(c.scene, 7);
    ASSERT_NE(w.o.fishing, nullptr);
    w.Frame(5);
    FishingScript* f = w.o.fishing;
    FishManager* fm = w.o.fishManager;
    Fingers hand(w);

    // Cast as far out along the angler's heading as the rod reaches.
    Vec3 target;
    ASSERT_TRUE(world_test::FarthestWaterInReach(w, hand, target));
    hand.TouchWater(target);
    ASSERT_TRUE(hand.Tap("ThrowButton")) << "the touch on the water shows the cast button";
    for (int i = 0; i < 300 && !f->isFishingMode; ++i) w.Frame();
    ASSERT_TRUE(f->isFishingMode);

    // A fish takes, as a hooking strike hooks it.
    fm->fish_weight = c.weight;
    fm->CreateFish(6);
    FishManager::isCatch = true;
    hand.SetDrag(0.8f);

    Podbierak* net = f->podbierak->GetComponent<Podbierak>();
    bool netShown = false;
    float worstHolderLag = 0;
    for (int i = 0; i < 120 * 30 && fm->fishState == FishState::OnWater; ++i) {
      hand.Wind(20);
      w.Frame();
      netShown = netShown || f->podbierak->activeSelf();
      if (fm->fishState == FishState::OnWater)
        worstHolderLag = std::max(worstHolderLag, Horizontal(w.o.lureHolder->transform.position(),
                                                            w.o.floatPoint->transform.position()));
    }
    hand.Release();
    EXPECT_TRUE(netShown) << "the net came up for the fish";
    EXPECT_LT(worstHolderLag, 0.6f) << "the hooked fish goes where the float is pulled";
    ASSERT_EQ(fm->fishState, FishState::OnPodbierak) << "the fish is drawn over the net and netted";
    EXPECT_LT(Horizontal(net->fishPoint->transform.position(), f->lineRodAttach->transform.position()), 1.2f)
        << "the net stands within reach of the rod tip";

    w.Seconds(3.3f);
    EXPECT_FALSE(f->podbierak->activeSelf()) << "the net hides 3 s after the lift";
    EXPECT_EQ(fm->fishState, FishState::OnIdle);
    EXPECT_TRUE(FishManager::isCatch) << "the fish stays in hand until kept or released";
    ASSERT_TRUE(fm->currentCastFish);
    EXPECT_TRUE(f->handsFishView->activeSelf());
    EXPECT_TRUE(fm->currentCastFish->transform.IsChildOf(&f->handsFishView->transform));
    ASSERT_TRUE(fm->FishInfoUI);
    EXPECT_TRUE(fm->FishInfoUI->activeInHierarchy());
    EXPECT_TRUE(w.engine->Find("KeepFishBtn")->activeInHierarchy());

    // Keeping it by its button ends the fish and frees the angler.
    EXPECT_TRUE(hand.Tap("KeepFishBtn"));
    EXPECT_FALSE(FishManager::isCatch);
    EXPECT_EQ(f->Mode, FishingMode::Idle);
  }
}
