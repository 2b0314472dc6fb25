// The fish market: what a fish sells for, and the screen as a player uses it — the list,
// the preview carousel, selling one fish, selling the whole keepnet, and the empty keepnet.
#include <cmath>
#include <limits>

#include "platform/animator.h"
#include "shell/language_manager.h"
#include "shell/menu_fixture.h"
#include "shop/fish_market_button.h"
#include "shop/fish_market_info_panel.h"
#include "shop/fish_market_manager.h"
#include "shop/fish_market_price.h"

namespace {

TEST(FishMarketPriceTest, PriceByWeightWithTheNewAnglerBonus) {
  struct Case {
    float perKg, weight;
    int days;
    int price;
  } cases[] = {
      {10, 2.5f, 7, 25},   // no bonus after the first days
      {10, 2.5f, 5, 25},
      {10, 2.5f, 4, 27},   // 0.1 x 25 = 2.5, fraction dropped
      {10, 2.5f, 3, 28},   // 0.15 x 25 = 3.75
      {10, 2.5f, 2, 30},   // 0.2 x 25 = 5
      {10, 2.5f, 1, 32},   // 0.3 x 25 = 7.5
      {10, 2.5f, 0, 32},
      {10, 0.05f, 7, 1},   // base 0: the minimum
      {10, 0.05f, 0, 1},
      {28, 6.4f, 9, 179},  // 179.2
      {10, -3.0f, 7, 1},   // damaged weights still sell for the minimum
      {10, std::numeric_limits<float>::quiet_NaN(), 0, 1},
      {10, 1e30f, 7, 1000000000},  // an absurd weight cannot overflow the price
  };
  for (const Case& c : cases)
    EXPECT_EQ(FishMarketPrice::SalePrice(c.perKg, c.weight, c.days), c.price)
        << c.weight << " kg at " << c.perKg << " on day " << c.days;
  EXPECT_FLOAT_EQ(FishMarketPrice::NewPlayerBonus(-1), 0.0f);
}

TEST(FishMarketPriceTest, PreviewScaleByWeight) {
  struct Case {
    float weight, scale;
  } cases[] = {{0.0f, 0.015f}, {0.1f, 0.015f}, {3.55f, 0.0325f}, {7.0f, 0.05f},
               {11.5f, 0.055f}, {16.0f, 0.06f}, {40.0f, 0.06f}};
  for (const Case& c : cases) EXPECT_NEAR(FishMarketPrice::PreviewScale(c.weight), c.scale, 1e-5f) << c.weight;
  EXPECT_FLOAT_EQ(MarketManagerScript::Map(0, 10, 0, 100, 2.5f), 25.0f);
}

// The market opened with a keepnet, every species paying 10 coins per kilogram.
struct FishMarketTest : MenuFixture {
  void OpenMarket(const std::string& keepnet, int coins, int dayCount) {
    e.prefs().SetString("NET_FISHES", keepnet);
    e.prefs().SetInt("COINS", coins);
    e.prefs().SetInt("GAME_OLD", dayCount);
    Open("Fishmarket");
    for (GameFish& f : GameManager::Instance()->game_fish) f.KgSellValue = 10;
    Step(0.8f);  // the info panel is filled 0.4 s after a fish is chosen
  }
  MarketManagerScript* Market() { return e.FindObjectOfType<MarketManagerScript>(true); }
  InfoPanelMarket* Info() { return e.FindObjectOfType<InfoPanelMarket>(true); }
  static bool Viewed(GameObject* panel) {
    Animator* a = panel ? panel->GetComponent<Animator>() : nullptr;
    return a && a->GetBool("View");
  }
  std::vector<std::string> ListTexts() {
    std::vector<std::string> out;
    for (BtFishConfig* b : Market()->FishButtons()) out.push_back(b->text->text);
    return out;
  }
  int SelectedButton() {
    int selected = -1;
    for (BtFishConfig* b : Market()->FishButtons())
      if (b->selected()) {
        EXPECT_EQ(selected, -1) << "two buttons selected";
        selected = b->btIndex;
      }
    return selected;
  }
  int ModelCopies() {
    MarketManagerScript* m = Market();
    return (m->currentFishInContainerOne ? 1 : 0) + (m->currentFishInContainerTwo ? 1 : 0);
  }
  void Swipe(float fraction) {
    e.System<UiSystem>().UpdateLayout();
    Rect r = GetRect(Get("Canvas/TouchPadMarket"))->screenRect();
    Vec2 from{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    EventSystem& ev = e.System<EventSystem>();
    ev.PointerDown(0, from);
    e.Frame(kFrame);
    for (int i = 1; i <= 6; ++i) {
      ev.PointerMove(0, from + Vec2{r.width * fraction * static_cast<float>(i) / 6.0f, 0});
      e.Frame(kFrame);
    }
    ev.PointerUp(0, from + Vec2{r.width * fraction, 0});
    e.Frame(kFrame);
  }
};

TEST_F(FishMarketTest, ListsTheKeepnetInOrderAndOffersTheFirstFish) {
  OpenMarket("0;3.55*2;1.2*3;0.8", 100, 7);
  EXPECT_EQ(e.Find("Canvas/InfoText"), nullptr);
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"3.55", "1.20", "0.80"}));
  EXPECT_EQ(SelectedButton(), 0);
  EXPECT_TRUE(Viewed(Market()->downPanel.get()));
  EXPECT_TRUE(Viewed(Info()->gameObject()));

  InfoPanelMarket* info = Info();
  const GameFish& roach = GameManager::Instance()->game_fish[0];
  EXPECT_EQ(info->textFishTitle->text, LanguageManager::GetText(roach.Language_key_name));
  EXPECT_EQ(info->textFishDescription->text, LanguageManager::GetText(roach.Language_key_desc));
  EXPECT_NE(info->textFishTitle->text, "Undefined");
  EXPECT_EQ(info->textWeight->text, "3.55 <i>kg</i>");
  EXPECT_EQ(info->textFishPrice->text, "35");
  EXPECT_FALSE(info->textBonus->gameObject()->activeSelf());
  EXPECT_TRUE(info->button->interactable);

  // The preview shows the fish at its market scale, turning, in the middle.
  GameObject* model = Market()->CurrentModel();
  ASSERT_NE(model, nullptr);
  EXPECT_NEAR(model->transform.localScale.x, 0.0325f, 1e-5f);
  EXPECT_FLOAT_EQ(model->transform.parent()->localPosition.x, 0.0f);
  EXPECT_EQ(ModelCopies(), 1);
  Vec3 before = model->transform.parent()->localEulerAngles();
  Step(0.5f);
  EXPECT_GT(std::fabs(Mathf::DeltaAngle(before.y, model->transform.parent()->localEulerAngles().y)), 15.0f);
}

