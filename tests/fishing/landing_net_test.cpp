// Bringing a hooked fish out: light fish are lifted on the hook, heavy ones go through the
// landing net into the hands, and the fish info panel shows either way.
#include <gtest/gtest.h>

#include "fishing/fish_info_panel.h"
#include "fishing/hands_of_fish.h"
#include "fishing_location.h"

using fishing_test::Location;

namespace {

// The landing parts a location gives the angler: the net's fish point, the hands view, the info panel.
struct Landing {
  GameObject* net = nullptr;
  GameObject* hands = nullptr;
  GameObject* info = nullptr;
  HandsOfFish* handsOfFish = nullptr;
  explicit Landing(Location& loc) {
    Engine& e = *loc.engine;
    net = loc.fishing->podbierak.get();
    // In front of the rod tip, so the fish drawn over it stays in reach of the landing.
    Vec3 tip = loc.angler->transform.InverseTransformPoint(loc.tip->transform.position());
    net->transform.localPosition = {tip.x, 0, tip.z + 0.7f};
    GameObject* point = e.CreateGameObject("FishPoint", &net->transform);
    point->transform.localPosition = {0, 0.1f, 0};
    net->GetComponent<Podbierak>()->fishPoint = point;
    hands = e.CreateGameObject("HandsFishView", &loc.angler->transform);
    GameObject* left = e.CreateGameObject("LeftHand", &hands->transform);
    GameObject* right = e.CreateGameObject("RightHand", &hands->transform);
    left->transform.localPosition = {-0.1f, 0, 0};
    right->transform.localPosition = {0.1f, 0, 0};
    GameObject* cube = e.CreateGameObject("FishCube", &hands->transform);
    hands->SetActive(false);
    handsOfFish = hands->AddComponent<HandsOfFish>();
    handsOfFish->LeftHand = left;
    handsOfFish->RightHand = right;
    handsOfFish->FishCube = cube;
    loc.fishing->handsFishView = hands;
    info = e.CreateGameObject("FishInfoUI");
    auto* panel = info->AddComponent<FishInfoPanel>();
    panel->fishWeight = e.CreateGameObject("W", &info->transform)->AddComponent<Text>();
    panel->infoText = e.CreateGameObject("I", &info->transform)->AddComponent<Text>();
    info->SetActive(false);
    loc.fish->FishInfoUI = info;
  }
};

// Hooks a fish of `weight` on a cast 12 m out and winds it in until it leaves the water.
FishState WindIn(Location& loc, float weight, float seconds = 40) {
  Vec3 tip = loc.tip->transform.position();
  if (!loc.CastAndLand({tip.x, 0, tip.z + 12})) return FishState::OnIdle;
  loc.Hook(weight);
  float angle = 0;
  for (int i = 0; i < static_cast<int>(seconds / fishing_test::kFrame); ++i) {
    if (loc.fish->fishState != FishState::OnWater) break;
    loc.WheelTurn(angle, 25);
    loc.Frame();
  }
  loc.WheelRelease();
  return loc.fish->fishState;
}

}  // namespace

TEST(Landing, UnderOnePointTwoKilosIsLiftedOnTheHookAndHeavierCallsTheNet) {
  struct Case {
    float weight;
    bool net;
  } cases[] = {{1.19f, false}, {1.2f, true}};
  for (const Case& c : cases) {
    Location loc;
    Landing landing(loc);
    loc.drag->SetValue(0.9f);
    loc.Frame(5);
    FishState st = WindIn(loc, c.weight);
    if (c.net) {
      EXPECT_TRUE(landing.net->activeSelf()) << c.weight;
      EXPECT_TRUE(st == FishState::OnWater || st == FishState::OnPodbierak) << c.weight;
    } else {
      EXPECT_FALSE(landing.net->activeSelf()) << c.weight;
      EXPECT_TRUE(st == FishState::OnHook || st == FishState::OnHookView) << c.weight;
      loc.Seconds(4.1f);
      EXPECT_TRUE(landing.info->activeSelf()) << "the info panel shows 4 s after the lift";
    }
  }
}

TEST(Landing, TheNetSequenceEndsWithTheFishInTheHandsAndTheInfoPanel) {
  Location loc;
  Landing landing(loc);
  loc.Frame(5);
  Vec3 tip = loc.tip->transform.position();
  ASSERT_TRUE(loc.CastAndLand({tip.x, 0, tip.z + 12}));
  loc.Hook(2.5f);
  Podbierak* net = landing.net->GetComponent<Podbierak>();
  // The first landing step shows the net; its animation lowers it into the water.
  loc.fishing->PulledRodPodbierak();
  EXPECT_TRUE(landing.net->activeSelf());
  EXPECT_FALSE(net->isPodbierakInUse);
  loc.Seconds(1.0f);
  ASSERT_TRUE(net->isPodbierakInUse);
  // Further away than 1.5 m the float is drawn over the net.
  loc.fishing->PulledRodPodbierak();
  EXPECT_EQ(loc.floatPoint->transform.position(), net->fishPoint->transform.position());
  EXPECT_EQ(loc.fish->fishState, FishState::OnWater);
  // With the fish over the net it is lifted: the net hides 3 s later and the fish goes to the hands.
  loc.fish->lurePointContainer->transform.SetPosition(net->fishPoint->transform.position() + Vec3(0, -0.3f, 0));
  loc.fishing->PulledRodPodbierak();
  EXPECT_EQ(loc.fish->fishState, FishState::OnPodbierak);
  EXPECT_FALSE(net->isPodbierakInUse);
  loc.Seconds(2.9f);
  EXPECT_TRUE(landing.net->activeSelf());
  EXPECT_FALSE(landing.info->activeSelf());
  loc.Seconds(0.3f);
  EXPECT_FALSE(landing.net->activeSelf()) << "the net hides 3 s after the lift";
  ASSERT_TRUE(landing.info->activeSelf());
  EXPECT_TRUE(landing.hands->activeSelf());
  EXPECT_EQ(loc.fish->fishState, FishState::OnIdle);
  EXPECT_TRUE(FishManager::isCatch) << "the fish stays in play until kept or released";
  ASSERT_TRUE(loc.fish->currentCastFish);
  EXPECT_EQ(loc.fish->currentCastFish->transform.parent(), &landing.handsOfFish->FishCube->transform);
  // The weight is shown with two decimals in the player's unit.
  EXPECT_EQ(landing.info->GetComponent<FishInfoPanel>()->fishWeight->text, loc.game->ConvertWeight(2.5f));
}

TEST(Landing, BigFishSpreadTheHands) {
  Location loc;
  Landing landing(loc);
  loc.Frame(2);
  loc.Hook(3.0f);
  loc.fish->currentCastFish->transform.localScale = {0.5f, 0.5f, 0.5f};
  landing.hands->SetActive(true);
  loc.Frame();
  EXPECT_NEAR(landing.handsOfFish->HandScale, 0.27f, 1e-5f);
  EXPECT_NEAR(landing.handsOfFish->LeftHand->transform.localPosition.x, -0.1f - 0.27f, 1e-5f);
  EXPECT_NEAR(landing.handsOfFish->RightHand->transform.localPosition.x, 0.1f + 0.27f, 1e-5f);
}
