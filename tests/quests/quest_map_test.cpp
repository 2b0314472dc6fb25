// The quest map: countries that open one after another, the flight to a country, its location
// markers, the location panel with targets, licence and start, and the location reward.
#include "quest_fixture.h"

#include <cmath>

#include "art/globe_art.h"
#include "quests/map_pointer.h"
#include "quests/quest_location_panel.h"
#include "quests/quest_target_item.h"
#include "shell/language_manager.h"

namespace {

struct QuestMapTest : QuestFixture {
  QuestScene* Map() { return e.FindObjectOfType<QuestScene>(); }
  QuestLocationPanel* LocationPanel() { return e.FindObjectOfType<QuestLocationPanel>(); }
  std::vector<MapPointer*> Pointers() { return e.FindObjectsOfType<MapPointer>(); }
  MapPointer* Pointer(int questId) {
    for (MapPointer* p : Pointers())
      if (p->quest_id == questId) return p;
    return nullptr;
  }
  std::vector<QuestTargetItem*> Rows() { return e.FindObjectsOfType<QuestTargetItem>(); }
  // Taps a country and waits for the flight, the camera and the panel.
  void ChooseCountry(int c) {
    Tap("Canvas/Countries/Country_" + std::to_string(c));
    Step(5.0f);
  }
  // Steps frames while the globe's close-up is being painted (at most a minute); the number
  // of frames it took.
  int StepUntilPainted(WorldGlobe* globe) {
    int frames = 0;
    for (; globe->detailPainting() && frames < 1800; ++frames) e.Frame(kFrame);
    return frames;
  }
};

TEST_F(QuestMapTest, CountriesOpenOnlyAfterThePreviousOneIsComplete) {
  Open("QuestScene");
  QuestScene* map = Map();
  ASSERT_EQ(map->ButtonsCountry.size(), 6u);
  EXPECT_TRUE(map->ButtonsCountry[0]->interactable);
  for (int c = 1; c < 6; ++c) EXPECT_FALSE(map->ButtonsCountry[c]->interactable) << c;
  // A closed country's button does nothing.
  Tap("Canvas/Countries/Country_2");
  EXPECT_EQ(map->CurrentShowQuestID, -1);

  e.prefs().SetString("COUNTRY_0", "1*1*1*1*1*1;1*1*1*1*1*1");
  e.prefs().SetString("COUNTRY_1", "1*1*1*1*1*1;1*1*1*1*1*0");
  Open("QuestScene");
  map = Map();
  EXPECT_TRUE(map->ButtonsCountry[1]->interactable);
  EXPECT_FALSE(map->ButtonsCountry[2]->interactable);
  // The completed country shows on the globe.
  WorldGlobe* globe = map->map.get();
  EXPECT_TRUE(globe->SurfaceShown(globe->CountryIndex("Poland")));
  EXPECT_FALSE(globe->SurfaceShown(globe->CountryIndex("Germany")));
}

TEST_F(QuestMapTest, ChoosingACountryFliesThereAndShowsItsLocationsAndTheFirstPanel) {
  Open("QuestScene");
  QuestScene* map = Map();
  EXPECT_EQ(map->mode, QuestScene::Mode::FirstSelect);
  EXPECT_TRUE(map->chooseCountryHint->activeSelf());
  EXPECT_GT(map->map->autoRotation(), 0);
  Tap("Canvas/Countries/Country_0");
  Step(0.5f);
  EXPECT_TRUE(map->isFlyingAnim);
  EXPECT_FALSE(map->chooseCountryHint->activeSelf());
  // Choosing another country during the flight is ignored.
  map->ShowCountryByID(3);
  EXPECT_EQ(map->CurrentShowQuestID, 0);
  Step(4.5f);
  EXPECT_EQ(map->mode, QuestScene::Mode::SelectedCountry);
  EXPECT_FALSE(map->isFlyingAnim);
  // Poland faces the camera.
  GeoPoint centre = GlobeArt::Geography().countries[0].centre;
  EXPECT_TRUE(map->map->FacesCamera(centre));
  Vec3 toPoland = (map->map->WorldPoint(centre) - map->map->transform().position()).normalized();
  EXPECT_LT(toPoland.z, -0.99f);

  ASSERT_EQ(Pointers().size(), 2u);
  // A new player: location 0 open, location 1 locked.
  EXPECT_TRUE(Pointer(0)->OpenIcon->activeSelf());
  EXPECT_FALSE(Pointer(0)->LockedIcon->activeSelf());
  EXPECT_TRUE(Pointer(1)->LockedIcon->activeSelf());
  EXPECT_FALSE(Pointer(1)->OpenIcon->activeSelf());
  EXPECT_EQ(Pointer(0)->LocNametext->text, LanguageManager::GetText("LOC_0"));
  EXPECT_EQ(Pointer(1)->LocationID, 1);

  QuestLocationPanel* panel = LocationPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(map->locationQuestContainer->activeSelf());
  EXPECT_EQ(panel->quest_country_id, 0);
  EXPECT_EQ(panel->quest_country_location_id, 0);
  EXPECT_EQ(panel->scene_name, "WillowPond");
  EXPECT_TRUE(panel->startButton->activeSelf());
  EXPECT_FALSE(panel->lockedContainer->activeSelf());
  ASSERT_EQ(Rows().size(), 6u);
  EXPECT_EQ(Player().CurrentQuestLocationTargetID, 0);

  // No location: nothing changes.
  map->ShowLocationQuestPanel(-1);
  Step(1.0f);
  EXPECT_EQ(LocationPanel()->quest_country_location_id, 0);
}

TEST_F(QuestMapTest, LockedLocationRefusesToStartUntilItsLicenceIsBought) {
  e.prefs().SetInt("COINS", 2000);
  Open("QuestScene");
  ChooseCountry(0);
  Tap(Pointer(1)->transform().Find("Marker")->gameObject());
  Step(1.0f);
  QuestLocationPanel* panel = LocationPanel();
  ASSERT_EQ(panel->quest_country_location_id, 1);
  EXPECT_FALSE(panel->startButton->activeSelf());
  EXPECT_FALSE(panel->targetsContainer->activeSelf());
  EXPECT_TRUE(panel->lockedContainer->activeSelf());
  const int price = Player().GetLicencePrize(1);
  EXPECT_EQ(panel->LicencePriceButtonText->text, std::to_string(price));
  EXPECT_EQ(panel->LockedInfotext->text, LanguageManager::GetText("QUEST_LOCKED") + "\n" + LanguageManager::GetText("LOC_0") +
                                             "\n" + LanguageManager::GetText("OR_BUY_LICENCE"));
  // A start without the licence goes nowhere.
  panel->StartQuest();
  Step(kFrame * 2);
  EXPECT_EQ(e.activeSceneName(), "QuestScene");
  EXPECT_EQ(Player().CurrentLocationType, LocationType::FreeFishing);

  Tap(panel->lockedContainer->transform.Find("BuyButton")->gameObject());
  EXPECT_TRUE(Player().HasLicence(1));
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 2000 - price);
  EXPECT_TRUE(panel->startButton->activeSelf());
  EXPECT_TRUE(panel->targetsContainer->activeSelf());
  EXPECT_TRUE(Pointer(1)->OpenIcon->activeSelf());
  EXPECT_FALSE(Pointer(1)->LockedIcon->activeSelf());

