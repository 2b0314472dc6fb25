// Advertising on the game's own scenes: pacing of interstitials and app-open ads across
// requests and restarts, load retries, rewarded videos that pay once and only when watched
// to the end, and the lucky spin's extra spin bought with a video.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "fishing/active_equpment.h"
#include "platform/ads.h"
#include "rewards/ads_button_manager.h"
#include "rewards/ads_controller.h"
#include "rewards/ads_manager.h"
#include "rewards/house_ad_panel.h"
#include "scenes/house_ads.h"
#include "shell/settings_panel.h"
#include "spin_fixture.h"

namespace {

// A whole game run with the advertising reachable from it: the controller that decides when to
// ask, the house network that loads and shows, and the panel on screen. Tests open the menu with
// their settings, let game time pass in frames, and read the stored pacing counters back. The
// accessors look their object up on each call, so they stay right after Boot() or a scene change,
// while a pointer a test has kept may not.
struct AdsWorld : SpinWorld {
  using SpinWorld::SpinWorld;
  AdsController* ads() { return AdsController::Instance(); }
  HouseAdProvider* house() { return e->System<AdsSystem>().house(); }
  HouseAdPanel* Panel() { return e->FindObjectOfType<HouseAdPanel>(); }
  // A key that was never written reads as 0, the same as one that was reset.
  int Pref(const char* key) { return store().GetInt(key, 0); }
  // The main menu of a new run; configure sees the controller before it starts.
  void OpenMenu(const std::function<void(AdsController&)>& configure = nullptr) {
    // Stored before the scene loads, so the menu finds the current day there from the start.
    store().SetInt("LAST_DAY_GAME", now.day);
    ASSERT_TRUE(e->LoadSceneNow("MainScene"));
    // A failed ASSERT in this helper returns from OpenMenu only; the calling test goes on after
    // it.
    ASSERT_NE(ads(), nullptr);
    // The scene is loaded but no frame has run yet. Delays, providers and planned load failures
    // have to be set here, because the frame below starts the controller and with it the first
    // loads.
    if (configure) configure(*ads());
    Step(kFrame);
  }
  // Steps until the condition holds; false when it did not within the time.
  bool StepUntil(const std::function<bool()>& done, float maxSeconds) {
    // The condition is tested before each frame, so one that already holds costs no game time. The
    // check after the loop covers the last frame, which the loop itself would miss.
    for (int i = 0; i < static_cast<int>(maxSeconds / kFrame); ++i) {
      if (done()) return true;
      e->Frame(kFrame);
    }
    return done();
  }
  // Closes the ad as a player would. An interstitial can't be closed at first, so tapping without
  // the wait would leave it up. The frame after the tap lets the panel go before its absence is
  // checked.
  void CloseAd() {
    HouseAdPanel* p = Panel();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(StepUntil([p] { return p->closable(); }, 10));
    Tap(p->closeButton->gameObject());
    Step(kFrame);
    ASSERT_EQ(Panel(), nullptr);
  }
  // The button is reached through its holder because tests need the pointer while the button
  // itself is hidden. Gives nullptr when the holder or the button isn't in the scene.
  GameObject* FreeCoinsButton() {
    GameObject* holder = e->Find("Canvas/FreeCoins");
    Transform* t = holder ? holder->transform.Find("FreeCoinsButton") : nullptr;
    return t ? t->gameObject() : nullptr;
  }
};

// Pacing used by most interstitial tests: no app-open ad at the start, 5 s of quiet after the
// start, 30 s of quiet after a shown ad, and two requests skipped before one shows.
// InterstitialDelayTime is in seconds, while InterstitalDelay is a number of requests. The stored
// key "InterstitalDelay" holds the running count, not this setting.
void Quiet(AdsController& a) {
  a.OnShowOpenGame = false;
  a.ShowInterstitalAfterTime = 5;
  a.InterstitialDelayTime = 30;
  a.InterstitalDelay = 2;
}

// Follows the counter through two ads with a spacing of 2. Requests one and two raise it to 1 and
// 2, and the third finds it at 2, shows an ad and sets it to 0. After that, three requests in the
// quiet time take it to 3 without an ad, so the first request after the quiet time shows one at
// once. "ShowInterstitalAftertime" and "RemoveAddsForTime" are 1 while the quiet time after the
// start and after an ad last.
TEST(AdPacing, InterstitialsSkipRequestsAndKeepQuietAfterTheStartAndAfterEachShown) {
  AdsWorld w;
  w.OpenMenu(Quiet);
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckInterstitial(); }, 5));
  // Ready, but the start's quiet time is on: the request is only counted.
  w.ads()->ShowInterstitial();
  EXPECT_EQ(w.Pref("InterstitalDelay"), 1);
  EXPECT_EQ(w.Panel(), nullptr);
  w.Step(5);
  EXPECT_EQ(w.Pref("ShowInterstitalAftertime"), 0);
  w.ads()->ShowInterstitial();
  EXPECT_EQ(w.Pref("InterstitalDelay"), 2);
  EXPECT_EQ(w.Panel(), nullptr);
  bool closed = false;
  w.ads()->ShowInterstitial([&](bool ok) { closed = ok; });
  ASSERT_NE(w.Panel(), nullptr) << "the third ready request shows one";
  EXPECT_EQ(w.Panel()->showing.format, AdFormat::Interstitial);
  EXPECT_EQ(w.Pref("InterstitalDelay"), 0);
  EXPECT_EQ(w.Pref("RemoveAddsForTime"), 1);
  EXPECT_FALSE(w.Panel()->closable()) << "the panel holds for a moment first";
  w.CloseAd();
  EXPECT_TRUE(closed);

  // A new one loads, but the quiet time after the shown one only counts requests.
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckInterstitial(); }, 5));
  for (int i = 1; i <= 3; ++i) {
    w.ads()->ShowInterstitial();
    EXPECT_EQ(w.Pref("InterstitalDelay"), i);
    EXPECT_EQ(w.Panel(), nullptr);
  }
  // One second more than the 30 s set by Quiet, so the flag has surely been cleared.
  w.Step(31);
  EXPECT_EQ(w.Pref("RemoveAddsForTime"), 0);
  w.ads()->ShowInterstitial();
  ASSERT_NE(w.Panel(), nullptr) << "requests in the quiet time count toward the spacing";
  EXPECT_EQ(w.Pref("InterstitalDelay"), 0);
  // In the menu it leads on to the lakes, and the network hears of one close.
  w.Step(0.1f);
  ASSERT_TRUE(w.Panel()->callToAction->activeInHierarchy());
  // Taken while the ad is up, so the difference below counts only loads started by leaving it. Two
  // reports of the same close would make it 2.
  const int loads = w.house()->loadsStarted();
  w.Tap(w.Panel()->callToAction.get());
  w.Step(0.2f);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_EQ(w.e->activeSceneName(), "QuestScene");
  EXPECT_FALSE(w.house()->IsShowing());
  EXPECT_EQ(w.house()->loadsStarted(), loads + 1) << "one close, one new load";

  // The count persists across runs; the quiet-time flags are cleared at every start.
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckInterstitial(); }, 5));
  w.ads()->ShowInterstitial();
  EXPECT_EQ(w.Pref("InterstitalDelay"), 1);
  // A new run over the same store. The last ad was shown only a few seconds ago, well inside its
  // 30 s of quiet, so the 0 read for "RemoveAddsForTime" below comes from the start and not from
  // the time running out.
  w.Boot();
  w.OpenMenu(Quiet);
  EXPECT_EQ(w.Pref("RemoveAddsForTime"), 0);
  EXPECT_EQ(w.Pref("ShowInterstitalAftertime"), 1);
  EXPECT_EQ(w.Pref("InterstitalDelay"), 1);
}

