// The coin display: the shown number rolls to the exact balance in halving steps after the
// coin sound, each change sends one flying label, and the menu's coin texts roll with it.
// Also the fading notice of the equipment buttons.
#include <algorithm>

#include "platform/audio.h"
#include "shell/menu_fixture.h"
#include "shop/button_add_sub_panel.h"
#include "shop/coin_fly_label.h"
#include "shop/coins_panel.h"
#include "shell/language_manager.h"

namespace {

struct CoinDisplayTest : MenuFixture {
  // The market with an empty keepnet: a screen whose only moving part is the coin display.
  CoinsPanel* OpenWith(int coins) {
    e.prefs().SetInt("COINS", coins);
    Open("Fishmarket");
    CoinsPanel* p = e.FindObjectOfType<CoinsPanel>();
    EXPECT_NE(p, nullptr);
    return p;
  }
  std::string Shown() { return TextAt("Canvas/Panel Coin/CoinsValue"); }
  // The distinct numbers shown, frame by frame, for `seconds`.
  std::vector<std::string> Watch(float seconds) {
    std::vector<std::string> seen{Shown()};
    WatchMore(seen, seconds);
    return seen;
  }
  void WatchMore(std::vector<std::string>& seen, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      e.Frame(kFrame);
      if (Shown() != seen.back()) seen.push_back(Shown());
    }
  }
  std::vector<FlyCoin*> Labels() { return e.FindObjectsOfType<FlyCoin>(); }
  bool Playing(CoinsPanel* p) {
    AudioSource* s = p->GetComponent<AudioSource>();
    return s && s->isPlaying();
  }
};

TEST_F(CoinDisplayTest, AnIncreaseFliesInThenRollsInHalvingStepsToTheExactBalance) {
  CoinsPanel* panel = OpenWith(100);
  EXPECT_EQ(Shown(), "100");
  ASSERT_TRUE(Player().AddSubCoins(1000));
  e.Frame(kFrame);
  std::vector<FlyCoin*> labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->textValue->text, "+1000");
  EXPECT_FALSE(labels[0]->subtractCoin);
  EXPECT_EQ(labels[0]->transform().parent(), &Get("Canvas")->transform);

  // Nothing moves before the sound, 2 s after the change.
  EXPECT_EQ(Watch(1.9f), std::vector<std::string>{"100"});
  EXPECT_FALSE(Playing(panel));
  std::vector<std::string> seen = Watch(0.2f);
  EXPECT_TRUE(Playing(panel));
  WatchMore(seen, 1.8f);
  EXPECT_EQ(seen, (std::vector<std::string>{"100", "600", "850", "975", "1037", "1068", "1084", "1092", "1096", "1100"}));
  EXPECT_EQ(panel->current_value, 1100);
  EXPECT_EQ(Labels().size(), 0u);  // the label arrived, faded and went
  EXPECT_EQ(panel->labelsMade(), 1);
}

TEST_F(CoinDisplayTest, ASpendFliesOutAtOnceAndRollsDownAfterItsSound) {
  CoinsPanel* panel = OpenWith(1100);
  ASSERT_TRUE(Player().AddSubCoins(-600));
  e.Frame(kFrame);
  std::vector<FlyCoin*> labels = Labels();
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0]->textValue->text, "-600");
  EXPECT_EQ(labels[0]->transform().parent(), &panel->transform());
  Vec3 start = labels[0]->transform().position();
  e.Frame(kFrame);
  EXPECT_TRUE(labels[0]->bMove);
  EXPECT_NE(labels[0]->transform().position(), start);

  std::vector<std::string> seen = Watch(0.2f);
  EXPECT_EQ(seen, std::vector<std::string>{"1100"});
  EXPECT_FALSE(Playing(panel));
  WatchMore(seen, 0.2f);
  EXPECT_TRUE(Playing(panel));
  WatchMore(seen, 0.8f);
  EXPECT_EQ(seen.front(), "1100");
  EXPECT_EQ(seen.back(), "500");
  EXPECT_EQ(seen[1], "800");  // halfway first
  EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend(), [](const std::string& a, const std::string& b) {
    return std::stoi(a) < std::stoi(b);
  }));
}

