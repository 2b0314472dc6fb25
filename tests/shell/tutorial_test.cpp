// The tutorial played by touch in the real tutorial scene, from the welcome to the reward in
// the main menu; a replay and an early exit; and the pointing hand's placement rules.
#include <cmath>
#include <functional>

#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/level_manager.h"
#include "fishing/lure.h"
#include "fishing/weather_manager.h"
#include "menu_fixture.h"
#include "platform/animator.h"
#include "platform/time.h"
#include "scenes/tutorial_scene.h"
#include "shell/pointer_hand.h"
#include "shell/tutorial_manager.h"
#include "shop/bt_config.h"
#include "shop/drag_handeler.h"
#include "shop/equipment_drawer.h"

namespace {

struct TutorialTest : MenuFixture {
  void TearDown() override {
    FishingScript::isZaczep = false;
    FishManager::isCatch = FishManager::isTake = false;
    MenuFixture::TearDown();
  }

  TutorialManager* Tm() { return e.FindObjectOfType<TutorialManager>(); }
  int Chapter() { return Tm() ? Tm()->chapter : -1; }
  FishingScript* Fishing() { return e.FindObjectOfType<FishingScript>(); }
  FishManager* Fish() { return e.FindObjectOfType<FishManager>(); }
  PointerHand* Hand() { return e.FindObjectOfType<PointerHand>(true); }
  GameObject* Panel(int n) { return Tm()->PanelInfoSteps[static_cast<size_t>(n)].get(); }
  int ShownPanel() {
    int shown = -1;
    for (int n = 0; n < 16; ++n)
      if (Panel(n)->activeSelf()) {
        EXPECT_EQ(shown, -1) << "two panels at once";
        shown = n;
      }
    return shown;
  }

