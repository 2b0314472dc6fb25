// The lucky spin window in the game's own main menu, played with taps and drags: the prize
// under the marker is the prize paid, the free spin of the day and the clock, the day's
// offer, restarts, two windows at once, the extra-spin video and both screen orientations.
#include <set>

#include "platform/ads.h"
#include "rewards/spin_fixture.h"
#include "scenes/start_scene.h"
#include "shell/main_scene.h"

namespace {

std::string Status(LuckySpinWindow* w) { return w->statusText ? w->statusText->text : "<none>"; }

struct Spun {
  int slot = -1;
  std::string kind;
  int id = 0, units = 0;
};

// Opens the window from the menu, spins with the button and waits for the strip to settle.
Spun SpinFromMenu(SpinWorld& w) {
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  EXPECT_NE(win, nullptr);
  if (!win) return {};
  w.TapSpinButton(win);
  EXPECT_TRUE(w.RunSpin(win));
  w.Step(1.0f);  // the pull onto the slot
  Spun s;
  s.slot = w.SlotUnderMarker(win);
  SpinGifts* g = w.Gift(win, s.slot);
  s.kind = g->itemTypeSpin;
  s.id = g->randomId;
  s.units = g->units();
  return s;
}

TEST(SpinWindow, ThePrizeUnderTheMarkerIsThePrizePaid) {
  std::set<std::string> kinds;
  for (uint64_t seed : {1, 2, 3, 4, 5, 6, 8, 9}) {
    SCOPED_TRACE(seed);
    SpinWorld w(seed);
    w.OpenMenuQuietly();
    const int coinsBefore = w.Player().Coins;
    Spun s = SpinFromMenu(w);
    LuckySpinWindow* win = w.Window();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(s.slot, win->karuzela->minImgNum);
    EXPECT_LT(std::fabs(w.MarkerOffset(win, s.slot)), 2.0f) << "settled on the slot";
    EXPECT_EQ(Status(win), "You got: " + win->PrizeText(s.slot));
    EXPECT_TRUE(w.Day().HasPending()) << "the landed prize is kept until collected";
    const int ownedBefore = s.kind == "Coin" ? 0 : w.Player().OwnedCount(s.kind, s.id);

    w.TapSpinButton(win);  // Collect
    w.Step(0.1f);
    EXPECT_TRUE(w.Windows().empty()) << "collecting closes the window";
    if (s.kind == "Coin") {
      EXPECT_EQ(w.Player().Coins, coinsBefore + s.units);
    } else {
      EXPECT_EQ(w.Player().Coins, coinsBefore);
      EXPECT_EQ(w.Player().OwnedCount(s.kind, s.id), ownedBefore + s.units) << s.kind << " " << s.id;
    }
    EXPECT_EQ(w.store().GetInt("COINS"), w.Player().Coins);
    EXPECT_FALSE(w.Day().HasPending());
    kinds.insert(s.kind == "Coin" ? "coins" : "item");
  }
  EXPECT_EQ(kinds.size(), 2u) << "both coin and item prizes were landed on";
}

TEST(SpinWindow, TheStripSlowsToCruisingSpeedThenStopsByItself) {
  SpinWorld w(4);
  w.OpenMenuQuietly();
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  Karuzela* k = win->karuzela.get();
  EXPECT_EQ(k->buttonText->text, "Spin");
  EXPECT_TRUE(w.Gift(win, 0)->gameObject()->GetComponent<Image>()->raycastTarget);
  w.TapSpinButton(win);
  EXPECT_EQ(k->buttonMode, ButtonMode::Off);
  EXPECT_EQ(k->buttonText->text, "");
  EXPECT_EQ(k->kierunek, "prawo");
  EXPECT_EQ(w.store().GetInt(LuckySpinDay::kLastFreeDayKey), LuckySpinDay::DayNumber(w.now))
      << "the day's spin is stored as soon as it starts";
  for (const Ref<Image>& slot : k->img) EXPECT_FALSE(slot->raycastTarget);
  EXPECT_FALSE(k->karuzelaPanel->raycastTarget);
  EXPECT_FALSE(k->giftArrow->raycastTarget);

  float last = std::fabs(k->scroll->velocity().x);
  int cruisingFrames = 0, frames = 0;
  bool slowing = true;
  while (k->buttonMode == ButtonMode::Off && frames < 600) {
    w.e->Frame(SpinWorld::kFrame);
    ++frames;
    const float v = k->scroll->velocity().x;
    EXPECT_LE(v, 0.0f) << "the strip keeps its direction";
    const float speed = std::fabs(v);
    // Held at 500 before each frame's inertia takes its share.
    if (speed > 470 && speed <= 500) ++cruisingFrames;
    if (speed > last + 0.5f) slowing = false;
    last = speed;
  }
  EXPECT_TRUE(slowing) << "inertia only slows it, cruising holds it";
  EXPECT_GT(cruisingFrames, 10);
  EXPECT_EQ(k->buttonMode, ButtonMode::Collect);
  EXPECT_EQ(k->buttonText->text, "Collect");
  EXPECT_LT(frames * SpinWorld::kFrame, 12.0f) << "a spin takes a few seconds";
  EXPECT_GT(frames * SpinWorld::kFrame, 2.0f);
}

// A finger on the strip: down, moved by delta over some frames, held, then lifted.
void Drag(SpinWorld& w, GameObject* strip, Vec2 delta, int moveFrames, int holdFrames = 0) {
  EventSystem& ev = w.e->System<EventSystem>();
  const Vec2 at = w.Centre(strip);
  ev.PointerDown(0, at);
  w.e->Frame(SpinWorld::kFrame);
  for (int i = 1; i <= moveFrames; ++i) {
    ev.PointerMove(0, at + delta * (static_cast<float>(i) / moveFrames));
    w.e->Frame(SpinWorld::kFrame);
  }
  for (int i = 0; i < holdFrames; ++i) w.e->Frame(SpinWorld::kFrame);
  ev.PointerUp(0, at + delta);
}

TEST(SpinWindow, AFlickSpinsTheStripItsOwnWay) {
  SpinWorld w(2);
  std::vector<std::string> log;
  Debug::SetSink([&](const std::string& l) { log.push_back(l); });
  w.OpenMenuQuietly();
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  Karuzela* k = win->karuzela.get();
  Debug::SetEnabled(true);  // the notice switched the log off
  // A slow flick to the right starts the same spin as the button, to the right.
  Drag(w, w.Find(win, "Window/Strip"), {60, 0}, 6);
  w.e->Frame(SpinWorld::kFrame);
  EXPECT_EQ(k->buttonMode, ButtonMode::Off);
  EXPECT_EQ(k->kierunek, "lewo");
  EXPECT_GT(k->scroll->velocity().x, 1900.0f);
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("EndDrug ", 0) == 0; }));
  EXPECT_TRUE(w.RunSpin(win));
  EXPECT_TRUE(std::find(log.begin(), log.end(), "W lewo") != log.end());
  Debug::SetSink(nullptr);
}

