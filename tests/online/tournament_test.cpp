// Tournaments against the real game server on 127.0.0.1 (SQLite, and PostgreSQL when ./test
// gives one): the menu window, joining with the fee paid once, the tournament location with
// its fish reports and standings, the end of time with places and prizes paid once, and a
// join that comes after the end.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <string>

#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/line_tenson_bar.h"
#include "online/tournament_helpers.h"
#include "online/tournament_reply.h"
#include "online/running_server.h"
#include "server/server_fixture.h"
#include "shell/main_scene.h"

namespace {

using onlinetest::Phone;
using onlinetest::serverUrl;
using namespace tournamenttest;

constexpr int64_t kMinute = 60000;

class TournamentTest : public onlinetest::RunningServerTest {
 protected:
  void Configure(gameserver::ServerConfig& config) override {
    config.tournamentNow = true;  // one hour from now, location 0, most fish wins
    config.schedule.entryFee = 100;
  }

  // Another angler in the same tournament with a number of fish.
  servertest::Player Rival(int64_t tournament, int fish) {
    servertest::Player p = harness->registerPlayer();
    EXPECT_EQ(harness->ask({{"QUERY", "JOIN_TOURNAMENT"},
                            {"PLAYER_ID", std::to_string(p.id)},
                            {"TOURNAMENT_ID", std::to_string(tournament)}},
                           p.token),
              "1");
    for (int i = 0; i < fish; ++i)
      EXPECT_EQ(harness->ask({{"QUERY", "ADD_TOURNAMENT_FISH"},
                              {"PLAYER_ID", std::to_string(p.id)},
                              {"TOURNAMENT_ID", std::to_string(tournament)},
                              {"FISH_WEIGHT", "0.80"},
                              {"FISH_ID", "1"}},
                             p.token),
                "1");
    return p;
  }

  // From the menu into the tournament location after joining.
  void JoinAndEnter(Phone& d) {
    OpenWindow(d, TournamentState::Available);
    d.Tap(kJoin);
    ASSERT_TRUE(d.RunUntil([&] { return shown(d, kEnter); }));
    d.Tap(kEnter);
    ASSERT_TRUE(d.RunUntil([&] { return manager(d) && manager(d)->isTournamentLoaded; }, 30));
  }

  // A fish in hand, kept or released with the catch screen's buttons.
  void Land(Phone& d, int fish, float kg, bool keep) {
    auto* equipment = FindObjectOfType<ActiveEqupment>();
    auto* fishManager = FindObjectOfType<FishManager>();
    ASSERT_TRUE(equipment && fishManager);
    int before = d.CountStarting("fish added");
    fishManager->random_fish_id = fish;
    fishManager->fish_weight = kg;
    FishManager::isCatch = true;
    if (keep)
      equipment->KeepFishBtn();
    else
      equipment->ReleaseFishBtn();
    ASSERT_TRUE(d.RunUntil([&] { return d.CountStarting("fish added") == before + 1; }));
    EXPECT_TRUE(d.Logged("dodaje rybe wynik: 1"));
  }
};
SERVER_BACKENDS(TournamentTest);

TEST_P(TournamentTest, WindowShowsTheTournamentAndJoiningPaysTheFeeOnce) {
  Phone d(url());
  ReadyInMenu(d, 1000);
  OpenWindow(d, TournamentState::Available);
  TournamentPanel* p = panel(d);
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/PictureFrame/LocationImage/NameBand/LocationName"),
            "Willow Pond");
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/Info/ParticipantsText"),
            "Participants: <color=green>0 / 50</color>");
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/Info/EntryFeeText"), "Entry fee: <b>100</b> coins");
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/Info/PrizePoolText"), "Prize pool: <b>0</b> coins");
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/Info/GoalRow/TargetText"), "Most fish");
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/Info/JoinButton/Fee"), "100");
  // Counting down from the hour: 0:59:5x.
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/Content/Info/TimerRow/TimerText").substr(0, 5), "0:59:");
  EXPECT_TRUE(shown(d, kJoin));
  EXPECT_FALSE(shown(d, kEnter));

  d.Tap(kJoin);
  ASSERT_TRUE(d.RunUntil([&] { return shown(d, kEnter); }));
  EXPECT_EQ(coins(d), 900);
  EXPECT_FALSE(shown(d, kJoin));
  ASSERT_TRUE(d.RunUntil([&] {
    return textOf(d, "Canvas/TournamentWindow/Content/Info/PrizePoolText") == "Prize pool: <b>100</b> coins";
  }));

  // Joining again (a second tap, a window opened anew, refreshes) takes nothing more.
  p->JoinToTournament();
  d.Settle();
  CloseWindow(d);
  OpenWindow(d, TournamentState::Available);
  for (int i = 0; i < 3; ++i) {
    int refreshes = d.CountStarting("download ");
    ASSERT_TRUE(d.RunUntil([&] { return d.CountStarting("download ") > refreshes; }));
  }
  EXPECT_TRUE(shown(d, kEnter));
  EXPECT_EQ(coins(d), 900);
  EXPECT_FALSE(d.store().HasKey(TournamentPanel::kJoiningKey));

  // Entering opens the tournament's location as a tournament.
  const int32_t id = p->currentTournamentId;
  d.Tap(kEnter);
  ASSERT_TRUE(d.RunUntil([&] { return d.engine.activeSceneName() == "WillowPond"; }, 30));
  EXPECT_EQ(d.game()->PlayerData_.CurrentLocationType, LocationType::Tournament);
  EXPECT_EQ(d.game()->PlayerData_.CurrentTournamentId, id);
  ASSERT_TRUE(d.RunUntil([&] { return manager(d) && manager(d)->isTournamentLoaded; }));
  EXPECT_TRUE(manager(d)->enabled());
  EXPECT_TRUE(shown(d, "Canvas/TournamentPanel/Box"));
}

