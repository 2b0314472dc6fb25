// The free-fishing entries of the main menu: weather, licence offer, buying and playing.
#include "shell/menu_fixture.h"

#include "fishing/weather_manager.h"
#include "quests/location_handle.h"
#include "shell/language_manager.h"

namespace {

struct LocationHandleTest : MenuFixture {
  // Opens the menu with a balance and the free-fishing window.
  void OpenWindow(int coins) {
    e.prefs().SetInt("COINS", coins);
    Open("MainScene");
    Tap("Canvas/MenuButtons/FreeFishingButton");
  }
  std::string EntryPath(int id) { return "Canvas/FreeFishingWindow/View/Content/Location_" + std::to_string(id); }
  // Gives null when the entry is not there. The pointer belongs to the menu now open, so fetch it
  // again after another Open.
  LocationHandle* Entry(int id) {
    GameObject* go = Get(EntryPath(id));
    return go ? go->GetComponent<LocationHandle>() : nullptr;
  }
};

TEST_F(LocationHandleTest, OneEntryPerLocationAndOnlyTheFirstIsOpenToANewPlayer) {
  OpenWindow(0);
  auto entries = e.FindObjectsOfType<LocationHandle>();
  ASSERT_EQ(entries.size(), GameManager::Instance()->locations.size());
  for (LocationHandle* h : entries) {
    SCOPED_TRACE(h->ID);
    // The start button and the licence panel exclude each other: location 0 shows the first, all
    // the others the second.
    EXPECT_EQ(h->startBtn->activeSelf(), h->ID == 0);
    EXPECT_EQ(h->requestLicencePanel->activeSelf(), h->ID != 0);
  }
}

TEST_F(LocationHandleTest, LockedEntryShowsTheLicenceTextInRedAndBuyingUnlocksIt) {
  OpenWindow(1000);
  LocationHandle* h = Entry(2);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->requestLicenceText->text, LanguageManager::GetText("REQUEST_LICENCE") + " <color=red>12</color>");
  // The number is drawn in red.
  TextLayout layout = h->requestLicenceText->Layout();
  // The text check above would also pass if the tags were drawn as plain letters. The laid-out
  // runs show that the markup really colours the number.
  bool redTwelve = false;
  for (const TextLine& line : layout.lines)
    for (const TextRun& run : line.runs)
      if (run.text.find("12") != std::string::npos && run.color.r > 0.9f && run.color.g < 0.1f) redTwelve = true;
  EXPECT_TRUE(redTwelve);
  const int price = Player().GetLicencePrize(2);
  EXPECT_EQ(price, 900);
  EXPECT_EQ(h->prizeLicenceButtonText->text, "900");
  EXPECT_FALSE(h->startBtn->activeSelf());

  Tap(EntryPath(2) + "/RequestLicence/BuyButton");
  EXPECT_TRUE(Player().HasLicence(2));
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 100);
  // One mark per location, split by semicolons: the first is the location a new player has, the
  // third is location 2, just bought. The balance went from 1000 to 1000 - 900 = 100.
  EXPECT_EQ(e.prefs().GetString("LICENCE", ""), "1;0;1;0;0;0;0;0;0;0;0;0");
  // The same entry changes over at once, without the menu being opened again.
  EXPECT_TRUE(h->startBtn->activeSelf());
  EXPECT_FALSE(h->requestLicencePanel->activeSelf());
  // The bought licence stays after a new visit.
  Open("MainScene");
  Tap("Canvas/MenuButtons/FreeFishingButton");
  EXPECT_TRUE(Entry(2)->startBtn->activeSelf());
}

// 900 - 900 would leave 0, which a spend may not do, so 901 is the lowest balance that buys this
// licence.
TEST_F(LocationHandleTest, BuyingWithTooFewCoinsChangesNothing) {
  // 900 is the price; a spend may not empty the balance either.
  for (int coins : {0, 899, 900}) {
    SCOPED_TRACE(coins);
    OpenWindow(coins);
    Tap(EntryPath(2) + "/RequestLicence/BuyButton");
    EXPECT_FALSE(Player().HasLicence(2));
    EXPECT_EQ(e.prefs().GetInt("COINS", 0), coins);
    // The default equals a new player's marks, so this holds whether LICENCE was never written or
    // was written unchanged.
    EXPECT_EQ(e.prefs().GetString("LICENCE", "1;0;0;0;0;0;0;0;0;0;0;0"), "1;0;0;0;0;0;0;0;0;0;0;0");
    EXPECT_TRUE(Entry(2)->requestLicencePanel->activeSelf());
  }
}