  Tap(panel->startButton.get());
  Step(kFrame * 2);
  EXPECT_EQ(e.activeSceneName(), "OldMillLake");
  EXPECT_EQ(Player().CurrentLocationType, LocationType::Quest);
  EXPECT_EQ(Player().CurrentQuestID, 0);
  EXPECT_EQ(Player().CurrentQuestLocationID, 1);
  EXPECT_EQ(Player().CurrentSceneId, 1);
  EXPECT_TRUE(Quest()->enabled());
}

TEST_F(QuestMapTest, LicenceTooDearChangesNothing) {
  e.prefs().SetInt("COINS", 100);
  Open("QuestScene");
  ChooseCountry(0);
  Map()->ShowLocationQuestPanel(1);
  Step(1.0f);
  LocationPanel()->BuyLicence();
  EXPECT_FALSE(Player().HasLicence(1));
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 100);
  EXPECT_FALSE(LocationPanel()->startButton->activeSelf());
}

TEST_F(QuestMapTest, RowsMarkReachedTargetsAndTheNextOneAndACompleteLocationOffersNoStart) {
  e.prefs().SetString("COUNTRY_0", "1*1*0*0*0*0;0*0*0*0*0*0");
  Open("QuestScene");
  ChooseCountry(0);
  std::vector<QuestTargetItem*> rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(Player().CurrentQuestLocationTargetID, 2);
  for (QuestTargetItem* r : rows) {
    int t = r->gameObject()->transform.GetSiblingIndex();
    SCOPED_TRACE(t);
    EXPECT_EQ(r->CheckImage->sprite->name, t < 2 ? "quest_done" : "quest_open");
    EXPECT_EQ(r->GetComponent<Image>()->color, t == 2 ? r->CurrentColor : r->NormalColor);
    EXPECT_EQ(r->Description->text, Player().TranslateQuestTarget(0, 0, t));
    EXPECT_EQ(r->Timetext->text, std::to_string(GameManager::Instance()->game_quest[0].questLocations[0].Targets[t].TimeTarget) + " min");
  }

  // The time unit is a shown text: it follows the chosen language.
  for (auto [language, unit] : {std::pair<int, const char*>{2, " мин"}, {7, " phút"}, {4, " Min."}}) {
    LanguageManager::Instance()->currentLanguageID = language;
    Open("QuestScene");
    ChooseCountry(0);
    for (QuestTargetItem* r : Rows())
      EXPECT_EQ(r->Timetext->text, std::to_string(GameManager::Instance()->game_quest[0].questLocations[0]
                                                      .Targets[r->gameObject()->transform.GetSiblingIndex()]
                                                      .TimeTarget) + unit)
          << language;
  }
  LanguageManager::Instance()->currentLanguageID = 0;

  e.prefs().SetString("COUNTRY_0", "1*1*1*1*1*1;0*0*0*0*0*0");
  Open("QuestScene");
  ChooseCountry(0);
  EXPECT_FALSE(LocationPanel()->startButton->activeSelf());
  for (QuestTargetItem* r : Rows()) EXPECT_EQ(r->GetComponent<Image>()->color, r->CurrentColor);
  EXPECT_TRUE(Pointer(0)->ReachedIcon->activeSelf());
  EXPECT_FALSE(Pointer(0)->OpenIcon->activeSelf());
}