TEST_P(TournamentTest, FishReportedStandingsShownAndTheEndPaysThePlaceOnce) {
  Phone d(url());
  ReadyInMenu(d, 1000);
  JoinAndEnter(d);
  TournamentManager* m = manager(d);
  const int64_t tournament = m->tournamentId();
  EXPECT_FALSE(shown(d, "Canvas/TournamentPanel/Box/YourPositionText")) << "no fish yet";
  EXPECT_EQ(textOf(d, "Canvas/TournamentPanel/Box/TargetText"), "Most fish");

  // Two rivals: one ahead of the player with three fish, one behind with one.
  Rival(tournament, 3);
  Rival(tournament, 1);
  Land(d, 2, 1.25f, true);
  Land(d, 4, 0.5f, false);  // a released fish counts too
  const std::string name = d.game()->PlayerData_.Name;
  // The standings come at once after a counted fish: the player is second of three.
  ASSERT_TRUE(
      d.RunUntil([&] { return textOf(d, "Canvas/TournamentPanel/Box/YourPositionText") == "Your position: 2 / 3"; }));
  GameObject* list = d.engine.Find("Canvas/TournamentPanel/Box/TopListContainer");
  ASSERT_NE(list, nullptr);
  d.Step();  // the rows of the last standings replaced
  ASSERT_EQ(list->transform.childCount(), 3);
  auto row = [&](int i) { return list->transform.GetChild(i)->gameObject()->GetComponent<TournamentTopItem>(); };
  // Pool of three fees: 210, 60 and 30 coins for the podium.
  EXPECT_EQ(row(0)->valueText->text, "3");
  EXPECT_EQ(row(0)->coinsValueText->text, "+210");
  EXPECT_EQ(row(1)->playerNameText->text, name);
  EXPECT_EQ(row(1)->valueText->text, "2");
  EXPECT_EQ(row(1)->coinsValueText->text, "+60");
  EXPECT_EQ(row(2)->coinsValueText->text, "+30");

  // The hour is over: results with the second place and its 60 coins, once.
  const int32_t before = coins(d);
  const int32_t awards = d.store().GetInt("AWARDS", 0);
  harness->clock += 61 * kMinute;
  ASSERT_TRUE(d.RunUntil([&] { return m->isPanelDone; }, 30));
  ASSERT_TRUE(shown(d, "Canvas/TournamentDonePanel/Window"));
  EXPECT_FALSE(shown(d, "Canvas/TournamentPanel/Box"));
  EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/Place2/Name"), name);
  EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/Place1/Value"), "3");
  EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/PlayerWiner/PlayerWinerText"),
            "Congratulations, you took second place! You won 60 coins");
  EXPECT_EQ(coins(d), before + 60);
  EXPECT_EQ(d.store().GetInt("AWARDS", 0), awards) << "only the first place brings an award";

  // The fallback and late answers change nothing more.
  d.Step(150);
  d.Settle();
  EXPECT_EQ(coins(d), before + 60);
  // A fish landed after the end is still reported; the server does not count it.
  m->AddFishTournamentTarget(1, 0.4f);
  d.Settle();
  EXPECT_TRUE(d.Logged("dodaje rybe wynik: 0"));

  // A tap leaves for the menu once the tap-to-exit text shows.
  ASSERT_TRUE(shown(d, "Canvas/TournamentDonePanel/Window/TapToExitText"));
  d.Tap("Canvas/TournamentDonePanel");
  ASSERT_TRUE(d.RunUntil([&] { return d.inMenu(); }, 30));
  d.Step(2);
  EXPECT_EQ(d.game()->PlayerData_.CurrentTournamentId, -1);

  // The same tournament opened once more shows its results again but pays nothing.
  d.game()->PlayerData_.CurrentTournamentId = static_cast<int32_t>(tournament);
  d.game()->PlayerData_.CurrentLocationType = LocationType::Tournament;
  ASSERT_TRUE(d.engine.LoadScene("WillowPond"));
  ASSERT_TRUE(d.RunUntil([&] { return manager(d) && manager(d)->isPanelDone; }, 30));
  EXPECT_EQ(coins(d), before + 60);
}