TEST_F(FishMarketTest, TheBonusOfTheFirstDaysIsShownAndPaid) {
  OpenMarket("0;3.55", 100, 1);
  InfoPanelMarket* info = Info();
  EXPECT_EQ(info->textFishPrice->text, "45");  // 35 + 10 (0.3 x 35 = 10.5)
  EXPECT_TRUE(info->textBonus->gameObject()->activeSelf());
  EXPECT_NE(info->textBonus->text.find("+30%"), std::string::npos);
  Tap("Canvas/InfoPanelMarket/Content/SellButton");
  EXPECT_EQ(e.prefs().GetInt("COINS"), 145);
}

TEST_F(FishMarketTest, SellingRemovesExactlyThatFishPaysOnceAndStepsBack) {
  OpenMarket("0;3.55*2;1.2*3;0.8", 100, 7);
  GameObject* sell = Get("Canvas/InfoPanelMarket/Content/SellButton");
  Tap(sell);
  Tap(sell);  // a second press before the panel is filled again sells nothing
  Info()->SellButton();
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "2;1.2*3;0.8");
  EXPECT_EQ(e.prefs().GetInt("COINS"), 135);
  EXPECT_EQ(Player().Coins, 135);

  // The view went back from the first fish to the last of the two left.
  Step(0.8f);
  EXPECT_EQ(MarketManagerScript::currentIndex, 1);
  EXPECT_EQ(ListTexts(), (std::vector<std::string>{"1.20", "0.80"}));
  EXPECT_EQ(SelectedButton(), 1);
  EXPECT_EQ(Info()->textWeight->text, "0.80 <i>kg</i>");
  EXPECT_EQ(Info()->textFishPrice->text, "8");
  EXPECT_EQ(ModelCopies(), 1);  // the old fish left the preview

  // The next sale pays the fish now on offer.
  Tap(sell);
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "2;1.2");
  EXPECT_EQ(e.prefs().GetInt("COINS"), 143);
}

TEST_F(FishMarketTest, SellingTheOnlyFishLeavesTheEmptyKeepnet) {
  OpenMarket("2;0.5", 100, 7);
  Tap("Canvas/InfoPanelMarket/Content/SellButton");
  Step(0.5f);
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "");
  EXPECT_EQ(e.prefs().GetInt("COINS"), 105);
  EXPECT_TRUE(Get("Canvas/InfoText")->activeSelf());
  EXPECT_FALSE(Viewed(Market()->downPanel.get()));
  EXPECT_FALSE(Viewed(Info()->gameObject()));
  EXPECT_EQ(ModelCopies(), 0);
  EXPECT_TRUE(Market()->FishButtons().empty());
  EXPECT_FALSE(Info()->button->interactable);
  // Nothing left to step to or sell.
  Market()->RightFishLoad();
  Market()->LeftFishLoad();
  EXPECT_FALSE(Info()->SellButton());
  EXPECT_EQ(e.prefs().GetInt("COINS"), 105);
}