TEST_F(QuestMapTest, CompletedLocationPaysItsRewardOnceOnTheNextVisitToTheMap) {
  for (const auto& [level, days, coins] : std::vector<std::tuple<int, int, int>>{
           {7, 2, 315}, {50, 1, 2000}, {10, 1, 600}, {10, 3, 300}, {10, 4, 150}, {200, 9, 2000}})
    EXPECT_EQ(QuestScene::LocationReward(level, days), coins) << level << " " << days;

  e.prefs().SetInt("COINS", 10);
  e.prefs().SetInt("LEVEL", 6);
  PlayQuest(0, 0, Reached(5));
  Land(6, 1.0f, false);
  ASSERT_NE(EndPanel(), nullptr);
  Step(kFrame);
  EXPECT_EQ(Player().Level, 7);
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 10);  // paid by the map, not here
  EndPanel()->BackToMapButton();
  Step(kFrame * 2);
  ASSERT_EQ(e.activeSceneName(), "QuestScene");
  const int perLevel = QuestScene::LocationReward(7, Player().GameOld);
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 10 + perLevel);
  EXPECT_TRUE(Map()->rewardPanel->activeSelf());
  EXPECT_EQ(Map()->rewardText->text, "+" + std::to_string(perLevel));
  EXPECT_FALSE(Player().isTargetLocationQuestReached);
  Step(4.5f);
  EXPECT_FALSE(Map()->rewardPanel->activeSelf());
  // A second visit pays nothing.
  Open("QuestScene");
  EXPECT_EQ(e.prefs().GetInt("COINS", 0), 10 + perLevel);
  EXPECT_FALSE(Map()->rewardPanel->activeSelf());
  // Back from a quest, the map flies to its country and opens its location.
  EXPECT_EQ(Map()->CurrentShowQuestID, 0);
  Step(5.0f);
  EXPECT_EQ(Pointers().size(), 2u);
  EXPECT_EQ(LocationPanel()->quest_country_location_id, 0);
}