TEST_P(TournamentTest, FirstPlaceWinsThePrizeAndAnAward) {
  Phone d(url());
  ReadyInMenu(d, 1000);
  JoinAndEnter(d);
  TournamentManager* m = manager(d);
  Rival(m->tournamentId(), 0);  // a second fee in the pool, no fish
  Land(d, 3, 2.0f, true);
  ASSERT_TRUE(
      d.RunUntil([&] { return textOf(d, "Canvas/TournamentPanel/Box/YourPositionText") == "Your position: 1 / 2"; }));
  const int32_t before = coins(d);
  const int32_t awards = d.store().GetInt("AWARDS", 0);
  harness->clock += 61 * kMinute;
  ASSERT_TRUE(d.RunUntil([&] { return m->isPanelDone; }, 30));
  EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/PlayerWiner/PlayerWinerText"),
            "Congratulations, you took first place! You won 140 coins");
  EXPECT_EQ(coins(d), before + 140);
  EXPECT_EQ(d.store().GetInt("AWARDS", 0), awards + 1);
  // The empty third place shows as a dash.
  EXPECT_EQ(textOf(d, "Canvas/TournamentDonePanel/Window/Rows/Place3/Name"), "-");
}

TEST_P(TournamentTest, JoinAfterTheEndTakesNothing) {
  Phone d(url());
  ReadyInMenu(d, 1000);
  OpenWindow(d, TournamentState::Available);
  TournamentPanel* p = panel(d);
  p->is_Refresh = false;  // the window still believes the time runs
  harness->clock += 61 * kMinute;
  d.Tap(kJoin);
  d.Settle();
  EXPECT_EQ(coins(d), 1000);
  EXPECT_FALSE(shown(d, kEnter));
  // The next look at the server tells when the next one begins, and nothing is owed.
  p->is_Refresh = true;
  ASSERT_TRUE(d.RunUntil([&] { return shown(d, "Canvas/TournamentWindow/NotAvailableTextNext"); }));
  EXPECT_EQ(textOf(d, "Canvas/TournamentWindow/NotAvailableTextNext").rfind("Next tournament in <color=red>", 0), 0u);
  EXPECT_FALSE(d.store().HasKey(TournamentPanel::kJoiningKey));
  EXPECT_EQ(coins(d), 1000);
}

// A saved game whose language was switched in the menu, started again: the window finds the
// tournament whatever the language, as on the first launch.
TEST_P(TournamentTest, SecondLaunchInAnotherLanguageFindsTheTournament) {
  for (int language : {2, 1, 0, 7}) {
    SCOPED_TRACE(language);
    MemoryPrefStore saved;
    {
      Phone d(url());
      ReadyInMenu(d, 1000);
      while (d.store().GetInt("LANGUAGE_ID", 0) != language) d.Tap("Canvas/LanguageButton");
      d.Settle();
      for (const auto& [key, value] : d.store().values()) {
        if (auto* i = std::get_if<int32_t>(&value)) saved.SetInt(key, *i);
        if (auto* f = std::get_if<float>(&value)) saved.SetFloat(key, *f);
        if (auto* t = std::get_if<std::string>(&value)) saved.SetString(key, *t);
      }
    }
    // The window opened at once, before the account has logged in again, finds it too.
    Phone again(url(), &saved);
    ASSERT_TRUE(again.RunUntil([&] { return again.inMenu(); }));
    again.Step(2);
    again.Tap("Canvas/MenuButtons/TournamentButton");
    ASSERT_TRUE(again.RunUntil([&] { return panel(again)->state == TournamentState::Available; }, 20))
        << "state " << static_cast<int>(panel(again)->state);
    EXPECT_TRUE(shown(again, kJoin));
  }
}

