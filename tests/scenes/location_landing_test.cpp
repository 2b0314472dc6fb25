// The landing and tackle widgets of a built location: the tackle and keepnet buttons show real
// pictures and fit every screen beside the other controls, the panels open by touch and show
// translated texts, and the fish info panel leaves keep and release in reach while the keepnet
// list is open. With LOCATION_SHOTS_DIR set the drawn frames are written as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "platform/desktop/egl_headless.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "platform/time.h"
#include "location_fixture.h"

namespace {

using namespace LocationTest;

struct Landing : Location {
  using Location::Location;
  GameObject* Any(const std::string& name) { return engine->Find(name); }
  // A widget of the controls, or of the equipment drawer's tackle panel.
  GameObject* Ui(const std::string& path) {
    if (GameObject* go = Location::Ui(path)) return go;
    GameObject* drawer = engine->Find("EquipmentUI");
    Transform* t = drawer ? drawer->transform.Find("LeftPanel/" + path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  ActiveEqupment* equipment() { return engine->FindObjectOfType<ActiveEqupment>(); }
  Rect ScreenRect(GameObject* go) {
    engine->System<UiSystem>().UpdateLayout();
    return GetRect(go)->screenRect();
  }
  void TapAt(GameObject* go) {
    Rect r = ScreenRect(go);
    Tap({r.x + r.width / 2, r.y + r.height / 2});
  }
  // A fish in hand as the landing leaves it: species, weight, the info panel shown.
  void FishInHand(int species, float kg) {
    o.fishManager->random_fish_id = species;
    o.fishManager->fish_weight = kg;
    FishManager::isCatch = true;
    o.fishManager->FishInfoUI->SetActive(true);
    Frames(2);
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  const float m = 0.5f;  // touching edges are fine
  return a.x + m < b.x + b.width && b.x + m < a.x + a.width && a.y + m < b.y + b.height && b.y + m < a.y + a.height;
}
bool Inside(const Rect& r, int w, int h) {
  return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
}
std::string Describe(const Rect& r) {
  return "(" + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height) + ")";
}

const char* const kTackle[] = {"LineBtn", "HookBtn", "FloatBtn", "BaitBtn"};

// A text the player can read: filled in from the tables, not a key or the missing-key mark.
void ExpectRealText(Landing& l, const std::string& name, const std::string& key = "") {
  GameObject* go = l.Any(name);
  ASSERT_NE(go, nullptr) << name;
  Text* t = go->GetComponent<Text>();
  if (!t) {
    if (Transform* label = go->transform.Find("Label")) t = label->gameObject()->GetComponent<Text>();
  }
  ASSERT_NE(t, nullptr) << name;
  EXPECT_FALSE(t->text.empty()) << name;
  EXPECT_NE(t->text, "Undefined") << name;
  if (!key.empty()) {
    EXPECT_NE(t->text, key) << name;
  }
  EXPECT_GT(t->color.a, 0.5f) << name;
}

}  // namespace

TEST(LocationLanding, ButtonsShowTheirTackleAndGauges) {
  Landing l;
  l.Frames(3);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  for (const char* name : {"FishNetButton", "LineBtn", "HookBtn", "FloatBtn", "BaitBtn", "PauseButton"}) {
    GameObject* b = l.Ui(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_TRUE(b->activeInHierarchy()) << name;
    EXPECT_TRUE(HasOpaquePixels(b->GetComponent<Image>()->sprite)) << name << " has no picture";
    Image* icon = l.Ui(std::string(name) + "/Icon")->GetComponent<Image>();
    EXPECT_TRUE(HasOpaquePixels(icon->sprite)) << name << " shows no icon";
    EXPECT_NE(b->GetComponent<Button>(), nullptr) << name;
  }
  // The tackle buttons picture what is equipped, by the catalog's icon names.
  ActiveEqupment* eq = l.equipment();
  struct Case {
    const char* button;
    const char* category;
    int id;
  } cases[] = {{"LineBtn/Icon", "Line", eq->currentLineId},
               {"HookBtn/Icon", "Hook", eq->currentHookId},
               {"FloatBtn/Icon", "Float", eq->currentFloatId},
               {"BaitBtn/Icon", "Bait", eq->currentBaitId}};
  for (const Case& c : cases) {
    Image* icon = l.Ui(c.button)->GetComponent<Image>();
    ASSERT_NE(icon->sprite, nullptr) << c.button;
    EXPECT_EQ(icon->sprite->name, gm->FindItem(c.category, c.id)->Icon) << c.button;
  }
  // Another float equipped changes the picture with it.
  std::string before = l.Ui("FloatBtn/Icon")->GetComponent<Image>()->sprite->name;
  eq->NextFloat();
  l.Frames(1);
  EXPECT_NE(l.Ui("FloatBtn/Icon")->GetComponent<Image>()->sprite->name, before);
  EXPECT_EQ(l.Ui("FloatBtn/Icon")->GetComponent<Image>()->sprite->name, gm->FindItem("Float", eq->currentFloatId)->Icon);

  // Gauges are rings that draw as arcs; the keepnet's follows its fill.
  for (const char* name : {"FishNetButton/Progress", "LineBtn/Progress", "BaitBtn/Progress"}) {
    Image* ring = l.Ui(name)->GetComponent<Image>();
    EXPECT_TRUE(HasOpaquePixels(ring->sprite)) << name;
    EXPECT_EQ(ring->type, ImageType::Filled) << name;
    EXPECT_EQ(ring->fillMethod, FillMethod::Radial360) << name;
  }
  ASSERT_TRUE(gm->PlayerData_.AddFishToNet(0, 2.5f));
  eq->UpdateNetButtonProgressBar();
  l.Frames(1);
  const GameItem* net = gm->FindItem("Net", gm->PlayerData_.PlayerNets.ID);
  ASSERT_NE(net, nullptr);
  EXPECT_NEAR(l.Ui("FishNetButton/Progress")->GetComponent<Image>()->fillAmount,
              gm->PlayerData_.GetTotalFishVolumeNet() / static_cast<const GameItemNets*>(net)->Volume, 1e-4f);
}

TEST(LocationLanding, FitEveryScreenBesideTheOtherControls) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {1920, 1080}, {390, 844}, {844, 390}};
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.w) + "x" + std::to_string(c.h);
    Landing l(c.w, c.h);
    l.Frames(10);  // the control side from the settings is applied by now
    l.Ui("RealUI")->SetActive(true);
    l.Ui("LineTensonBar")->SetActive(true);
    l.Frames(1);
    std::vector<std::pair<std::string, Rect>> hud, others;
    for (const char* name : {"FishNetButton", "LineBtn", "HookBtn", "FloatBtn", "BaitBtn", "PauseButton"})
      hud.push_back({name, l.ScreenRect(l.Ui(name))});
    for (const char* name : {"JoystickArea", "RealUI/ReelHandle", "RealUI/BreakSlider", "RealUI/CutLineButton", "DistancePlate",
                             "LineTensonBar", "FloatCameraFrame", "LureCameraFrame"})
      others.push_back({name, l.ScreenRect(l.Ui(name))});
    for (size_t i = 0; i < hud.size(); ++i) {
      EXPECT_TRUE(Inside(hud[i].second, c.w, c.h)) << tag << " " << hud[i].first << " " << Describe(hud[i].second);
      for (const auto& other : others)
        EXPECT_FALSE(Overlap(hud[i].second, other.second))
            << tag << " " << hud[i].first << " " << Describe(hud[i].second) << " overlaps " << other.first << " "
            << Describe(other.second);
      for (size_t j = i + 1; j < hud.size(); ++j)
        EXPECT_FALSE(Overlap(hud[i].second, hud[j].second))
            << tag << " " << hud[i].first << " " << Describe(hud[i].second) << " overlaps " << hud[j].first << " "
            << Describe(hud[j].second);
    }
    // Finger-sized buttons.
    for (const char* name : kTackle) EXPECT_GE(l.ScreenRect(l.Ui(name)).width, 0.09f * std::min(c.w, c.h)) << tag << name;