TEST(SpinWindow, AFastDragHeldStillIsNotASpin) {
  SpinWorld w(2);
  w.OpenMenuQuietly();
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  Karuzela* k = win->karuzela.get();
  const int coins = w.Player().Coins;
  EventSystem& ev = w.e->System<EventSystem>();
  const Vec2 at = w.Centre(w.Find(win, "Window/Strip"));
  ev.PointerDown(0, at);
  w.e->Frame(SpinWorld::kFrame);
  for (int i = 1; i <= 4; ++i) {
    ev.PointerMove(0, at + Vec2{120.0f * i, 0});
    w.e->Frame(SpinWorld::kFrame);
  }
  // The finger stays on the strip while its speed dies away.
  for (int i = 0; i < 60; ++i) {
    w.e->Frame(SpinWorld::kFrame);
    ASSERT_EQ(k->buttonMode, ButtonMode::Spin) << "frame " << i;
  }
  EXPECT_TRUE(w.Day().FreeSpinReady(w.now));
  EXPECT_EQ(w.Player().Coins, coins);
  ev.PointerUp(0, at + Vec2{480, 0});
}

TEST(SpinWindow, OneFreeSpinADayWhateverTheClockSays) {
  SpinWorld w(3);
  w.SetNow(2025, 3, 10, 12, 0, 0);
  // No video ever loads in this run.
  w.e->System<AdsSystem>().house()->FailNextLoads(AdFormat::Rewarded, 1000);
  w.OpenMenuQuietly();
  SpinFromMenu(w);
  w.TapSpinButton(w.Window());
  w.Step(0.1f);
  ASSERT_TRUE(w.Windows().empty());

  // Later the same day: the countdown to midnight, and the button does nothing.
  w.SetNow(2025, 3, 10, 18, 30, 0);
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Status(win), "Next free spin in 05:30:00");
  EXPECT_FALSE(win->spinButton->interactable);
  EXPECT_FALSE(win->videoButton->activeSelf()) << "no video while none is ready";
  w.TapSpinButton(win);
  Drag(w, w.Find(win, "Window/Strip"), {60, 0}, 6);
  w.Step(0.5f);
  EXPECT_EQ(win->karuzela->buttonMode, ButtonMode::Spin);
  w.SetNow(2025, 3, 10, 18, 30, 1);
  w.Step(SpinWorld::kFrame);
  EXPECT_EQ(Status(win), "Next free spin in 05:29:59");

  // Midnight passes while the window is open.
  w.SetNow(2025, 3, 11, 0, 0, 1);
  w.Step(SpinWorld::kFrame);
  EXPECT_EQ(Status(win), "Your free spin of the day is ready!");
  EXPECT_TRUE(win->spinButton->interactable);
  w.TapSpinButton(win);
  ASSERT_TRUE(w.RunSpin(win));
  w.TapSpinButton(win);
  w.Step(0.1f);

  // The clock turned back a day: no spin, and the wait runs to the day after the last spin.
  w.SetNow(2025, 3, 10, 12, 0, 0);
  w.OpenFromMenu();
  win = w.Window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Status(win), "Next free spin in 36:00:00");
  w.TapSpinButton(win);
  w.Step(0.5f);
  EXPECT_EQ(win->karuzela->buttonMode, ButtonMode::Spin);
  // Closing leaves everything as it was.
  w.Tap(w.Find(win, "Window/CloseButton"));
  w.Step(0.1f);
  EXPECT_TRUE(w.Windows().empty());
}