// A second launch whose login found no server (not up yet, no network for a moment): once
// the server answers, the open window signs the player in and shows the tournament, without
// the player having to leave the menu.
TEST_P(TournamentTest, SecondLaunchWhoseLoginFoundNoServerFindsTheTournamentOnceItAnswers) {
  MemoryPrefStore saved;
  {
    Phone d(url());
    ReadyInMenu(d, 1000);
    while (d.store().GetInt("LANGUAGE_ID", 0) != 2) d.Tap("Canvas/LanguageButton");
    d.Settle();
    saved = d.store();
  }
  const int port = harness->server->port();
  const std::string address = url();
  harness->server->Stop();
  Phone again(address, &saved);
  ASSERT_TRUE(again.RunUntil([&] { return again.inMenu() && again.LoggedStarting("login:") && again.Idle(); }));
  again.Settle();
  ASSERT_FALSE(again.client()->isPlayerLoged);
  again.Tap("Canvas/MenuButtons/TournamentButton");
  ASSERT_TRUE(again.RunUntil([&] { return panel(again)->state == TournamentState::NoAvailable; }));
  EXPECT_TRUE(shown(again, "Canvas/TournamentWindow/NotAvailableText"));

  ASSERT_TRUE(harness->server->Start("127.0.0.1", port));
  ASSERT_TRUE(again.RunUntil([&] { return panel(again)->state == TournamentState::Available; }, 20))
      << "state " << static_cast<int>(panel(again)->state);
  EXPECT_TRUE(again.client()->isPlayerLoged);
  EXPECT_TRUE(shown(again, kJoin));
  EXPECT_FALSE(shown(again, "Canvas/TournamentWindow/NotAvailableText"));
}

// The lake's picture is painted for its frame: as many texels as the frame has pixels, in
// the frame's shape, in landscape and after the phone turns to portrait.
TEST_P(TournamentTest, TheLakesPictureIsPaintedAtTheFramesSizeAndShape) {
  Phone d(url());
  ReadyInMenu(d, 1000);
  OpenWindow(d, TournamentState::Available);
  for (Vec2 size : {Vec2{1280, 720}, Vec2{390, 844}}) {
    SCOPED_TRACE(size.x);
    Camera::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    d.Step(3);
    Image* pic = panel(d)->locationImage.get();
    ASSERT_TRUE(pic && pic->sprite && pic->sprite->texture);
    RectTransform* rt = pic->rectTransform();
    const float scale = rt->canvas()->scaleFactor();
    const float w = rt->rect().width * scale, h = rt->rect().height * scale;
    EXPECT_NEAR(pic->sprite->texture->width, w, 1.0f);
    EXPECT_NEAR(pic->sprite->texture->height, h, 1.0f);
    EXPECT_EQ(pic->sprite->name, "location_" + std::to_string(panel(d)->scene_tournament_id));
  }
  Camera::SetScreenSize(1280, 720);
}

// On a wide screen the tournament panel's edge reached the tension bar's end: the bar (and the
// distance over it) stand aside, clear of the panel, and stay on the screen.
TEST_P(TournamentTest, TheTensionBarKeepsClearOfThePanelOnAWideScreen) {
  Phone d(url());
  ReadyInMenu(d, 1000);
  JoinAndEnter(d);
  auto* f = d.engine.FindObjectOfType<FishingScript>();
  ASSERT_TRUE(f && f->lineBar && f->DistanceObject);
  RectTransform* bar = f->lineBar->GetComponent<RectTransform>();
  f->DistanceObject->text = "7.50 m";
  f->lineBar->gameObject()->SetActive(true);
  d.Step(2);
  d.engine.System<UiSystem>().UpdateLayout();
  const Rect box = d.engine.Find("Canvas/TournamentPanel/Box")->GetComponent<RectTransform>()->screenRect();
  const Rect b = bar->screenRect();
  EXPECT_FALSE(b.x < box.x + box.width && box.x < b.x + b.width && b.y < box.y + box.height && box.y < b.y + b.height);
  EXPECT_LE(b.x + b.width, 1280);
  EXPECT_GT(bar->anchoredPosition().x, 0);   // built in the middle
  EXPECT_LT(bar->anchoredPosition().x, 40);  // just aside, not far off it
}