// Eight seconds outlast the 5 s quiet time, so the missing ad is the one thing holding the
// requests back. Five requests are more than the spacing of 2: if unready requests counted, the
// counter would not stay at 0. The 1000 planned failures are far more than the retries that fit in
// this time.
TEST(AdPacing, AnInterstitialThatNeverLoadsCountsNothingAndNeverShows) {
  AdsWorld w;
  w.OpenMenu([&](AdsController& a) {
    Quiet(a);
    w.house()->FailNextLoads(AdFormat::Interstitial, 1000);
  });
  w.Step(8);
  for (int i = 0; i < 5; ++i) w.ads()->ShowInterstitial();
  EXPECT_EQ(w.Pref("InterstitalDelay"), 0);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_GT(w.ads()->retryAttempt, 0) << "failed loads are retried";
}

// The cases share one run, so the counter adds up and their order matters: the quest leaves it at
// 0, free fishing makes it 1, the tournament 2. With a spacing of 2 none of them shows an ad,
// which would cover the scene and reset the counter.
TEST(AdPacing, EndingFreeFishingAsksForAnInterstitialAndAQuestDoesNot) {
  AdsWorld w;
  w.OpenMenu(Quiet);
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckInterstitial(); }, 5));
  w.Step(5);
  struct Case {
    LocationType type;
    int counted;
  };
  for (const Case& c : {Case{LocationType::Quest, 0}, Case{LocationType::FreeFishing, 1}, Case{LocationType::Tournament, 2}}) {
    ASSERT_TRUE(w.e->LoadSceneNow("WillowPond"));
    w.Step(0.5f);
    // Set after the scene is running, so that the end button alone meets the type under test.
    w.Player().CurrentLocationType = c.type;
    ActiveEqupment* eq = w.e->FindObjectOfType<ActiveEqupment>();
    ASSERT_NE(eq, nullptr);
    eq->GamePauseEndFishingBtn();
    w.Step(0.5f);
    EXPECT_EQ(w.Pref("InterstitalDelay"), c.counted) << static_cast<int>(c.type);
  }
}