  // Frames until cond holds, at most seconds; true when it did.
  bool Until(float seconds, const std::function<bool()>& cond) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (cond()) return true;
      e.Frame(kFrame);
    }
    return cond();
  }

  Vec2 Centre(GameObject* go) {
    e.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(go)->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  Vec2 OnScreen(const Vec3& world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // The hand is showing, its fingertip over a screen point.
  void ExpectHandAt(Vec2 at, const char* what, float tolerance = 12) {
    PointerHand* h = Hand();
    ASSERT_TRUE(h && h->pointer && h->pointer->activeInHierarchy()) << "no hand on " << what;
    e.System<UiSystem>().UpdateLayout();
    Vec2 tip = GetRect(h->gameObject())->screenPosition();
    EXPECT_LT((tip - at).magnitude(), tolerance) << "hand not on " << what;
  }
  bool HandShown() {
    PointerHand* h = Hand();
    return h && h->pointer && h->pointer->activeInHierarchy();
  }
  std::string HandState() { return Hand()->pointer->GetComponent<Animator>()->GetCurrentStateName(); }

  void TapAt(Vec2 at, int id = 0) {
    EventSystem& ev = e.System<EventSystem>();
    ev.PointerDown(id, at);
    e.Frame(kFrame);
    ev.PointerUp(id, at);
    e.Frame(kFrame);
  }
  void TapNamed(const std::string& name) {
    GameObject* go = e.Find(name);
    ASSERT_TRUE(go && go->activeInHierarchy()) << name;
    TapAt(Centre(go));
  }
  // A quick upward flick of the joystick knob: the strike.
  void Flick() {
    EventSystem& ev = e.System<EventSystem>();
    Vec2 knob = Centre(Tm()->joystick->gameObject());
    ev.PointerDown(5, knob);
    for (int i = 1; i <= 3; ++i) {
      e.Frame(kFrame);
      ev.PointerMove(5, knob + Vec2(0, 40.0f * i));
    }
    e.Frame(kFrame);
    ev.PointerUp(5, knob + Vec2(0, 120));
    e.Frame(kFrame);
  }
  // One frame of turning the reel handle.
  float reelAngle = 0;
  bool reelDown = false;
  void Wind(float degrees) {
    EventSystem& ev = e.System<EventSystem>();
    GameObject* wheel = Tm()->wheel->gameObject();
    if (!wheel->activeInHierarchy()) return StopWinding();
    e.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(wheel)->screenRect();
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    auto at = [&](float a) { return c + Vec2(std::sin(a * Mathf::Deg2Rad), std::cos(a * Mathf::Deg2Rad)) * (r.width * 0.35f); };
    if (!reelDown) ev.PointerDown(3, at(reelAngle));
    reelDown = true;
    reelAngle += degrees;
    ev.PointerMove(3, at(reelAngle));
    e.Frame(kFrame);
  }
  void StopWinding() {
    if (reelDown) e.System<EventSystem>().PointerUp(3, {});
    reelDown = false;
    e.Frame(kFrame);
  }
  // Touches the water at a cast point, then the cast button that comes up there.
  void CastAt(GameObject* point) {
    TapAt(OnScreen(point->transform.position()), 0);
    EXPECT_TRUE(Fishing()->currentThrowUiCurrsor) << "the cast point lies on open water within reach";
    TapNamed("ThrowButton");
  }
  // Winds a hooked fish in until it is lifted out and shown.
  bool ReelIn() {
    bool landed = Until(120, [&] {
      FishState s = Fish()->fishState;
      if (s == FishState::OnWater) Wind(20);
      return s == FishState::OnHookView || s == FishState::OnHands;
    });
    StopWinding();
    return landed;
  }
  GameObject* DragIcon(EquipmentDrawer* drawer) {
    for (Transform* t : drawer->itemPanel->transform.children())
      if (t->gameObject()->GetComponent<DragHandeler>()) return t->gameObject();
    return nullptr;
  }

  void OpenTutorial() {
    Open("MainScene");
    Step(1.5f);
    Tap("Canvas/MenuButtons/TutorialButton");
    Step(0.2f);
    ASSERT_NE(Tm(), nullptr) << "the menu's tutorial button opens the tutorial";
    Step(0.5f);
  }
};

TEST_F(TutorialTest, APlayerFollowsTheHandThroughEveryChapterAndIsRewardedOnceInTheMenu) {
  OpenTutorial();
  const int coins = Player().Coins;
  ASSERT_EQ(Player().Tutorial, 0);
  TutorialManager* tm = Tm();
  EXPECT_EQ(Chapter(), 0);
  EXPECT_EQ(ShownPanel(), 0);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(tm->walkingTarget->activeSelf());

  // 0 -> 1: continue. The marker shows and the hand works the joystick.
  TapAt(Centre(Panel(0)->transform.Find("Card/ContinueButton")->gameObject()));
  ASSERT_EQ(Chapter(), 1);
  EXPECT_EQ(ShownPanel(), 1);
  Step(0.2f);
  EXPECT_TRUE(tm->walkingTarget->activeSelf());
  ExpectHandAt(Centre(tm->joystick->gameObject()), "the joystick");
  EXPECT_EQ(HandState(), "Move");

  // Walking: the knob held forward until the marker is reached.
  {
    EventSystem& ev = e.System<EventSystem>();
    Vec2 knob = Centre(tm->joystick->gameObject());
    ev.PointerDown(6, knob);
    e.Frame(kFrame);
    ev.PointerMove(6, knob + Vec2(0, 80));
    EXPECT_TRUE(Until(20, [&] { return Chapter() == 2; })) << "walked to the marker";
    ev.PointerUp(6, knob);
    Step(0.5f);
  }
  EXPECT_FALSE(tm->walkingTarget->activeSelf());
  EXPECT_EQ(ShownPanel(), 2);

  // 2: the hand shows where to cast; touching there and casting moves on.
  Step(0.2f);
  ExpectHandAt(OnScreen(tm->throwPointFloat->transform.position()), "the float's cast point", 4);
  EXPECT_EQ(HandState(), "Click");
  CastAt(tm->throwPointFloat.get());
  ASSERT_TRUE(Until(10, [&] { return Chapter() == 3; })) << "the float cast";
  EXPECT_FALSE(HandShown());

  // 3: a bite brings the hand to the joystick; the strike hooks the fish.
  ASSERT_TRUE(Until(20, [&] { return FishManager::isTake; })) << "a bite in the tutorial";
  EXPECT_EQ(Fish()->random_cast, 2);
  EXPECT_NEAR(Fish()->time_to_cast, 3, 0.1f) << "a long bite while learning";
  Step(0.1f);
  ExpectHandAt(Centre(tm->joystick->gameObject()), "the joystick during the bite");
  Flick();
  ASSERT_TRUE(FishManager::isCatch) << "the strike hooked the fish";
  EXPECT_EQ(Chapter(), 4);

  // 4: the hand circles on the reel handle while the fish is wound in.
  Step(0.1f);
  ExpectHandAt(Centre(tm->wheel->gameObject()), "the reel handle");
  EXPECT_EQ(HandState(), "Wheel");
  ASSERT_TRUE(ReelIn()) << "the fish was wound in";
  ASSERT_TRUE(Until(6, [&] { return Chapter() == 5; }));

  // 5: keep; 6: open the keepnet; 7: release the fish; 8: close the keepnet.
  ASSERT_TRUE(Until(6, [&] { return tm->fishInfoPanel->activeInHierarchy(); }));
  Step(0.1f);
  {
    // The task's panel stands clear of the fish panel and its Keep button.
    e.System<UiSystem>().UpdateLayout();
    Rect task = GetRect(Panel(5))->screenRect(), fish = GetRect(tm->fishInfoPanel.get())->screenRect();
    EXPECT_TRUE(Panel(5)->activeInHierarchy());
    EXPECT_FALSE(task.x < fish.x + fish.width && fish.x < task.x + task.width && task.y < fish.y + fish.height &&
                 fish.y < task.y + task.height)
        << "the task panel covers the fish panel";
  }
  ExpectHandAt(Centre(tm->keepFishButton.get()), "the keep button");
  TapNamed("KeepFishBtn");
  ASSERT_TRUE(Until(1, [&] { return Chapter() == 6; }));
  EXPECT_GT(Player().GetTotalFishVolumeNet(), 0);
  Step(0.1f);
  ExpectHandAt(Centre(tm->netButton.get()), "the keepnet button");
  TapAt(Centre(tm->netButton.get()));
  ASSERT_TRUE(Until(1, [&] { return Chapter() == 7; }));
  Step(0.1f);
  ExpectHandAt(Centre(e.Find("RemoveButton")), "the release button");
  TapNamed("RemoveButton");
  ASSERT_TRUE(Until(1, [&] { return Chapter() == 8; }));
  EXPECT_EQ(Player().GetTotalFishVolumeNet(), 0);
  Step(0.1f);
  ExpectHandAt(Centre(tm->netButtonClose.get()), "the keepnet's close button");
  TapAt(Centre(tm->netButtonClose.get()));
  ASSERT_TRUE(Until(1, [&] { return Chapter() == 9; }));

  // 9: baits, the spinner (given to the player), and the drag onto the bait in front.
  Step(0.1f);
  EXPECT_TRUE(Player().CheckIsOwnedItem(TutorialManager::kSpinningBaitId, "Bait")) << "the lure is handed out";
  ExpectHandAt(Centre(tm->baitButton.get()), "the bait button");
  TapAt(Centre(tm->baitButton.get()));
  Step(1.0f);
  auto* drawer = e.FindObjectOfType<EquipmentDrawer>();
  GameObject* lureButton = nullptr;
  for (BTconfig* b : e.FindObjectsOfType<BTconfig>())
    if (!b->shopButton && b->itemType == "Bait" && b->itemId == TutorialManager::kSpinningBaitId) lureButton = b->gameObject();
  ASSERT_NE(lureButton, nullptr) << "the spinner is in the list";
  ExpectHandAt(Centre(lureButton), "the spinner's button");
  TapAt(Centre(lureButton));
  ASSERT_TRUE(Until(2, [&] { return tm->startDragLure; })) << "the drag demonstration starts";
  Step(0.5f);
  ASSERT_TRUE(HandShown());
  EXPECT_EQ(HandState(), "Drag");
  {
    // The demonstration heads from the icon toward the bait in front of the camera.
    Vec2 goal = OnScreen(Fishing()->floatContainer->transform.position());
    Vec2 start = Centre(tm->ItemDragButton.get());
    Vec2 now = GetRect(Hand()->gameObject())->screenPosition();
    EXPECT_LT((now - goal).magnitude(), (start - goal).magnitude() - 10);
  }
  GameObject* icon = DragIcon(drawer);
  ASSERT_NE(icon, nullptr);
  {
    EventSystem& ev = e.System<EventSystem>();
    Vec2 from = Centre(icon), to = OnScreen(drawer->dropTargets["Bait"]->transform.position());
    ev.PointerDown(0, from);
    e.Frame(kFrame);
    for (int i = 1; i <= 10; ++i) {
      ev.PointerMove(0, from + (to - from) * (i / 10.0f));
      e.Frame(kFrame);
    }
    ev.PointerUp(0, to);
    e.Frame(kFrame);
  }
  ASSERT_TRUE(Until(1, [&] { return Chapter() == 10; })) << "the spinner is on";
  EXPECT_EQ(Fishing()->Method, FishingMethod::Spinning);

  // 10: close the list, then cast the spinner where the hand shows.
  Step(0.1f);
  ExpectHandAt(Centre(tm->downpanelButtonClose.get()), "the list's close button");
  TapAt(Centre(tm->downpanelButtonClose.get()));
  Step(1.0f);
  ExpectHandAt(OnScreen(tm->throwPointSpinn->transform.position()), "the spinner's cast point", 4);
  CastAt(tm->throwPointSpinn.get());
  ASSERT_TRUE(Until(10, [&] { return Chapter() == 11; })) << "the spinner cast";

  // 11: wound slowly through the lure's take band until a fish grabs it, then the strike.
  Lure* lure = e.FindObjectOfType<Lure>(true);
  ASSERT_NE(lure, nullptr);
  ASSERT_TRUE(Until(40, [&] {
    if (FishManager::isTake) return true;
    if (lure->y_pos_dst < 0) Wind(12);
    else StopWinding();
    return false;
  })) << "a fish takes the spinner";
  StopWinding();
  Flick();
  ASSERT_TRUE(Until(0.5f, [&] { return Chapter() == 12; })) << "the strike hooked the fish";

  // 12 and 13: reel it in and keep it.
  ASSERT_TRUE(ReelIn());
  ASSERT_TRUE(Until(6, [&] { return Chapter() == 13; }));
  ASSERT_TRUE(Until(6, [&] { return e.Find("KeepFishBtn") != nullptr; }));
  TapNamed("KeepFishBtn");
  ASSERT_TRUE(Until(1, [&] { return Chapter() == 14; }));
  EXPECT_EQ(ShownPanel(), 14);
  EXPECT_TRUE(Player().isTutorialReached);
  EXPECT_FALSE(HandShown());

  // 14 -> 15: the loading cover and the menu, where the reward is paid a second in.
  TapAt(Centre(Panel(14)->transform.Find("Card/ContinueButton")->gameObject()));
  Step(0.2f);
  ASSERT_NE(MainScene::Instance(), nullptr);
  EXPECT_EQ(Player().Coins, coins);
  Step(1.2f);
  EXPECT_EQ(Player().Tutorial, 1);
  EXPECT_EQ(Player().Coins, coins + 500);
  EXPECT_FALSE(Player().isTutorialReached);
  GameObject* offer = e.Find("Canvas/MenuButtons/TutorialButton");
  EXPECT_TRUE(!offer || !offer->activeInHierarchy()) << "the menu stops offering the finished tutorial";

  // A replay from the free-fishing list ends on the farewell panel, with no second reward.
  Tap("Canvas/MenuButtons/FreeFishingButton");
  Get("Canvas/FreeFishingWindow/View")->GetComponent<ScrollRect>()->SetNormalizedPosition({1, 0});  // scrolled to the end
  Step(0.1f);
  Tap("Canvas/FreeFishingWindow/View/Content/TutorialCard/StartButton");
  Step(0.5f);
  ASSERT_NE(Tm(), nullptr);
  Tm()->chapter = Tm()->currentChapterID = 13;
  ASSERT_TRUE(Player().AddFishToNet(0, 0.3f));
  Step(0.1f);
  EXPECT_EQ(Chapter(), 14);
  EXPECT_EQ(ShownPanel(), 15);
  EXPECT_FALSE(Player().isTutorialReached);
  TapAt(Centre(Panel(15)->transform.Find("Card/ContinueButton")->gameObject()));
  Step(1.5f);
  ASSERT_NE(MainScene::Instance(), nullptr);
  EXPECT_EQ(Player().Coins, coins + 500);
}

TEST_F(TutorialTest, LeavingByThePauseMenuDoesNotCompleteAndTheNextVisitStartsOver) {
  Open("MainScene");
  Step(1.5f);
  // A storm over every lake: the lesson is still taught under a clear sky.
  WeatherManager* weather = WeatherManager::Instance();
  ASSERT_NE(weather, nullptr);
  for (LocationsWeather& w : weather->loctaionsWeather) w.WeatherTypeID = 4;
  Tap("Canvas/MenuButtons/TutorialButton");
  Step(0.7f);
  ASSERT_NE(Tm(), nullptr);
  ASSERT_NE(e.FindObjectOfType<LevelManager>(), nullptr);
  EXPECT_EQ(e.FindObjectOfType<LevelManager>()->weather_id, 0);
  TapAt(Centre(Panel(0)->transform.Find("Card/ContinueButton")->gameObject()));
  ASSERT_EQ(Chapter(), 1);
  TapNamed("PauseButton");
  TapNamed("GamePauseEndFishingBtn");
  Step(2.0f);
  ASSERT_NE(MainScene::Instance(), nullptr);
  EXPECT_EQ(Player().Tutorial, 0);
  EXPECT_EQ(Player().Coins, 0);
  EXPECT_FALSE(Player().isTutorialReached);
  Tap("Canvas/MenuButtons/TutorialButton");
  Step(0.5f);
  ASSERT_NE(Tm(), nullptr);
  EXPECT_EQ(Chapter(), 0);
  EXPECT_EQ(ShownPanel(), 0);

  // While the tutorial runs a fish that breaks the line takes no bait with it.
  ASSERT_TRUE(Player().AddSubItem(1, "Bait", 3));
  e.FindObjectOfType<ActiveEqupment>()->ChangeBait(1);
  Fish()->fish_weight = 0.3f;
  Fish()->CreateFish(0);
  FishManager::isCatch = true;
  const int hooked = Player().OwnedCount("Bait", 1);  // the hooked fish took one
  Fishing()->CutFishOut();
  EXPECT_EQ(Player().OwnedCount("Bait", 1), hooked);
  EXPECT_FALSE(FishManager::isCatch);
}

// The hand on its own: a canvas with two controls.
struct HandTest : ::testing::Test {
  Engine e;
  GameObject* canvas = nullptr;
  GameObject* a = nullptr;
  GameObject* b = nullptr;
  PointerHand* hand = nullptr;
  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    e.BeginBuild();
    canvas = CreateCanvas(e, "Canvas", 0);
    auto control = [&](const char* name, Vec2 at) {
      GameObject* go = CreateUiObject(e, name, &canvas->transform);
      GetRect(go)->SetAnchoredPosition(at);
      GetRect(go)->sizeDelta = {80, 80};
      return go;
    };
    a = control("A", {-300, -100});
    b = control("B", {250, 120});
    GameObject* carrier = CreateUiObject(e, "PointerHand", &canvas->transform);
    GameObject* pointer = CreateUiObject(e, "Pointer", &carrier->transform);
    pointer->AddComponent<Image>()->raycastTarget = false;
    auto* anim = pointer->AddComponent<Animator>();
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle");
    for (const char* t : {"Click", "Move"}) {
      c->AddParameter(t, AnimatorParameterType::Trigger);
      c->AddState(t);
      c->AddAnyStateTransition(t).If(t);
    }
    anim->SetController(c);
    hand = carrier->AddComponent<PointerHand>();
    hand->pointer = pointer;
    pointer->SetActive(false);
    e.EndBuild();
    e.Frame(1 / 30.0f);
  }
  Vec2 Screen(GameObject* go) {
    e.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(go)->screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  Vec2 Tip() {
    e.System<UiSystem>().UpdateLayout();
    return GetRect(hand->gameObject())->screenPosition();
  }
};

TEST_F(HandTest, OnceOnlyPlacementsHoldUntilResetAndRepeatingOnesFollowEveryCall) {
  EXPECT_EQ(hand->Starttransform.get(), canvas);
  hand->ShowPointerOnceInParent(a, "Click");
  hand->ShowPointerOnceInParent(b, "Move");
  hand->ShowPointerOnce(b, "Move");
  EXPECT_TRUE(hand->pointer->activeSelf());
  EXPECT_EQ(hand->transform().parent(), &a->transform) << "the first placement holds";
  EXPECT_LT((Tip() - Screen(a)).magnitude(), 0.5f);
  e.Frame(1 / 30.0f);
  EXPECT_EQ(hand->pointer->GetComponent<Animator>()->GetCurrentStateName(), "Click");

  hand->Reset();
  EXPECT_FALSE(hand->pointer->activeSelf());
  EXPECT_FALSE(hand->isSetsPosition);
  EXPECT_EQ(hand->transform().parent(), &canvas->transform);
  EXPECT_EQ(hand->transform().GetSiblingIndex(), canvas->transform.childCount() - 1) << "on top again";
  hand->ShowPointerOnce(b, "Move");
  EXPECT_LT((Tip() - Screen(b)).magnitude(), 0.5f) << "placed anew after the reset";

  // Repeating: unmarked, and it moves with every call.
  hand->Reset();
  hand->ShowPointerInParent(a, "Click");
  EXPECT_FALSE(hand->isSetsPosition);
  hand->ShowPointerInParent(b, "Click");
  EXPECT_EQ(hand->transform().parent(), &b->transform);
  hand->ResetDrag();
  EXPECT_FALSE(hand->pointer->activeSelf());
  EXPECT_EQ(hand->transform().parent(), &canvas->transform);
}

// The pause stops the game: the hand goes out of sight above the pause panel and comes back
// when play goes on.
TEST_F(HandTest, TheHandIsOutOfSightWhileTheGameIsPaused) {
  hand->ShowPointerOnceInParent(a, "Click");
  auto alpha = [&] {
    CanvasGroup* g = hand->pointer->GetComponent<CanvasGroup>();
    return g ? g->alpha : 1.0f;
  };
  e.Frame(1 / 30.0f);
  EXPECT_EQ(alpha(), 1.0f);
  Time::SetTimeScale(0);
  e.Frame(1 / 30.0f);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_TRUE(hand->pointer->activeSelf());  // still placed: only hidden
  Time::SetTimeScale(1);
  e.Frame(1 / 30.0f);
  EXPECT_EQ(alpha(), 1.0f);
}

TEST_F(HandTest, PlacementByNameWaitsForTheObjectAndKeepsTheHandUnderItsStartParent) {
  hand->ShowPointerOnceInParentByName("RemoveButton", "Click");
  EXPECT_FALSE(hand->pointer->activeSelf());
  EXPECT_FALSE(hand->isSetsPosition);
  b->name = "RemoveButton";
  hand->ShowPointerOnceInParentByName("RemoveButton", "Click");
  EXPECT_TRUE(hand->pointer->activeSelf());
  EXPECT_TRUE(hand->isSetsPosition);
  EXPECT_EQ(hand->transform().parent(), &canvas->transform);
  EXPECT_LT((Tip() - Screen(b)).magnitude(), 0.5f);
  // The button going away leaves the hand where it was.
  e.Destroy(b);
  e.Frame(1 / 30.0f);
  EXPECT_TRUE(hand->pointer->activeSelf());
  hand->ShowPointerOnceInParentByName("A", "Click");
  EXPECT_EQ(hand->transform().parent(), &canvas->transform);
  EXPECT_GT((Tip() - Screen(a)).magnitude(), 10.0f) << "still placed: the once-only call does nothing";
}

}  // namespace