TEST(SpinWindow, TheDaysOfferWaitsForTheMenu) {
  struct Case {
    bool spunToday;
    bool offered;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spunToday);
    SpinWorld w(5);
    if (c.spunToday) w.store().SetInt(LuckySpinDay::kLastFreeDayKey, LuckySpinDay::DayNumber(w.now));
    w.Open(kStartSceneName);
    w.Step(1.0f);
    EXPECT_TRUE(w.Windows().empty()) << "nothing over the start screen";
    EXPECT_EQ(w.Player().GameOld, 1) << "the new day is counted";
    w.Step(1.5f);
    ASSERT_EQ(w.e->activeSceneName(), "MainScene");
    w.Step(0.2f);
    EXPECT_TRUE(w.Windows().empty()) << "the menu is seen before the window covers it";
    w.Step(2.0f);
    EXPECT_EQ(w.Windows().size(), c.offered ? 1u : 0u);
    EXPECT_EQ(w.e->Find("LuckySpinOffer"), nullptr);
    if (c.offered) {
      LuckySpinWindow* win = w.Window();
      EXPECT_EQ(win->gameObject()->transform.parent(), &w.e->Find("Canvas")->transform);
      EXPECT_EQ(Status(win), "Your free spin of the day is ready!");
      EXPECT_EQ(win->karuzela->img.size(), 12u);
    }
  }
}