TEST_F(QuestMapTest, BackGoesToTheMainMenu) {
  Open("QuestScene");
  Tap("Canvas/BackButton");
  Step(kFrame);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
  // The menu now offers the quests.
  Tap("Canvas/MenuButtons/QuestsButton");
  Step(kFrame * 2);
  EXPECT_EQ(e.activeSceneName(), "QuestScene");
}

// Close up, the map is painted for the part in view at the screen's own pixel size: the
// whole-globe picture alone gives about one texel for five screen pixels over Poland.
TEST_F(QuestMapTest, TheZoomedMapIsPaintedAtAboutTheScreensPixelSize) {
  for (Vec2 size : {Vec2{1280, 720}, Vec2{390, 844}}) {
    SCOPED_TRACE(size.x);
    Camera::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Open("QuestScene");
    WorldGlobe* globe = Map()->map.get();
    Step(1.0f);
    EXPECT_FALSE(globe->detailShown());  // the whole globe: its own picture
    ChooseCountry(0);
    StepUntilPainted(globe);
    ASSERT_TRUE(globe->detailShown());
    const Texture* t = globe->detailTexture();
    ASSERT_NE(t, nullptr);
    const GeoBox box = globe->detailBox();
    const GeoPoint centre = GlobeArt::Geography().countries[0].centre;
    EXPECT_TRUE(box.latMin < centre.lat && centre.lat < box.latMax && box.lonMin < centre.lon && centre.lon < box.lonMax);
    // Screen pixels one texel of the picture covers over the middle of Poland, each way.
    Camera* cam = globe->camera.get();
    const float texLon = (box.lonMax - box.lonMin) / t->width, texLat = (box.latMax - box.latMin) / t->height;
    const Vec3 a = cam->WorldToScreenPoint(globe->WorldPoint(centre));
    const Vec3 east = cam->WorldToScreenPoint(globe->WorldPoint({centre.lat, centre.lon + texLon}));
    const Vec3 north = cam->WorldToScreenPoint(globe->WorldPoint({centre.lat + texLat, centre.lon}));
    EXPECT_LT(std::hypot(east.x - a.x, east.y - a.y), 1.5f);
    EXPECT_LT(std::hypot(north.x - a.x, north.y - a.y), 1.5f);
    EXPECT_LE(t->width, 2048);
    EXPECT_LE(t->height, 2048);
  }
  Camera::SetScreenSize(1280, 720);
}

