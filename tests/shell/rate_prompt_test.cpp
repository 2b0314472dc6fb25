// The rate prompt over real launches of the game on one saved game: when it asks, what
// accepting and closing do with the store's review flow, and the panel's fade.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/content_files.h"
#include "core/game_manager.h"
#include "platform/desktop/sqlite_pref_store.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/review.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/ads_controller.h"
#include "rewards/extra_spin_source.h"
#include "scenes/game_scenes.h"
#include "shell/rate_app.h"
#include "shell/rate_panel_manager.h"

namespace {

// Plays repeated launches of the game on one saved game and follows the rate prompt through them.
// Launch drops the old engine, builds a new one on the same preference file and loads the first
// scene, so the launch count and the accepted mark carry over while the store's counters start
// afresh. It has to be called before the other methods, since there is no engine until then. The
// last test leaves the game out and times the panel's fade on bare widgets.
struct Launches {
  static constexpr float kFrame = 1.0f / 30.0f;
  std::unique_ptr<Engine> e;
  std::filesystem::path dir;

  Launches() {
    static int counter = 0;
    dir = std::filesystem::temp_directory_path() /
          ("fishing-rate-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ContentFiles::SetFolder(FISHING_CONTENT_DIR);
    Camera::SetScreenSize(1280, 720);
    Random::InitState(5);
  }
  ~Launches() {
    // The engine goes before the folder, since its preferences are a file in there.
    e.reset();
    ExtraSpinSource::Reset();
    Debug::SetEnabled(true);
    std::filesystem::remove_all(dir);
  }
  // Starts the game again on the same saved game, from its start screen.
  void Launch(StoreReviewService::Answer ticket = StoreReviewService::Answer::Fail,
              StoreReviewService::Answer launch = StoreReviewService::Answer::Fail) {
    // Dropped first: assigning make_unique directly would build the new engine while the old one
    // was still alive on the same saved game.
    e.reset();
    e = std::make_unique<Engine>();
    e->SetPrefs(SqlitePrefStore::Open((dir / "prefs.sqlite").string()));
    e->device().SetSystemLanguage(SystemLanguage::English);
    // The first of a month: no new play day, so the day's wheel stays away.
    e->device().SetClock([] { return LocalDateTime::FromUnix(LocalDateTime::ToUnix(2025, 6, 1, 12, 0, 0)); });
    StoreReviewService* store = e->System<ReviewSystem>().store();
    // Set before the scene loads, because the panel asks for its ticket as it shows.
    store->ticketAnswer = ticket;
    store->launchAnswer = launch;
    RegisterGameScenes(*e);
    ASSERT_TRUE(e->LoadSceneNow(e->scenes().NameAt(0)));
    // The app-open advertisement has its own tests; here it would only cover the panel.
    if (AdsController* ads = AdsController::Instance()) ads->OnShowOpenGame = false;
    Step(kFrame);
  }
  void Step(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.5 s is 15 frames even if the division gives
    // 14.999.
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) e->Frame(kFrame);
  }
  RateApp* Rate() { return e->RunLongInstance<RateApp>(); }
  StoreReviewService& Store() { return *e->System<ReviewSystem>().store(); }
  PrefStore& Prefs() { return e->prefs(); }
  bool PanelOnScreen() {
    RateApp* r = Rate();
    // A panel still in the first half of its fade-in counts as not on screen, which is why the
    // tests let some frames pass before asking.
    return r && r->panelShown() && GroupAlpha(r->_ratePanelInstance.get()) > 0.5f;
  }
  void Tap(const std::string& name) {
    GameObject* go = e->Find(name);
    ASSERT_NE(go, nullptr) << name;
    e->System<UiSystem>().UpdateLayout();
    Rect r = GetRect(go)->screenRect();
    Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    e->System<EventSystem>().PointerDown(0, at);
    e->Frame(kFrame);
    e->System<EventSystem>().PointerUp(0, at);
    e->Frame(kFrame);
  }
  int Coins() { return GameManager::Instance()->PlayerData_.Coins; }
};

// The launch count is kept in the preferences and grows by one per launch. Launches 1 and 2 stay
// quiet; 3 asks and is put off without setting HasRated, so 4 asks again; accepting there sets it,
// and 5 stays quiet.
TEST(RatePrompt, AsksFromTheThirdLaunchUntilAcceptedAndKeepsAskingAfterLater) {
  Launches run;
  for (int launch = 1; launch <= 5; ++launch) {
    run.Launch();
    run.Step(1);
    EXPECT_EQ(run.Prefs().GetInt("launchCount", 0), launch);
    // Launch 3 is answered "later", launch 4 accepts.
    EXPECT_EQ(run.PanelOnScreen(), launch == 3 || launch == 4) << "launch " << launch;
    if (launch == 3) {
      // It stays over the menu the start screen leads to.
      run.Step(2.5f);
      EXPECT_EQ(run.e->activeSceneName(), "MainScene");
      EXPECT_TRUE(run.PanelOnScreen());
      run.Tap("LaterButton");
      run.Step(1);
      EXPECT_FALSE(run.Rate()->panelShown());
      EXPECT_EQ(run.Prefs().GetInt("HasRated", 0), 0);
    }
    if (launch == 4) {
      const int coins = run.Coins();
      run.Tap("RateButton");
      run.Step(1);
      // No review flow on this device: the store page instead, and the panel goes.
      EXPECT_EQ(run.Prefs().GetInt("HasRated", 0), 1);
      ASSERT_EQ(run.e->device().openedUrls().size(), 1u);
      EXPECT_EQ(run.e->device().openedUrls()[0], run.Rate()->storeUrl);
      EXPECT_FALSE(run.Rate()->panelShown());
      EXPECT_EQ(run.Coins(), coins) << "rating pays nothing";
    }
  }
  // Accepted once: never asked again, but the menu's rate control still opens it.
  EXPECT_FALSE(run.PanelOnScreen());
  run.Rate()->StartRateProcess();
  run.Step(1);
  EXPECT_TRUE(run.PanelOnScreen());
}

TEST(RatePrompt, AcceptingTwiceLaunchesTheReviewOnce) {
  Launches run;
  // Three launches reach the first prompt. The earlier two add nothing to the counters below, as
  // each launch has its own engine and store.
  for (int i = 0; i < 3; ++i) run.Launch(StoreReviewService::Answer::Succeed, StoreReviewService::Answer::Succeed);
  run.Step(0.5f);
  ASSERT_TRUE(run.PanelOnScreen());
  EXPECT_EQ(run.Store().ticketRequests(), 1) << "the ticket is asked for as the panel shows";
  // No frame runs between the two calls, as with a very quick double tap; the second must not
  // start another review.
  run.Rate()->Rate();
  run.Rate()->Rate();
  run.Step(1);
  EXPECT_EQ(run.Store().launches(), 1);
  EXPECT_EQ(run.Store().ticketRequests(), 1) << "the ticket from the panel was used";
  EXPECT_TRUE(run.e->device().openedUrls().empty()) << "the review ran, no store page";
  EXPECT_FALSE(run.Rate()->panelShown());
}

TEST(RatePrompt, EveryReviewFailureEndsOnTheStorePage) {
  using A = StoreReviewService::Answer;
  struct Case {
    A ticket, launch;
    int ticketRequests;  // the panel's, plus one more when accepting found no ticket
    int launches;
  };
  // A failed ticket makes 2 requests and no launch; a ticket that arrives but fails to launch
  // makes 1 and 1. Either way the store page opens once and HasRated is set.
  for (const Case& c : {Case{A::Fail, A::Fail, 2, 0}, Case{A::Succeed, A::Fail, 1, 1}}) {
    Launches run;
    for (int i = 0; i < 3; ++i) run.Launch(c.ticket, c.launch);
    run.Step(0.5f);
    ASSERT_TRUE(run.PanelOnScreen());
    run.Tap("RateButton");
    run.Step(1);
    EXPECT_EQ(run.Store().ticketRequests(), c.ticketRequests);
    EXPECT_EQ(run.Store().launches(), c.launches);
    EXPECT_EQ(run.e->device().openedUrls().size(), 1u);
    EXPECT_FALSE(run.Rate()->panelShown());
    EXPECT_EQ(run.Prefs().GetInt("HasRated", 0), 1);
  }
}

// Wait keeps the ticket request pending, so closing can be tried while it runs: the request must
// be withdrawn from the store, not just ignored.
TEST(RatePrompt, ClosingWhileTheTicketIsComingCancelsItAndALaterAcceptAsksAgain) {
  Launches run;
  for (int i = 0; i < 3; ++i) run.Launch(StoreReviewService::Answer::Wait, StoreReviewService::Answer::Succeed);
  run.Step(0.5f);
  ASSERT_TRUE(run.PanelOnScreen());
  EXPECT_TRUE(run.Rate()->ticketRequestRunning());
  EXPECT_EQ(run.Store().pendingCount(), 1);
  run.Tap("LaterButton");
  EXPECT_FALSE(run.Rate()->ticketRequestRunning());
  EXPECT_EQ(run.Store().pendingCount(), 0) << "the request was cancelled";

  run.Rate()->StartRateProcess();
  ASSERT_FALSE(run.Rate()->_playReviewInfo);
  run.Rate()->Rate();
  EXPECT_EQ(run.Store().launches(), 0) << "no ticket yet: a new one is asked for first";
  // The answer turns to Succeed after Rate was called, so the accept has to be remembered: the
  // review launches within the next 15 frames with no further call.
  run.Store().ticketAnswer = StoreReviewService::Answer::Succeed;
  run.Step(0.5f);
  EXPECT_EQ(run.Store().launches(), 1);
  EXPECT_TRUE(run.e->device().openedUrls().empty());
  EXPECT_FALSE(run.Rate()->panelShown());
}

TEST(RatePanelFade, FadesInAndOutOverItsDurationThenHides) {
  Engine e;
  e.System<UiSystem>();
  GameObject* canvas = CreateCanvas(e, "C", 0);
  GameObject* panel = e.CreateGameObject("Panel", &canvas->transform);
  panel->AddComponent<RectTransform>();
  auto* group = panel->AddComponent<CanvasGroup>();
  // The fader sits on an object other than the panel it hides, so it stays active while the panel
  // is off.
  GameObject* driver = e.CreateGameObject("Driver");
  auto* fader = driver->AddComponent<RatePanelManager>();
  fader->ratePanelCanvasGroup = group;
  fader->fadeDuration = 0.5f;
  const float dt = 0.1f;
  e.Frame(dt);
  EXPECT_FALSE(panel->activeSelf()) << "hidden at start";
  fader->ShowRatePanel();
  EXPECT_TRUE(panel->activeSelf());
  for (int i = 0; i < 2; ++i) e.Frame(dt);
  // Two frames are 0.2 s of 0.5, hence 0.4; after six frames, 0.6 s, the alpha has to stop at 1.
  EXPECT_NEAR(group->alpha, 0.4f, 0.02f);
  for (int i = 0; i < 4; ++i) e.Frame(dt);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  fader->OnCloseButtonClicked();
  for (int i = 0; i < 3; ++i) e.Frame(dt);
  EXPECT_TRUE(panel->activeSelf()) << "still fading";
  // Three frames down from a full 1: 1 - 0.3 / 0.5 = 0.4. The panel may be switched off only when
  // the fade is over.
  EXPECT_NEAR(group->alpha, 0.4f, 0.02f);
  for (int i = 0; i < 3; ++i) e.Frame(dt);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

}  // namespace