    // A fish in hand with the keepnet open (a refused keep): the panels fit the screen and
    // keep and release stay clear of the list; the reel controls are gone by then.
    l.Ui("RealUI")->SetActive(false);
    l.Ui("LineTensonBar")->SetActive(false);
    l.FishInHand(0, 0.5f);
    l.equipment()->ShowFishNet();
    l.Frames(1);
    Rect info = l.ScreenRect(l.Ui("FishInfoUI"));
    Rect list = l.ScreenRect(l.Any("FishNetPanel"));
    EXPECT_TRUE(Inside(info, c.w, c.h)) << tag << " info " << Describe(info);
    EXPECT_TRUE(Inside(list, c.w, c.h)) << tag << " keepnet " << Describe(list);
    for (const char* name : {"KeepFishBtn", "ReleaseFishBtn"}) {
      Rect b = l.ScreenRect(l.Any(name));
      EXPECT_TRUE(Inside(b, c.w, c.h)) << tag << name;
      EXPECT_FALSE(Overlap(b, list)) << tag << " the keepnet list covers " << name;
    }
    for (const char* name : {"FishNetButton", "LineBtn", "HookBtn", "FloatBtn", "BaitBtn", "PauseButton", "DistancePlate",
                             "LineTensonBar"})
      EXPECT_FALSE(Overlap(info, l.ScreenRect(l.Ui(name)))) << tag << " the fish info panel covers " << name;
    l.equipment()->HideFishNet();
    l.equipment()->pausePanel->SetActive(true);
    l.Frames(1);
    EXPECT_TRUE(Inside(l.ScreenRect(l.Any("PausePanel/Window")), c.w, c.h)) << tag;
  }
}