TEST_F(CoinDisplayTest, TwoQuickChangesMakeTwoLabelsAndEndOnTheLatestBalance) {
  CoinsPanel* panel = OpenWith(100);
  Player().AddSubCoins(50);
  Step(0.5f);
  Player().AddSubCoins(-30);
  e.Frame(kFrame);
  EXPECT_EQ(Labels().size(), 2u);
  EXPECT_EQ(panel->labelsMade(), 2);
  Step(4.0f);
  EXPECT_EQ(Shown(), "120");
  EXPECT_EQ(panel->labelsMade(), 2);
}

TEST_F(CoinDisplayTest, ASmallIncreaseWaitsForItsSoundToo) {
  OpenWith(100);
  Player().AddSubCoins(2);
  EXPECT_EQ(Watch(1.9f), std::vector<std::string>{"100"});
  Step(0.3f);
  EXPECT_EQ(Shown(), "102");
}

TEST_F(CoinDisplayTest, TheIncreaseLabelWaitsASecondThenReachesTheDisplay) {
  CoinsPanel* panel = OpenWith(100);
  Player().AddSubCoins(25);
  e.Frame(kFrame);
  FlyCoin* label = Labels().at(0);
  Ref<FlyCoin> ref(label);
  Vec3 start = label->transform().position();
  Step(0.9f);
  EXPECT_EQ(label->transform().position(), start);
  EXPECT_NEAR(label->textValue->GetAlpha(), 1.0f, 1e-4f);  // faded in meanwhile
  bool arrived = false;
  for (int i = 0; i < 60 && !arrived; ++i) {
    e.Frame(kFrame);
    arrived = ref && ref->arrived();
  }
  ASSERT_TRUE(arrived);
  // Into the middle of the display as drawn, whatever corner it is pinned by.
  Canvas* canvas = GetRect(label->gameObject())->canvas();
  Rect box = GetRect(panel->gameObject())->screenRect();
  Vec2 expected = Vec2{box.x + box.width * 0.5f, box.y + box.height * 0.5f} + Vec2{25 * canvas->scaleFactor(), 0};
  EXPECT_NEAR(label->transform().position().x, expected.x, 1e-3f);
  EXPECT_NEAR(label->transform().position().y, expected.y, 1e-3f);
  EXPECT_LT(label->transform().localScale.x, 1.0f);
  Step(1.2f);
  EXPECT_FALSE(ref);
}