TEST(AdPacing, AppOpenAdsAtStartFollowTheirDelayAcrossLaunches) {
  AdsWorld w;
  // Delay 2 on a fresh installation: the first two launches are skipped, then every other.
  std::vector<bool> shown;
  // Each launch is a new run over the same store, which is how the count passes from one to the
  // next. The first launch uses the run the world was made with, so Boot() is needed only from the
  // second on.
  for (int launch = 1; launch <= 5; ++launch) {
    if (launch > 1) w.Boot();
    w.OpenMenu([](AdsController& a) { a.AppOpenDelay = 2; });
    w.Step(4);
    HouseAdPanel* p = w.Panel();
    shown.push_back(p && p->showing.format == AdFormat::AppOpen);
    if (p) w.CloseAd();
    w.Step(1);
    // Holds whether the launch showed an ad or skipped it.
    EXPECT_TRUE(w.ads()->CheckFirstCallOpenAds);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, true}));
}

TEST(AdPacing, AnAppOpenAdReadyOnlyAfterFiftySecondsIsNotShownAtStart) {
  struct Case {
    float loadSeconds;
    bool shown;
  };
  // With a delay of 0 only the loading time decides. The 60 s cover all three: at 55 s the ad does
  // become ready within the test, so its absence shows that the watcher had already stopped, not
  // that loading was still going on.
  for (const Case& c : {Case{1.0f, true}, Case{49.0f, true}, Case{55.0f, false}}) {
    AdsWorld w;
    w.OpenMenu([&](AdsController& a) {
      a.AppOpenDelay = 0;
      w.house()->loadSeconds = c.loadSeconds;
    });
    w.Step(60);
    EXPECT_EQ(w.Panel() != nullptr, c.shown) << c.loadSeconds;
    EXPECT_EQ(w.ads()->CountForShow, 100) << "the watcher stops after 50 s";
    EXPECT_FALSE(w.ads()->IsInvoking("StartupWatcher"));
  }
}

TEST(AdPacing, ComingBackToTheGameShowsAnAppOpenAdOnlyEveryDelayPlusOneTimes) {
  // Ads at the start are switched off, so the returns alone are counted. With a delay of 1, the
  // first return is skipped and the second shows, then the same again.
  AdsWorld w;
  w.OpenMenu([](AdsController& a) {
    a.OnShowOpenGame = false;
    a.AppOpenDelay = 1;
  });
  ASSERT_TRUE(w.StepUntil([&] { return w.house()->IsReady(AdFormat::AppOpen, w.ads()->AppOpenAdUnitId); }, 5));
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    w.e->device().NotifyFocus(false);
    w.e->device().NotifyFocus(true);
    w.Step(2);
    shown.push_back(w.Panel() != nullptr);
    if (w.Panel()) w.CloseAd();
    // Gives the next ad time to load after a close; a return that finds none ready would upset the
    // pattern.
    w.Step(2);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
}