TEST(SpinWindow, APrizeLandedBeforeTheGameClosedIsPaidOnce) {
  SpinWorld w(6);
  w.OpenMenuQuietly();
  const int coins = w.Player().Coins;
  Spun s = SpinFromMenu(w);
  ASSERT_GE(s.slot, 0);
  const int owned = s.kind == "Coin" ? 0 : w.Player().OwnedCount(s.kind, s.id);
  w.Boot();  // the game ends with the Collect button showing
  w.OpenMenuQuietly();
  auto paid = [&] {
    return s.kind == "Coin" ? w.Player().Coins - coins : w.Player().OwnedCount(s.kind, s.id) - owned;
  };
  w.OpenFromMenu();
  EXPECT_EQ(paid(), s.units);
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Status(win).rfind("Next free spin in ", 0), 0u) << "the day's spin stays used: " << Status(win);
  w.Tap(w.Find(win, "Window/CloseButton"));
  w.Boot();
  w.OpenMenuQuietly();
  w.OpenFromMenu();
  EXPECT_EQ(paid(), s.units);

  // A prize left from a run that was killed outright is paid when a window opens.
  w.Tap(w.Find(w.Window(), "Window/CloseButton"));
  const int before = w.Player().Coins;
  w.Day().StorePending("Coin", 1, 250);
  w.Boot();
  w.OpenMenuQuietly();
  w.OpenFromMenu();
  EXPECT_EQ(w.Player().Coins, before + 250);
  EXPECT_FALSE(w.Day().HasPending());
}

// The X is a way out at every step: while the strip runs it brings it to a stop (the button
// shows a turning wheel meanwhile, not a blank face), and once a prize landed it collects it.
TEST(SpinWindow, TheCloseButtonHurriesASpinAndThenCollects) {
  SpinWorld w(4);
  w.OpenMenuQuietly();
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  w.TapSpinButton(win);
  w.Step(0.3f);
  ASSERT_EQ(win->karuzela->buttonMode, ButtonMode::Off);
  EXPECT_TRUE(w.Find(win, "Window/SpinButton/SpinningMark")->activeInHierarchy());
  ASSERT_TRUE(w.Find(win, "Window/CloseButton")->activeInHierarchy());
  w.Tap(w.Find(win, "Window/CloseButton"));
  ASSERT_TRUE(w.RunSpin(win, 1.0f)) << "stopped within a second";
  EXPECT_FALSE(w.Find(win, "Window/SpinButton/SpinningMark")->activeInHierarchy());
  w.Step(1.0f);
  const int slot = w.SlotUnderMarker(win);
  SpinGifts* g = w.Gift(win, slot);
  const std::string kind = g->itemTypeSpin;
  const int id = g->randomId, units = g->units();
  const int coins = w.Player().Coins, owned = kind == "Coin" ? 0 : w.Player().OwnedCount(kind, id);
  w.Tap(w.Find(win, "Window/CloseButton"));
  w.Step(0.2f);
  EXPECT_TRUE(w.Windows().empty());
  EXPECT_EQ(kind == "Coin" ? w.Player().Coins - coins : w.Player().OwnedCount(kind, id) - owned, units);
}

TEST(SpinWindow, TwoWindowsShareOneSpinAndPayOnlyTheirOwnPrize) {
  SpinWorld w(8);
  w.Open("MainScene");  // a new day: the day's offer comes up
  w.Step(0.1f);
  ASSERT_EQ(w.Windows().size(), 1u);
  LuckySpinWindow* daily = w.Window();
  // The menu's own window, opened from code (the offer covers the entry).
  w.e->FindObjectOfType<MainScene>()->AddLuckuSpin();
  w.Step(SpinWorld::kFrame);
  ASSERT_EQ(w.Windows().size(), 2u);
  LuckySpinWindow* menu = w.Windows()[0] == daily ? w.Windows()[1] : w.Windows()[0];
  const int coins = w.Player().Coins;
  w.TapSpinButton(menu);
  w.Step(SpinWorld::kFrame);
  EXPECT_FALSE(daily->spinButton->interactable) << "one spin at a time";
  daily->karuzela->ButtonOk();
  EXPECT_EQ(daily->karuzela->buttonMode, ButtonMode::Spin);
  ASSERT_TRUE(w.RunSpin(menu));
  w.Step(1.0f);
  const int slot = w.SlotUnderMarker(menu);
  SpinGifts* g = w.Gift(menu, slot);
  const std::string kind = g->itemTypeSpin;
  const int id = g->randomId, units = g->units();
  // The same slot of the other window holds a different draw; it must not be paid too.
  const int owned = kind == "Coin" ? 0 : w.Player().OwnedCount(kind, id);
  w.TapSpinButton(menu);
  w.Step(0.1f);
  ASSERT_EQ(w.Windows().size(), 1u);
  if (kind == "Coin")
    EXPECT_EQ(w.Player().Coins, coins + units);
  else
    EXPECT_EQ(w.Player().OwnedCount(kind, id), owned + units);
  EXPECT_EQ(Status(daily).rfind("Next free spin in ", 0), 0u);
}