// A sale's label at the market covers neither the title nor the fish's panel while it
// waits, and ends on the coin display, at both phone and desktop sizes.
TEST_F(CoinDisplayTest, TheMarketsSaleLabelKeepsClearOfTheTitleAndEndsOnTheDisplay) {
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  struct Case {
    Vec2 size;
    int language;
  };
  std::vector<Case> cases;
  for (int language = 0; language < 8; ++language) cases.push_back({{1280, 720}, language});
  cases.push_back({{390, 844}, 0});
  cases.push_back({{390, 844}, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.size.x)) + " language " + std::to_string(c.language));
    Camera::SetScreenSize(static_cast<int>(c.size.x), static_cast<int>(c.size.y));
    e.prefs().SetInt("LANGUAGE_ID", c.language);
    if (LanguageManager* lm = LanguageManager::Instance()) lm->currentLanguageID = c.language;
    e.prefs().SetString("NET_FISHES", "2;1.2*3;0.8");
    if (GameManager::Instance()) Player().GetDataFromPrefs();  // the keepnet again, for each market visit
    CoinsPanel* panel = OpenWith(e.prefs().GetInt("COINS", 100));
    Step(0.8f);  // the fish's panel is filled a moment after the market opens
    Tap("Canvas/InfoPanelMarket/Content/SellButton");
    e.Frame(kFrame);
    std::vector<FlyCoin*> labels = Labels();
    labels.erase(std::remove_if(labels.begin(), labels.end(), [](FlyCoin* l) { return l->subtractCoin; }), labels.end());
    ASSERT_EQ(labels.size(), 1u);
    Ref<FlyCoin> label(labels[0]);
    Step(0.5f);
    const Rect waiting = GetRect(label->gameObject())->screenRect();
    // The title's letters, centred in its row.
    Text* title = Get("Canvas/Title")->GetComponent<Text>();
    const Rect row = GetRect(title->gameObject())->screenRect();
    const float scale = GetRect(title->gameObject())->canvas()->scaleFactor();
    const float letters = title->preferredWidth() * scale;
    const Rect drawn{row.x + (row.width - letters) * 0.5f, row.y, letters, row.height};
    EXPECT_FALSE(overlap(waiting, drawn));
    EXPECT_FALSE(overlap(waiting, GetRect(Get("Canvas/InfoPanelMarket"))->screenRect()));
    EXPECT_FALSE(overlap(waiting, GetRect(Get("Canvas/BackButton"))->screenRect()));
    for (int i = 0; i < 60 && label && !label->arrived(); ++i) e.Frame(kFrame);
    ASSERT_TRUE(label && label->arrived());
    EXPECT_TRUE(GetRect(panel->gameObject())->screenRect().Contains(label->transform().position().xy()));
  }
}

TEST_F(CoinDisplayTest, TheMenuCoinTextsRollWithTheCardsDisplay) {
  e.prefs().SetInt("COINS", 100);
  Open("MainScene");
  Tap("Canvas/MenuButtons/FreeFishingButton");
  Player().AddSubCoins(1000);
  Step(2.1f);
  std::string card = TextAt("Canvas/PlayerPanel/Coins/Value");
  EXPECT_NE(card, "100");
  EXPECT_NE(card, "1100");  // still rolling
  EXPECT_EQ(TextAt("Canvas/FreeFishingWindow/Coins"), card);
  Step(1.0f);
  EXPECT_EQ(TextAt("Canvas/PlayerPanel/Coins/Value"), "1100");
  EXPECT_EQ(TextAt("Canvas/FreeFishingWindow/Coins"), "1100");
}

TEST_F(CoinDisplayTest, TheFadingNoticeShowsLateStaysAndFadesWithoutGoing) {
  OpenWith(0);
  GameObject* go = CreateUiObject(e, "Notice", &Get("Canvas")->transform);
  auto* own = go->AddComponent<Image>();
  auto* picture = CreateUiObject(e, "Item", &go->transform)->AddComponent<Image>();
  auto* count = CreateUiObject(e, "Count", &go->transform)->AddComponent<Text>();
  auto* notice = go->AddComponent<ButtonAddSubPanel>();
  notice->itemImage = picture;
  notice->itemCountText = count;
  e.Frame(kFrame);
  for (Graphic* g : {static_cast<Graphic*>(own), static_cast<Graphic*>(picture), static_cast<Graphic*>(count)})
    EXPECT_FLOAT_EQ(g->GetAlpha(), 0.0f);
  Step(0.4f);
  EXPECT_FLOAT_EQ(own->GetAlpha(), 0.0f);
  Step(0.7f);  // shown from about 1 s
  EXPECT_FLOAT_EQ(own->GetAlpha(), 1.0f);
  EXPECT_TRUE(notice->isFadeOut);
  Step(0.8f);
  EXPECT_FLOAT_EQ(count->GetAlpha(), 1.0f);
  Step(1.3f);  // faded out over a second after holding one
  for (Graphic* g : {static_cast<Graphic*>(own), static_cast<Graphic*>(picture), static_cast<Graphic*>(count)})
    EXPECT_FLOAT_EQ(g->GetAlpha(), 0.0f);
  Step(1.0f);
  EXPECT_NE(e.Find("Canvas/Notice"), nullptr);
}

}  // namespace