// A network whose notifications the test sends itself, to see when the controller loads.
struct ScriptedNetwork : AdProvider {
  // Each load asked for, with the network time at that moment, in order.
  std::vector<std::pair<AdFormat, double>> loads;
  // Time of the latest Tick, so it moves in whole frames and measured delays can be off by about
  // that much.
  double now = 0;
  void SetSdkKey(const std::string&) override {}
  void Initialize() override {
    if (callbacks_.initialized) callbacks_.initialized();
  }
  bool IsInitialized() const override { return true; }
  void Load(AdFormat f, const std::string&) override { loads.push_back({f, now}); }
  bool IsReady(AdFormat, const std::string&) const override { return false; }
  void Show(AdFormat f, const std::string& unit) override {
    if (callbacks_.showFailed) callbacks_.showFailed(f, unit, "not ready");
  }
  void CreateMRec(const std::string&, float, float) override {}
  void ShowMRec(const std::string&) override {}
  void HideMRec(const std::string&) override {}
  void Tick(double t) override { now = t; }
};

// A network with every advertisement ready; shows are reported shown, the rest is the test's.
struct ReadyNetwork : ScriptedNetwork {
  std::vector<AdFormat> shows;
  bool IsReady(AdFormat, const std::string&) const override { return true; }
  void Show(AdFormat f, const std::string& unit) override {
    shows.push_back(f);
    if (callbacks_.shown) callbacks_.shown(f, unit);
  }
};

// A spacing of 0 would let every ready request show, so after the start's quiet time only the open
// video can hold the interstitial back. The two held requests take the counter to 1 and 2; the one
// after the close shows and resets it.
TEST(AdPacing, ARequestWhileAFullScreenAdIsUpIsCountedAndShowsNothing) {
  AdsWorld w;
  auto owned = std::make_unique<ReadyNetwork>();
  ReadyNetwork* net = owned.get();
  // AdsSystem owns the network from here on; the raw pointer is good only while this world keeps
  // it as its provider. It is set before OpenMenu so that the controller initializes this network
  // and not the house one.
  w.e->System<AdsSystem>().SetProvider(std::move(owned));
  w.OpenMenu([](AdsController& a) {
    Quiet(a);
    a.InterstitalDelay = 0;
  });
  w.Step(6);  // past the start's quiet time
  w.ads()->ShowReward([](bool) {});
  ASSERT_EQ(net->shows, (std::vector<AdFormat>{AdFormat::Rewarded}));
  for (int i = 1; i <= 2; ++i) {
    w.ads()->ShowInterstitial();
    EXPECT_EQ(w.Pref("InterstitalDelay"), i) << "counted as the pacing counts a suppressed request";
  }
  EXPECT_EQ(net->shows.size(), 1u) << "no interstitial over the video";
  net->callbacks().closed(AdFormat::Rewarded, "unit");
  w.ads()->ShowInterstitial();
  EXPECT_EQ(net->shows.back(), AdFormat::Interstitial);
  EXPECT_EQ(w.Pref("InterstitalDelay"), 0);
}