TEST(LocationLanding, PanelsOpenByTouchWithTranslatedTexts) {
  Landing l;
  l.Frames(3);
  GameManager* gm = GameManager::Instance();
  // The keepnet: its button opens the list; each kept fish shows its picture, name and weight.
  l.TapAt(l.Ui("FishNetButton"));
  ASSERT_TRUE(l.equipment()->fishNetPanel->activeInHierarchy());
  ExpectRealText(l, "FishNetPanel/Title", "KEEPNET");
  ExpectRealText(l, "EmptyText", "KEEPNET_EMPTY");
  ASSERT_TRUE(gm->PlayerData_.AddFishToNet(0, 1.25f));
  ASSERT_TRUE(gm->PlayerData_.AddFishToNet(1, 0.5f));
  l.equipment()->UpdateFishNet();
  l.Frames(2);
  GameObject* items = l.Any("FishNetItems");
  ASSERT_EQ(items->transform.children().size(), 2u);
  EXPECT_FALSE(l.equipment()->fishNetPanel->transform.Find("View/EmptyText")->gameObject()->activeSelf());
  for (Transform* row : items->transform.children()) {
    EXPECT_TRUE(HasOpaquePixels(row->Find("FishImage")->gameObject()->GetComponent<Image>()->sprite));
    EXPECT_FALSE(row->Find("FishName")->gameObject()->GetComponent<Text>()->text.empty());
    Rect r = GetRect(row->gameObject())->screenRect();
    EXPECT_GT(r.width, 250) << "rows fill the list";
  }
  EXPECT_EQ(l.Any("NetFill")->GetComponent<Text>()->text.find(gm->ConvertWeight(1.75f)), 0u);
  ExpectRealText(l, "RemoveButton", "RELEASE");
  // A row's button reaches through the scrolling list.
  l.TapAt(l.Any("RemoveButton"));
  l.Frames(1);
  EXPECT_EQ(gm->PlayerData_.PlayerNets.Fishes.size(), 1u);
  l.TapAt(l.Any("CloseFishNetBtn"));
  EXPECT_FALSE(l.equipment()->fishNetPanel->activeInHierarchy());

  // Pause by the corner button, resume from the panel.
  l.TapAt(l.Ui("PauseButton"));
  ASSERT_TRUE(l.equipment()->pausePanel->activeInHierarchy());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  for (const auto& [name, key] : std::vector<std::pair<std::string, std::string>>{
           {"PausePanel/Window/Title", "PAUSE"}, {"GamePauseUnSet", "RESUME"}, {"GamePauseEndFishingBtn", "END_FISHING"}})
    ExpectRealText(l, name, key);
  l.TapAt(l.Any("GamePauseUnSet"));
  EXPECT_FALSE(l.equipment()->pausePanel->activeInHierarchy());
  EXPECT_EQ(Time::timeScale(), 1.0f);

  // The fish info panel over a fish in hand: species, weight, keep and release.
  l.FishInHand(2, 1.5f);
  ExpectRealText(l, "FishInfoUI/FishName");
  EXPECT_EQ(l.Any("FishInfoUI/FishWeight")->GetComponent<Text>()->text, gm->ConvertWeight(1.5f));
  ExpectRealText(l, "KeepFishBtn", "KEEP");
  ExpectRealText(l, "ReleaseFishBtn", "RELEASE");
  FishManager::isCatch = false;
}