TEST(SpinWindow, AVideoEarnsAnotherSpinOnlyWhenWatched) {
  SpinWorld w(9);
  w.OpenMenuQuietly();
  w.Day().TakeSpin(w.now);
  std::function<void()> earned;
  bool ready = true;
  ExtraSpinSource::Install({[&] { return ready; }, [&](std::function<void()> f) { earned = std::move(f); }});
  w.OpenFromMenu();
  LuckySpinWindow* win = w.Window();
  ASSERT_NE(win, nullptr);
  ASSERT_TRUE(win->videoButton->activeInHierarchy());
  ready = false;
  w.Step(SpinWorld::kFrame);
  EXPECT_FALSE(win->videoButton->activeSelf()) << "hidden while no video is ready";
  ready = true;
  w.Step(SpinWorld::kFrame);
  w.Tap(win->videoButton.get());
  ASSERT_TRUE(earned);
  EXPECT_FALSE(win->spinButton->interactable) << "not before the video pays";
  earned();
  w.Step(SpinWorld::kFrame);
  EXPECT_EQ(Status(win), "You have an extra spin!");
  EXPECT_FALSE(win->videoButton->activeSelf());
  w.TapSpinButton(win);
  ASSERT_TRUE(w.RunSpin(win));
  EXPECT_EQ(w.Day().extraSpins(), 0);
  w.TapSpinButton(win);
  w.Step(0.1f);
  EXPECT_FALSE(w.Day().CanSpin(w.now));
}

TEST(SpinWindow, FitsPortraitAndLandscapePhones) {
  for (Vec2 screen : {Vec2{390, 844}, Vec2{844, 390}, Vec2{1280, 720}, Vec2{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    SpinWorld w(1, static_cast<int>(screen.x), static_cast<int>(screen.y));
    w.OpenMenuQuietly();
    w.OpenFromMenu();
    LuckySpinWindow* win = w.Window();
    ASSERT_NE(win, nullptr);
    w.e->System<UiSystem>().UpdateLayout();
    auto rect = [&](const std::string& path) { return GetRect(w.Find(win, path))->screenRect(); };
    auto inside = [](const Rect& inner, const Rect& outer) {
      return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
             inner.y + inner.height <= outer.y + outer.height + 0.5f;
    };
    const Rect box = rect("Window");
    EXPECT_TRUE(inside(box, Rect{0, 0, screen.x, screen.y}));
    for (const char* part : {"Window/Title", "Window/Status", "Window/Strip", "Window/SpinButton", "Window/CloseButton"})
      EXPECT_TRUE(inside(rect(part), box)) << part;
    const Rect strip = rect("Window/Strip"), button = rect("Window/SpinButton"), status = rect("Window/Status");
    EXPECT_GT(strip.y, button.y + button.height) << "the button sits under the strip";
    EXPECT_GT(status.y, strip.y + strip.height - 1) << "the status line sits over the strip";
    // More than three slots show across the strip.
    EXPECT_GT(strip.width / (170 * strip.height / 250), 3.5f);
  }
}

}  // namespace