// The delay is 2 s doubled with each failure in a row and held at 64 s. Interstitial failures give
// 2, 4 and 8; the first rewarded failure then gives 16 instead of 2, because both formats use one
// count; four more give 32, 64, 64 and 64.
TEST(AdPacing, LoadFailuresRetryWithADoublingDelaySharedByInterstitialAndRewarded) {
  AdsWorld w;
  auto owned = std::make_unique<ScriptedNetwork>();
  ScriptedNetwork* net = owned.get();
  w.e->System<AdsSystem>().SetProvider(std::move(owned));
  w.OpenMenu(Quiet);
  ASSERT_EQ(net->loads.size(), 3u) << "app-open, interstitial and rewarded";
  auto fail = [&](AdFormat f) { net->callbacks().loadFailed(f, "unit", "no fill"); };
  // Waits for the next load after a failure, checks that it is for the failed format, and gives
  // the seconds since `from`. The limit of 80 s leaves room for the longest delay of 64 s.
  auto nextLoadAfter = [&](AdFormat f, double from) {
    const size_t before = net->loads.size();
    EXPECT_TRUE(w.StepUntil([&] { return net->loads.size() > before; }, 80));
    EXPECT_EQ(net->loads.back().first, f);
    return net->loads.back().second - from;
  };
  std::vector<double> delays;
  for (int i = 0; i < 3; ++i) {
    // Read before the failure is sent, as the delay runs from that moment.
    const double at = net->now;
    fail(AdFormat::Interstitial);
    delays.push_back(nextLoadAfter(AdFormat::Interstitial, at));
  }
  double at = net->now;
  fail(AdFormat::Rewarded);
  delays.push_back(nextLoadAfter(AdFormat::Rewarded, at));
  for (int i = 0; i < 4; ++i) {
    at = net->now;
    fail(AdFormat::Rewarded);
    delays.push_back(nextLoadAfter(AdFormat::Rewarded, at));
  }
  const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64, 64};
  ASSERT_EQ(delays.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(delays[i], expected[i], 0.07) << i;
  // A success starts the count again.
  net->callbacks().loaded(AdFormat::Rewarded, "unit");
  at = net->now;
  fail(AdFormat::Interstitial);
  // The success was a rewarded video and the failure an interstitial, so a delay of 2 s shows that
  // the reset is shared as well.
  EXPECT_NEAR(nextLoadAfter(AdFormat::Interstitial, at), 2, 0.07);
}

TEST(RewardedVideo, FreeCoinsArePaidOnceAndOnlyForAVideoWatchedToTheEnd) {
  AdsWorld w(5, 390, 844);
  w.OpenMenu([](AdsController& a) { a.OnShowOpenGame = false; });
  GameObject* button = w.FreeCoinsButton();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf()) << "hidden while the first video loads";
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckReward(); }, 5));
  w.Step(0.3f);
  ASSERT_TRUE(button->activeSelf()) << "shown within a quarter second of a video being ready";
  const int coins = w.Player().Coins;

  // Left half-way: nothing is paid, then or later.
  w.Tap(button);
  HouseAdPanel* video = w.Panel();
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->showing.format, AdFormat::Rewarded);
  EXPECT_TRUE(video->closable());
  // Long enough for the video to be running, too short for it to end, so this close must not pay.
  w.Step(2);
  w.Tap(video->closeButton->gameObject());
  w.Step(0.5f);
  EXPECT_EQ(w.Panel(), nullptr);
  EXPECT_EQ(w.Player().Coins, coins);
  w.Step(0.3f);
  EXPECT_FALSE(button->activeSelf()) << "hidden while the next video loads";

  // Watched to the end: 200 coins, once, however the end is reported.
  ASSERT_TRUE(w.StepUntil([&] { return button->activeSelf(); }, 5));
  w.Tap(button);
  video = w.Panel();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return video->completed(); }, 10));
  // Paid when the video ends, while its panel is still open; closing it later adds nothing.
  EXPECT_EQ(w.Player().Coins, coins + AdsButtonManager::kCoins);
  EXPECT_TRUE(video->rewardDone->activeInHierarchy());
  // Fetched while the ad is up. Calling completed() by hand repeats the report that has already
  // paid, and the coins must stay the same.
  const HouseAdShowing* showing = w.house()->current();
  ASSERT_NE(showing, nullptr);
  showing->completed();
  w.Tap(video->closeButton->gameObject());
  w.Step(0.5f);
  EXPECT_EQ(w.Player().Coins, coins + AdsButtonManager::kCoins);
  EXPECT_EQ(w.store().GetInt("COINS", 0), coins + AdsButtonManager::kCoins) << "stored at once";

  // A paid video rests the button for its wait.
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckReward(); }, 5));
  w.Step(0.5f);
  // A video is ready at this point, so the button is hidden by its wait and not for lack of a
  // video.
  EXPECT_FALSE(button->activeSelf());
}