TEST_P(TournamentTest, TooFewCoinsSendsNoJoin) {
  Phone d(url());
  ReadyInMenu(d, 100);  // exactly the fee: paying it would empty the balance
  OpenWindow(d, TournamentState::Available);
  d.Tap(kJoin);
  d.Settle();
  EXPECT_EQ(coins(d), 100);
  EXPECT_TRUE(shown(d, kJoin));
  EXPECT_FALSE(d.store().HasKey(TournamentPanel::kJoiningKey));
  // The server has no entry for the player either.
  std::string current = harness->ask(
      {{"QUERY", "GET_CURRENT_TOURNAMENT"}, {"PLAYER_ID", std::to_string(d.store().GetInt("PLAYER_ID", -1))}});
  EXPECT_NE(current.find("\"IS_JOINED\":0"), std::string::npos) << current;
}

TEST(TournamentTimeTest, TimesInARepliesAreReadWithinTheirBounds) {
  struct Case {
    const char* json;
    std::optional<float> seconds;
  } cases[] = {
      {R"({"T": 1800.5})", 1800.5f},
      {R"({"T": "95"})", 95.0f},
      {R"({"T": -20})", -20.0f},
      {R"({"T": 1e30})", static_cast<float>(TournamentReply::kLongestSeconds)},
      {R"({"T": -1e30})", static_cast<float>(-TournamentReply::kLongestSeconds)},
      {R"({"T": 1e300})", std::nullopt},  // more than a float holds
      {R"({"T": "1e400"})", std::nullopt},  // no double holds it
      {R"({"T": "inf"})", std::nullopt},
      {R"({"T": "soon"})", std::nullopt},
      {R"({"T": [1]})", std::nullopt},
      {R"({})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto doc = TournamentReply::Object(c.json);
    ASSERT_TRUE(doc);
    EXPECT_EQ(TournamentReply::Seconds(*doc, "T"), c.seconds);
  }
}

TEST(TournamentTimeTest, TimerAndPrizes) {
  struct Time {
    float seconds;
    const char* shown;
    bool red;
  } times[] = {{3725, "1:02:05", false},
               {59, "0:00:59", true},
               {3630, "1:00:30", true},
               {-3, "0:00:00", true},
               // Times no tournament has stop at the longest wait the timer shows (400 days).
               {1e30f, "9600:00:00", true},
               {std::numeric_limits<float>::infinity(), "9600:00:00", true},
               {std::numeric_limits<float>::quiet_NaN(), "0:00:00", true}};
  for (const Time& t : times) {
    EXPECT_EQ(TournamentReply::FormatTime(t.seconds), t.shown);
    EXPECT_EQ(TournamentReply::MinutesComponentZero(t.seconds), t.red) << t.shown;
  }
  struct Pool {
    int32_t pool;
    int32_t first, second, third;
  } pools[] = {{1000, 700, 200, 100}, {5, 3, 1, 0}, {0, 0, 0, 0}, {2000000000, 1400000000, 400000000, 200000000}};
  for (const Pool& p : pools) {
    EXPECT_EQ(TournamentManager::Prize(p.pool, 1), p.first) << p.pool;
    EXPECT_EQ(TournamentManager::Prize(p.pool, 2), p.second) << p.pool;
    EXPECT_EQ(TournamentManager::Prize(p.pool, 3), p.third) << p.pool;
    EXPECT_EQ(TournamentManager::Prize(p.pool, 4), 0);
  }
  EXPECT_EQ(TournamentReply::TwoDecimals(1.256f), "1.26");
  EXPECT_EQ(TournamentReply::TwoDecimals(3.0f), "3.00");
  EXPECT_EQ(TournamentReply::TwoDecimals(0.07f), "0.07");
}

}  // namespace
