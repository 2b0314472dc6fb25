// The catch on screen in a real location: from the moment the fish leaves the water (or the
// landing net goes in) to the keep-or-release choice, the hooked fish's model is drawn, sized
// by its weight and inside the main camera's view, on a landscape and a portrait screen.
#include "fishing/catch_camera.h"
#include "fishing/hands_of_fish.h"
#include "world_fingers.h"

using world_test::Fingers;
using world_test::World;

TEST(WorldCatchView, TheHookedFishIsInViewFromTheLandingToTheChoice) {
  struct Case {
    int screenW, screenH;
    float weight;
    bool inHands;  // 1.2 kg and more: the net and the hands; lighter: hanging on the hook
  } cases[] = {
      {1280, 720, 0.7f, false}, {390, 844, 0.7f, false}, {1280, 720, 1.8f, true}, {390, 844, 1.8f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH) + " " + std::to_string(c.weight) + " kg");
    World w("WillowPond", 7, c.screenW, c.screenH);
    w.Frame(5);
    FishingScript* f = w.o.fishing;
    FishManager* fm = w.o.fishManager;
    Fingers hand(w);
    ASSERT_TRUE(world_test::CastFarOut(w, hand));

    fm->fish_weight = c.weight;
    fm->CreateFish(5);
    FishManager::isCatch = true;
    ASSERT_TRUE(fm->currentCastFish);
    // Sized by its weight: the model's own scale times the weight plus 1.22.
    const float scale = fm->currentCastFish->transform.localScale.x;
    EXPECT_NEAR(scale, Mathf::Clamp(0.012f * (c.weight + 1.22f), 0.005f, 0.06f), 1e-5f);
    hand.SetDrag(0.7f);

    int landing = 0, seen = 0;
    bool sawNet = false, sawHook = false, framed = false;
    auto* view = w.o.mainCamera->GetComponent<CatchCamera>();
    ASSERT_TRUE(view);
    for (int i = 0; i < 200 * 30 && !(fm->FishInfoUI && fm->FishInfoUI->activeInHierarchy()); ++i) {
      if (fm->fishState == FishState::OnWater && !f->podbierakShown()) hand.Wind(20);
      else hand.Release();
      w.Frame();
      if (!CatchCamera::Landing(*fm, *f)) continue;
      ++landing;
      sawNet = sawNet || f->podbierakShown();
      sawHook = sawHook || fm->fishState == FishState::OnHookView;
      framed = framed || view->framing();
      if (CatchCamera::InView(*Camera::main(), *fm->currentCastFish)) ++seen;
    }
    hand.Release();
    ASSERT_TRUE(fm->FishInfoUI->activeInHierarchy()) << "the fish was landed";
    EXPECT_EQ(sawNet, c.inHands);
    EXPECT_EQ(sawHook, !c.inHands);
    EXPECT_TRUE(framed) << "the view turns to the catch";
    // A second on the card, as a player reads it, then the choice.
    for (int i = 0; i < 30; ++i) {
      w.Frame();
      ++landing;
      if (CatchCamera::InView(*Camera::main(), *fm->currentCastFish)) ++seen;
    }
    ASSERT_GT(landing, 60);
    EXPECT_GE(static_cast<float>(seen) / landing, 0.9f) << seen << " of " << landing << " frames";
    EXPECT_TRUE(fm->currentCastFish->activeInHierarchy());
    EXPECT_NEAR(fm->currentCastFish->transform.localScale.x, scale, 1e-5f) << "still at its weight's size";
    if (c.inHands) {
      EXPECT_TRUE(fm->currentCastFish->transform.IsChildOf(&f->handsFishView->transform));
      EXPECT_TRUE(f->handsFishView->activeInHierarchy());
    }
    // The card shows the species' picture.
    GameObject* picture = w.engine->Find("FishImage");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->GetComponent<Image>()->enabled());
    EXPECT_TRUE(picture->GetComponent<Image>()->sprite);
    EXPECT_TRUE(hand.Tap("ReleaseFishBtn"));
    EXPECT_FALSE(FishManager::isCatch);
    w.Seconds(2);
    EXPECT_FALSE(view->framing()) << "back behind the angler";
  }
}