// The close-up is painted a strip a frame rather than all in one frame, the view keeping the
// whole-globe picture meanwhile, and the finished picture is the one a single painting of its
// box gives. A turn of the globe halfway drops the painting; the next still view paints anew.
TEST_F(QuestMapTest, TheCloseUpIsPaintedOverSeveralFramesAndMatchesOnePainting) {
  for (Vec2 size : {Vec2{1280, 720}, Vec2{390, 844}}) {
    SCOPED_TRACE(size.x);
    Camera::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Open("QuestScene");
    WorldGlobe* globe = Map()->map.get();
    globe->detailBudgetMs = 0;  // one strip a frame, whatever the machine
    Step(1.0f);
    Tap("Canvas/Countries/Country_0");
    int frames = 0;
    while (!globe->detailPainting() && frames++ < 300) e.Frame(kFrame);
    ASSERT_TRUE(globe->detailPainting());
    EXPECT_FALSE(globe->detailShown());
    // Halfway a drag turns the globe: that painting is dropped.
    for (int i = 0; i < 10; ++i) e.Frame(kFrame);
    ASSERT_TRUE(globe->detailPainting());
    const bool turnable = globe->userRotation();
    globe->SetUserRotation(true);
    globe->Drag({3, 0});
    e.Frame(kFrame);
    EXPECT_FALSE(globe->detailPainting());
    globe->SetUserRotation(turnable);
    Step(0.5f);
    const int painted = StepUntilPainted(globe);
    ASSERT_FALSE(globe->detailPainting());
    ASSERT_TRUE(globe->detailShown());
    const Texture* t = globe->detailTexture();
    ASSERT_NE(t, nullptr);
    EXPECT_GT(painted, 10);
    // The picture is laid over its own box.
    GameObject* patch = globe->transform().Find("GlobeDetail")->gameObject();
    ASSERT_NE(patch, nullptr);
    const Mesh& mesh = *patch->GetComponent<MeshRenderer>()->mesh;
    ASSERT_FALSE(mesh.vertices.empty());
    const GeoBox box = globe->detailBox();
    const Vec3 corner = WorldGlobe::LocalPoint({box.latMax, box.lonMin}, 1);
    EXPECT_LT((mesh.vertices.front().position.normalized() - corner).magnitude(), 1e-3f);
    EXPECT_LT((mesh.vertices.back().position.normalized() - WorldGlobe::LocalPoint({box.latMin, box.lonMax}, 1)).magnitude(), 1e-3f);
    TexturePtr whole = GlobeArt::Geography().paintRegion(globe->detailBox(), t->width, t->height);
    ASSERT_EQ(whole->rgba.size(), t->rgba.size());
    // The strips' boxes round a little differently from the whole box's rows: a coast pixel
    // may come out a shade apart, nothing more.
    int worst = 0;
    size_t apart = 0;
    for (size_t i = 0; i < t->rgba.size(); ++i) {
      const int d = std::abs(int(t->rgba[i]) - int(whole->rgba[i]));
      worst = std::max(worst, d);
      apart += d > 1;
    }
    EXPECT_LE(worst, 32);
    EXPECT_LT(apart, t->rgba.size() / 10000);
  }
  Camera::SetScreenSize(1280, 720);
}

// On a phone the six country tabs stand in two rows; every name keeps a readable size inside
// its own tab in every language.
TEST_F(QuestMapTest, CountryTabNamesStayReadableInsideTheirTabsOnAPhoneInEveryLanguage) {
  Camera::SetScreenSize(390, 844);
  Open("QuestScene");
  for (int language = 0; language < 8; ++language) {
    SCOPED_TRACE(language);
    LanguageManager::Instance()->currentLanguageID = language;
    Open("QuestScene");
    Step(kFrame * 3);
    e.System<UiSystem>().UpdateLayout();
    std::vector<Rect> tabs;
    for (int c = 0; c < 6; ++c) {
      GameObject* tab = Get("Canvas/Countries/Country_" + std::to_string(c));
      Text* name = tab->transform.Find("Name")->gameObject()->GetComponent<Text>();
      const float scale = name->canvas() ? name->canvas()->scaleFactor() : 1;
      EXPECT_GE(name->fontSize * scale, 11.5f) << name->text;
      EXPECT_LE(name->preferredWidth(), GetRect(name->gameObject())->size().x + 0.5f) << name->text;
      const Rect r = GetRect(tab)->screenRect();
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, 390);
      for (const Rect& o : tabs)
        EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height && o.y < r.y + r.height) << c;
      tabs.push_back(r);
    }
  }
  LanguageManager::Instance()->currentLanguageID = 0;
  Camera::SetScreenSize(1280, 720);
}

}  // namespace