// Entry 3 is given the ID -1, so text, price and purchase must follow the ID and not the entry's
// place in the list: location 1 is bought and location 3 stays locked.
TEST_F(LocationHandleTest, IdMinusOneStandsForLocationOne) {
  OpenWindow(5000);
  LocationHandle* h = Entry(3);
  h->ID = -1;
  h->CheckLicence();
  EXPECT_EQ(h->requestLicenceText->text, LanguageManager::GetText("REQUEST_LICENCE") + " <color=red>6</color>");
  EXPECT_EQ(h->prizeLicenceButtonText->text, std::to_string(Player().GetLicencePrize(1)));
  h->BuyLicence();
  EXPECT_TRUE(Player().HasLicence(1));
  EXPECT_FALSE(Player().HasLicence(3));
}

TEST_F(LocationHandleTest, WeatherIconFollowsTheLocationsWeather) {
  OpenWindow(0);
  WeatherManager* w = WeatherManager::Instance();
  ASSERT_NE(w, nullptr);
  LocationHandle* h = Entry(4);
  EXPECT_EQ(h->currentWeatherID, w->WeatherOf(4));
  const int next = (w->WeatherOf(4) + 2) % WeatherManager::kTypes;
  // Only the manager's data is changed and the entry is not told, so it has to notice the new
  // weather by itself within the next 0.1 s.
  w->loctaionsWeather[4].WeatherTypeID = next;
  Step(0.1f);
  EXPECT_EQ(h->currentWeatherID, next);
  ASSERT_TRUE(h->weatherImage->sprite);
  EXPECT_EQ(h->weatherImage->sprite->name, w->WeatherIcons[static_cast<size_t>(next)]);
  // The name alone could match with no picture behind it, so the texture is checked as well.
  EXPECT_TRUE(h->weatherImage->sprite->texture);
}

TEST_F(LocationHandleTest, PlayOpensTheLocationAsFreeFishingBehindTheCoverAndTheMenuResetsOnReturn) {
  OpenWindow(0);
  LocationHandle* h = Entry(0);
  const std::string scene = GameManager::Instance()->locations[0].SceneName;
  ASSERT_TRUE(e.scenes().Has(scene));
  // Set to Quest beforehand, so that FreeFishing below can only come from the tap. Id and type are
  // set at once, while the scene itself is checked 0.2 s later.
  Player().CurrentLocationType = LocationType::Quest;
  Tap(EntryPath(0) + "/StartButton");
  EXPECT_EQ(Player().CurrentSceneId, 0);
  EXPECT_EQ(Player().CurrentLocationType, LocationType::FreeFishing);
  (void)h;
  Step(0.2f);
  EXPECT_EQ(e.activeSceneName(), scene);
  // Back in the menu the current location is cleared again.
  Player().CurrentTournamentId = 2;
  ASSERT_TRUE(e.LoadScene("MainScene"));
  Step(0.1f);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  // Id -1 means none. The tournament id was set to 2 just before the return, so its -1 shows a
  // real reset and not a leftover value.
  EXPECT_EQ(Player().CurrentSceneId, -1);
  EXPECT_EQ(Player().CurrentTournamentId, -1);
  EXPECT_EQ(Player().CurrentLocationType, LocationType::FreeFishing);
}

TEST_F(LocationHandleTest, ALocationWhoseSceneIsNotInTheGameShowsAsNotAvailable) {
  // Only the menu's own scenes: no location scene is registered.
  e.scenes().Register("MainScene", 1, BuildMainMenuScene);
  e.prefs().SetInt("COINS", 5000);
  Open("MainScene");
  Tap("Canvas/MenuButtons/FreeFishingButton");
  // Location 0 is already owned and 2 is still locked, so both the play and the buy side of an
  // entry are covered.
  for (int id : {0, 2}) {
    auto* entry = Get(EntryPath(id))->GetComponent<FreeFishingEntry>();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->available);
    EXPECT_FALSE(entry->playButton->interactable);
    EXPECT_FALSE(entry->buyButton->interactable);
  }
  EXPECT_EQ(TextAt(EntryPath(0) + "/StartButton/Label"), LanguageManager::GetText("COMING_SOON"));
  Tap(EntryPath(0) + "/StartButton");
  Tap(EntryPath(2) + "/RequestLicence/BuyButton");
  Step(0.2f);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  // 5000 coins would cover the price of 900, so it is the unavailable location that stops the
  // purchase and not the balance.
  EXPECT_FALSE(Player().HasLicence(2));
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 5000);
}

}  // namespace