TEST(LocationLanding, NoticesAndRecordsShowTheirPictures) {
  Landing l;
  l.Frames(3);
  GameManager* gm = GameManager::Instance();
  ActiveEqupment* eq = l.equipment();
  // A used-up bait pops up over its button with its picture and "-1", fades in a moment later,
  // stays a while, fades out and goes.
  ASSERT_TRUE(gm->PlayerData_.AddSubItem(2, "Bait", 3));
  eq->ChangeBait(2);
  eq->SubCurrentPlayerItem("Bait", 1);
  l.Frames(2);
  Transform* pop = l.Ui("BaitBtn")->transform.Find("LostItemPanel");
  ASSERT_NE(pop, nullptr);
  EXPECT_TRUE(HasOpaquePixels(pop->gameObject()->GetComponent<Image>()->sprite));
  EXPECT_TRUE(HasOpaquePixels(pop->Find("ItemImage")->gameObject()->GetComponent<Image>()->sprite));
  EXPECT_EQ(pop->Find("ItemCountText")->gameObject()->GetComponent<Text>()->text, "-1");
  EXPECT_LT(pop->gameObject()->GetComponent<Image>()->GetAlpha(), 0.01f);
  l.Frames(40);
  for (const char* part : {"ItemImage", "ItemCountText"})
    EXPECT_GT(pop->Find(part)->gameObject()->GetComponent<Graphic>()->GetAlpha(), 0.99f) << part;
  l.Frames(60);
  EXPECT_EQ(l.Ui("BaitBtn")->transform.Find("LostItemPanel"), nullptr) << "the notice stays";

  // A record notice opens over the controls with the fish, the record and the prize.
  eq->ShowReachFishRecord(1, 2.0f, 1);
  l.Frames(1);
  GameObject* record = l.Any("FishRecordPanel");
  ASSERT_NE(record, nullptr) << "no record notice in a location";
  EXPECT_TRUE(record->activeInHierarchy());
  EXPECT_TRUE(HasOpaquePixels(record->transform.Find("FishImage")->gameObject()->GetComponent<Image>()->sprite));
  ExpectRealText(l, "FishRecordPanel/MainText", "REACH_FISH_RECORD");
  EXPECT_EQ(l.Any("PrizeText")->GetComponent<Text>()->text, "+ 500");
  EXPECT_TRUE(Inside(l.ScreenRect(record), l.w, l.h));
}

TEST(LocationLanding, DrawnPanels) {
  std::string error;
  auto context = EglHeadless::Create(&error);
  std::unique_ptr<GlRenderer> renderer = context ? GlRenderer::Create(&error) : nullptr;
  if (!renderer) GTEST_SKIP() << "no GL: " << error;
  const char* dir = std::getenv("LOCATION_SHOTS_DIR");
  for (auto size : {std::pair<int, int>{1280, 720}, {390, 844}}) {
    Landing l(size.first, size.second);
    l.Frames(5);
    const std::string tag = std::to_string(size.first) + "x" + std::to_string(size.second);
    RenderImage shot;
    auto shoot = [&](const std::string& name) {
      ASSERT_TRUE(renderer->RenderToImage(*l.engine, l.w, l.h, shot)) << renderer->lastError();
      if (dir) WritePng(std::string(dir) + "/" + name + "_" + tag + ".png", shot.width, shot.height, shot.rgba, nullptr);
    };
    GameManager* gm = GameManager::Instance();
    gm->PlayerData_.AddFishToNet(3, 1.1f);
    gm->PlayerData_.AddFishToNet(0, 0.4f);
    l.equipment()->UpdateNetButtonProgressBar();
    l.FishInHand(5, 2.35f);
    shoot("in_hand");
    // The keep button is drawn where it is: its centre is the green of the button.
    Rect keep = l.ScreenRect(l.Any("KeepFishBtn"));
    Color c = shot.At(static_cast<int>(keep.x + keep.width * 0.1f), l.h - 1 - static_cast<int>(keep.y + keep.height / 2));
    EXPECT_GT(c.g, c.r + 0.1f) << tag << " keep button not drawn";
    l.equipment()->ShowFishNet();
    l.Frames(2);
    shoot("keepnet");
    l.equipment()->HideFishNet();
    l.o.fishManager->FishInfoUI->SetActive(false);
    FishManager::isCatch = false;
    l.equipment()->pausePanel->SetActive(true);
    l.Frames(2);
    shoot("pause");
  }
}