// Networks differ in whether the close or the reward is reported first. If the close cleared
// RewardFunction, a reward arriving after it would have nobody to pay, so the callback stays until
// another ShowReward replaces it.
TEST(RewardedVideo, TheRewardCallbackStaysSetSoARewardReportedAfterTheCloseStillPays) {
  AdsWorld w;
  auto owned = std::make_unique<ReadyNetwork>();
  ReadyNetwork* net = owned.get();
  w.e->System<AdsSystem>().SetProvider(std::move(owned));
  w.OpenMenu(Quiet);
  int paid = 0;
  w.ads()->ShowReward([&](bool ok) { paid += ok ? 1 : 0; });
  // This network says "closed" first and "reward earned" after it.
  net->callbacks().closed(AdFormat::Rewarded, "unit");
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(static_cast<bool>(w.ads()->RewardFunction)) << "kept over the close";
  net->callbacks().rewardEarned("unit");
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(static_cast<bool>(w.ads()->RewardFunction)) << "kept after paying";
  // The next video with a callback of its own replaces it.
  int second = 0;
  w.ads()->ShowReward([&](bool ok) { second += ok ? 1 : 0; });
  net->callbacks().rewardEarned("unit");
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(second, 1);
}

// Three ways to fail in one run: nothing loaded, nothing to draw on, and a panel that vanishes.
// All the callbacks set the same flag whatever they are passed, so the single check at the end
// shows that none was called, not even with false.
TEST(RewardedVideo, FailuresPayNothingAndBreakNothing) {
  AdsWorld w;
  w.OpenMenu([&](AdsController& a) {
    a.OnShowOpenGame = false;
    w.house()->FailNextLoads(AdFormat::Rewarded, 2);
  });
  const int coins = w.Player().Coins;
  bool paid = false;
  // Nothing ready: the request does nothing and keeps no promise for a later video.
  AdsManager::Instance()->ShowReward([&] { paid = true; });
  EXPECT_EQ(w.Panel(), nullptr);
  w.Step(3);
  // At 3 s the retry after 2 s has failed too and the one after another 4 s is still to come. That
  // third load succeeds, within the 10 s allowed below.
  EXPECT_FALSE(w.ads()->CheckReward()) << "two failed loads, retried after 2 and 4 s";
  EXPECT_FALSE(w.FreeCoinsButton()->activeSelf());
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckReward(); }, 10));

  // The screen cannot draw it: the show fails, a new video loads, nothing is paid.
  w.house()->SetPresenter(nullptr);
  w.ads()->ShowReward([&](bool) { paid = true; });
  // The failed show uses up the loaded video, so none is ready until a new one has loaded.
  EXPECT_FALSE(w.ads()->CheckReward());
  InstallHouseAds(*w.e);
  ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckReward(); }, 5));

  // The panel goes away without a close (the run ends mid-video).
  w.ads()->ShowReward([&](bool) { paid = true; });
  ASSERT_NE(w.Panel(), nullptr);
  w.Step(1);
  w.e->Destroy(w.Panel()->gameObject());
  // Runs past the moment the video would have ended, so a showing that went on without its panel
  // would have paid by now.
  w.Step(w.house()->videoSeconds + 1);
  EXPECT_FALSE(w.house()->IsShowing());
  EXPECT_FALSE(paid);
  EXPECT_EQ(w.Player().Coins, coins);
}

TEST(RewardedVideo, TheLuckySpinsExtraSpinIsARewardedVideo) {
  AdsWorld w(9);
  w.OpenMenu([](AdsController& a) { a.OnShowOpenGame = false; });
  // Uses up the day's own spin first, so that a further spin has to come from a video.
  w.Day().TakeSpin(w.now);
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return win->videoButton->activeSelf(); }, 5)) << "offered once a video is ready";

  // Left before its end: no spin.
  w.Tap(win->videoButton.get());
  ASSERT_NE(w.Panel(), nullptr);
  EXPECT_FALSE(win->videoButton->activeSelf()) << "no second video over the first";
  w.Step(1);
  w.Tap(w.Panel()->closeButton->gameObject());
  w.Step(0.2f);
  EXPECT_EQ(w.Day().extraSpins(), 0);

  // Watched: one extra spin, and the spin button works again.
  ASSERT_TRUE(w.StepUntil([&] { return win->videoButton->activeSelf(); }, 5));
  w.Tap(win->videoButton.get());
  HouseAdPanel* video = w.Panel();
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return video->completed(); }, 10));
  // Granted at the end of the video; the same check after CloseAd() makes sure the close doesn't
  // grant a second one.
  EXPECT_EQ(w.Day().extraSpins(), 1);
  w.CloseAd();
  EXPECT_EQ(w.Day().extraSpins(), 1);
  w.Step(0.1f);
  EXPECT_TRUE(win->spinButton->interactable);
  w.TapSpinButton(win);
  ASSERT_TRUE(w.RunSpin(win));
  // The spin just made used up the extra one, taking the count from 1 back to 0.
  EXPECT_EQ(w.Day().extraSpins(), 0);
}