TEST_F(FishMarketTest, AnEmptyKeepnetShowsOnlyTheNotice) {
  OpenMarket("", 100, 7);
  EXPECT_TRUE(Get("Canvas/InfoText")->activeSelf());
  EXPECT_FALSE(Viewed(Market()->downPanel.get()));
  EXPECT_FALSE(Viewed(Info()->gameObject()));
  EXPECT_TRUE(Market()->FishButtons().empty());
  EXPECT_EQ(ModelCopies(), 0);
  EXPECT_FALSE(Market()->sellAllButton->interactable);
  Swipe(0.3f);
  Market()->RightFishLoad();
  EXPECT_EQ(Market()->ConfirmSellAll(), 0);
  EXPECT_FALSE(Info()->SellButton());
  Step(0.5f);
  EXPECT_EQ(ModelCopies(), 0);
  EXPECT_EQ(e.prefs().GetInt("COINS"), 100);
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "");
}

TEST_F(FishMarketTest, SellingEverythingPaysEachFishWithItsBonusInOneCredit) {
  OpenMarket("0;3.55*2;1.2*3;0.8", 100, 0);
  // 45 + 15 + 10: the bonus is cut per fish (a bonus on the total would make 71).
  EXPECT_EQ(Market()->totalValueText->text, "70");
  EXPECT_EQ(Market()->totalCountText->text, "3");
  Tap("Canvas/DownPanel/Content/Totals/SellAllButton");
  ASSERT_TRUE(Get("Canvas/SellAllPanel")->activeSelf());
  Tap("Canvas/SellAllPanel/Box/NoButton");
  EXPECT_FALSE(e.Find("Canvas/SellAllPanel"));
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "0;3.55*2;1.2*3;0.8");

  Tap("Canvas/DownPanel/Content/Totals/SellAllButton");
  Tap("Canvas/SellAllPanel/Box/YesButton");
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "");
  EXPECT_EQ(e.prefs().GetInt("COINS"), 170);
  EXPECT_TRUE(Player().PlayerNets.Fishes.empty());
  Step(0.5f);
  EXPECT_TRUE(Get("Canvas/InfoText")->activeSelf());
  EXPECT_EQ(Market()->totalValueText->text, "0");
  EXPECT_FALSE(Info()->SellButton());
  EXPECT_EQ(e.prefs().GetInt("COINS"), 170);
}

TEST_F(FishMarketTest, ArrowsSwipesAndListButtonsStepThroughTheFish) {
  OpenMarket("0;3.55*2;1.2*3;0.8", 100, 7);
  MarketManagerScript* m = Market();
  Tap("Canvas/TouchPadMarket/Arrows/LeftButton");  // from the first to the last
  EXPECT_EQ(MarketManagerScript::currentIndex, 2);
  Tap("Canvas/TouchPadMarket/Arrows/RightButton");  // and round again
  EXPECT_EQ(MarketManagerScript::currentIndex, 0);
  Swipe(0.04f);  // too short to count
  EXPECT_EQ(MarketManagerScript::currentIndex, 0);
  Swipe(-0.4f);  // a long swipe to the left is one step to the next fish
  EXPECT_EQ(MarketManagerScript::currentIndex, 1);
  Swipe(0.4f);
  EXPECT_EQ(MarketManagerScript::currentIndex, 0);
  Tap(m->FishButtons()[2]->gameObject());
  EXPECT_EQ(MarketManagerScript::currentIndex, 2);
  EXPECT_EQ(SelectedButton(), 2);

  // The new fish slides in to the middle and the old one is gone once it is out.
  Step(1.0f);
  EXPECT_EQ(ModelCopies(), 1);
  EXPECT_FLOAT_EQ(m->CurrentModel()->transform.parent()->localPosition.x, 0.0f);
  EXPECT_EQ(Info()->textWeight->text, "0.80 <i>kg</i>");
  EXPECT_FALSE(m->leftToward);
}

TEST_F(FishMarketTest, TheMenuOpensTheMarketAndBackReturns) {
  e.prefs().SetString("NET_FISHES", "1;2");
  e.prefs().SetInt("GAME_OLD", 7);
  Open("MainScene");
  Tap("Canvas/MenuButtons/FishMarketButton");
  Step(0.2f);
  ASSERT_EQ(e.activeSceneName(), "Fishmarket");
  for (GameFish& f : GameManager::Instance()->game_fish) f.KgSellValue = 10;
  Step(0.8f);
  // With one fish there is nothing to step to.
  EXPECT_EQ(e.Find("Canvas/TouchPadMarket/Arrows"), nullptr);
  Market()->RightFishLoad();
  Market()->LeftFishLoad();
  Swipe(0.4f);
  EXPECT_EQ(MarketManagerScript::currentIndex, 0);
  EXPECT_EQ(Info()->textFishPrice->text, "20");
  Tap("Canvas/BackButton");
  Step(0.1f);
  EXPECT_EQ(e.activeSceneName(), "MainScene");
}

TEST_F(FishMarketTest, ASaleTheBalanceCannotTakeKeepsTheFish) {
  OpenMarket("1;2", 2147483640, 7);
  EXPECT_FALSE(Info()->SellButton());
  EXPECT_EQ(e.prefs().GetString("NET_FISHES"), "1;2");
  EXPECT_EQ(e.prefs().GetInt("COINS"), 2147483640);
}

}  // namespace