TEST(HouseAds, TheSettingsFrameShowsTheMediumRectangleWhileOpen) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{390, 844}}) {
    AdsWorld w(3, width, height);
    w.OpenMenu([](AdsController& a) { a.OnShowOpenGame = false; });
    w.Tap(w.e->Find("Canvas/MenuButtons/SettingsButton"));
    SettingsPanel* settings = w.e->FindObjectOfType<SettingsPanel>();
    ASSERT_NE(settings, nullptr);
    // Checked on both sides: the controller believes the rectangle is shown, and the house network
    // shows it under the same unit id.
    EXPECT_TRUE(w.ads()->mrecShown());
    EXPECT_TRUE(w.house()->mrecShown(w.ads()->MRecAdUnitId));
    Transform* ad = settings->PanelMrec->gameObject()->transform.Find("HouseAd");
    ASSERT_NE(ad, nullptr);
    // Screen rectangles are read right after this, so the layout has to be brought up to date
    // first.
    w.e->System<UiSystem>().UpdateLayout();
    const Rect frame = settings->PanelMrec->screenRect();
    const Rect r = GetRect(ad->gameObject())->screenRect();
    EXPECT_GE(r.x, frame.x);
    EXPECT_LE(r.x + r.width, frame.x + frame.width + 0.5f);
    w.Tap(w.e->Find("CloseButton"));
    EXPECT_FALSE(w.ads()->mrecShown());
    EXPECT_EQ(settings->PanelMrec->gameObject()->transform.Find("HouseAd"), nullptr);
  }
}

TEST(HouseAds, EveryAdvertisementFitsPortraitAndLandscapeScreens) {
  for (auto [width, height] : {std::pair{1280, 720}, std::pair{844, 390}, std::pair{390, 844}}) {
    AdsWorld w(4, width, height);
    w.OpenMenu([](AdsController& a) { a.OnShowOpenGame = false; });
    ASSERT_TRUE(w.StepUntil([&] { return w.ads()->CheckReward(); }, 5));
    // The callback is empty because only the panel's layout matters here; the rewarded video
    // stands for the panel's design on each screen shape.
    w.ads()->ShowReward([](bool) {});
    HouseAdPanel* p = w.Panel();
    ASSERT_NE(p, nullptr);
    w.Step(0.2f);
    w.e->System<UiSystem>().UpdateLayout();
    const Rect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
    // True when `in` lies within `out`, with half a pixel of slack on each side for rounding. The
    // card is held against the screen and the parts against the card, so parts that pass are on
    // the screen too, within a pixel.
    auto inside = [](const Rect& in, const Rect& out) {
      return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
             in.y + in.height <= out.y + out.height + 0.5f;
    };
    Transform* card = p->gameObject()->transform.Find("Card");
    ASSERT_NE(card, nullptr);
    const Rect cr = GetRect(card->gameObject())->screenRect();
    EXPECT_TRUE(inside(cr, screen)) << width << "x" << height;
    for (const char* part : {"View", "Words", "CloseButton"})
      EXPECT_TRUE(inside(GetRect(card->Find(part)->gameObject())->screenRect(), cr)) << part << " " << width;
    // Fitting is not enough: each text found must have real words, neither empty nor the
    // placeholder "Undefined".
    for (Text* t : p->gameObject()->GetComponentsInChildren<Text>()) {
      EXPECT_FALSE(t->text.empty()) << t->gameObject()->name;
      EXPECT_NE(t->text, "Undefined") << t->gameObject()->name;
    }
  }
}

}  // namespace
