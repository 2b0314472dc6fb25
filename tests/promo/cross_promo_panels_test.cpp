// The promotion's panels: which apps the pop-up, banner and app list choose, when the icon
// and the pop-up appear, the icon's drag, glide and dismiss, pictures that are bad or too
// big, and taps that open an app's address (web addresses only).
#include <gtest/gtest.h>

#include <set>

#include "platform/picture.h"
#include "promo/baner_script.h"
#include "promo/message_response.h"
#include "promo/banner_panel.h"
#include "promo/cross_link_popup.h"
#include "promo/cross_links_app_panel.h"
#include "promo/promo_choice.h"
#include "promo/promo_fixture.h"
#include "promo/push_panel.h"

namespace {

using namespace promotest;
using nlohmann::json;

// Noon on 1 June 2025. Against it the entries dated 06/02/2025, 2030 and 2031 are still to start,
// while 2025-05-31 23:00 has started.
const int64_t kNow = At(2025, 6, 1, 12, 0);
const LocalDateTime kNowTime = LocalDateTime::FromUnix(kNow);

// The entries go through BINAppPromo::Parse, so date strings and left-out fields are read the way
// a server's list would be.
AppList Apps(const json& entries) {
  AppList out;
  for (const json& e : entries) out.push_back(BINAppPromo::Parse(e));
  return out;
}
json Entry(int id, json extra = json::object()) {
  json e{{"id", id}, {"name", "App " + std::to_string(id)}};
  // update() overwrites keys that are already there, so extra can replace the id or name as well
  // as add fields.
  e.update(extra);
  return e;
}

TEST(PromoChoiceTest, PopupChoice) {
  Random::InitState(1);
  // The once-per-run mark for the priority entry is static state in Save. Left set by an earlier
  // run, it would keep entry 3 from coming first below.
  Save::ResetForRun();
  // Two started entries, no priority: the last is never drawn, so the first every time.
  AppList two = Apps(json::array({Entry(1), Entry(2)}));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(PromoChoice::ChooseOne(two, kNowTime)->id, 1);
  // A priority entry in third place is shown first, once per run; then the draw is random.
  AppList prio = Apps(json::array({Entry(1), Entry(2), Entry(3, {{"priority", 1}}), Entry(4)}));
  EXPECT_EQ(PromoChoice::ChooseOne(prio, kNowTime)->id, 3);
  EXPECT_TRUE(Save::checkShowPriority);
  std::set<int> drawn;
  // Entry 3 stays in the draw after its priority turn, and entry 4, the last, is never drawn.
  // Sixty draws among three make a missed id very unlikely, and the fixed seed makes the result
  // repeatable.
  for (int i = 0; i < 60; ++i) drawn.insert(PromoChoice::ChooseOne(prio, kNowTime)->id);
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
  // Entries not started yet (or with a start that is no date) are left out.
  AppList later = Apps(json::array({Entry(1, {{"start_promo", "12/31/2030 00:00:00"}}),
                                    Entry(2, {{"start_promo", "next week"}}), Entry(3, {{"start_promo", "2025-05-31 23:00"}})}));
  // Only entry 3 is left, and it is chosen although it is also the last, so leaving out the last
  // one does not apply to a single candidate. Its year-first date is read as well as the
  // month-first form.
  EXPECT_EQ(PromoChoice::ChooseOne(later, kNowTime)->id, 3);
  // A start one day ahead gives null, not a fallback to the entry, so callers must be ready for no
  // choice at all.
  EXPECT_EQ(PromoChoice::ChooseOne(Apps(json::array({Entry(1, {{"start_promo", "06/02/2025 00:00:00"}})})), kNowTime),
            nullptr);
  EXPECT_EQ(PromoChoice::ChooseOne({}, kNowTime), nullptr);
}

// Groups come in the order they first appear: A (1, 3), empty (2, 5), B (4, 8), no category (6,
// 7). An empty category gives each of its entries a card and the other groups give one between
// them, so 1 + 2 + 1 + 1 = 5 cards, with 5 ahead of 4.
TEST(PromoChoiceTest, OneCardPerCategory) {
  AppList list = Apps(json::array({Entry(1, {{"category", "A"}}), Entry(2, {{"category", ""}}), Entry(3, {{"category", "A"}}),
                                   Entry(4, {{"category", "B"}}), Entry(5, {{"category", ""}}), Entry(6), Entry(7),
                                   Entry(8, {{"category", "B"}, {"start_promo", "01/01/2031 00:00:00"}})}));
  std::set<int> firstCards;
  // One seed shows only one pick from group A. Thirty seeds together must bring up both 1 and 3,
  // while the cards with a single candidate stay the same.
  for (int seed = 0; seed < 30; ++seed) {
    Random::InitState(static_cast<uint64_t>(seed));
    std::vector<const BINAppPromo*> cards = PromoChoice::ChooseCards(list, kNowTime);
    // Fatal on purpose, because the lines below index up to cards[4].
    ASSERT_EQ(cards.size(), 5u);
    firstCards.insert(cards[0]->id);
    EXPECT_EQ(cards[1]->id, 2);
    EXPECT_EQ(cards[2]->id, 5);
    EXPECT_EQ(cards[3]->id, 4);  // the other B has not started
    EXPECT_TRUE(cards[4]->id == 6 || cards[4]->id == 7);  // no category: one group
  }
  EXPECT_EQ(firstCards, (std::set<int>{1, 3}));
}

// The points sit on both sides of each limit: 29 from the middle is inside and 30 is outside, a
// height of 11 is inside and 10 is outside, and the top limit L itself is already outside.
TEST(PromoPanelsTest, DismissZone) {
  const Vec2 tall{1080, 1920};
  EXPECT_TRUE(AnimationOrvane::InDismissZone({1080 / 2 + 29, 11}, tall, true));
  EXPECT_FALSE(AnimationOrvane::InDismissZone({1080 / 2 + 29, 320}, tall, true));  // L = 1920 / 6 = 320
  EXPECT_TRUE(AnimationOrvane::InDismissZone({1080 / 2 - 29, 319}, tall, true));
  EXPECT_FALSE(AnimationOrvane::InDismissZone({1080 / 2 + 30, 100}, tall, true));
  EXPECT_FALSE(AnimationOrvane::InDismissZone({1080 / 2, 10}, tall, true));
  // The flag picks the divisor, not the shape of the screen: this one is square, and with 1920 / 6
  // = 320 a height of 383 would be outside.
  EXPECT_TRUE(AnimationOrvane::InDismissZone({960, 383}, {1920, 1920}, false));  // L = 1920 / 5 = 384
}

// A game whose server offers the given list; "refresh every start".
struct Offered {
  // Members are destroyed in reverse order, so the game goes first, while the server it sends
  // requests to and the folder it keeps its files in still exist.
  PromoServer server;
  DataFolder data;
  std::unique_ptr<Game> game;
  // Answers and settings must be in place before the Game is made, because its constructor already
  // loads the menu and runs a frame.
  explicit Offered(const json& list, int width = 1080, int height = 1920) {
    server.SetPolicy(1, 60);
    server.SetList(list);
    server.Set("/icon.png", {200, Png(64, 64, 200, 40, 40)});
    server.Set("/wide.png", {200, Png(300, 100, 20, 120, 200)});
    // Few pixels and few bytes, so only the width of 2000 can make this picture too big.
    server.Set("/huge.png", {200, Png(2000, 8, 1, 2, 3)});
    // Sent with status 200, so it has to be turned down for its bytes and not for a failed
    // request.
    server.Set("/junk.png", {200, "GIF89a but not really"});
    data.WriteSettings(server.url());
    game = std::make_unique<Game>(data, kNow, width, height);
  }
  std::string url(const std::string& path) const { return server.url() + path; }
};

TEST(PromoPanelsTest, DelayedIconAndPopupAppearTogether) {
  Offered o(List(json::array({App(1, "Rally", "https://example.com/rally")}), json::array(), 15, 0));
  Game& g = *o.game;
  // RunUntil stops at the first frame that finds the countdown running, so the seconds below count
  // from about its start. Settle would go on running frames and use up part of the 15 seconds.
  ASSERT_TRUE(g.RunUntil([&] { return g.control()->countdownRunning(); }));
  g.Seconds(14.5f);
  EXPECT_FALSE(g.IconShown());
  EXPECT_FALSE(g.PopupShown());
  // 14.5 + 1 = 15.5 seconds, just past the delay of 15.
  g.Seconds(1.0f);
  EXPECT_TRUE(g.IconShown());
  EXPECT_TRUE(g.PopupShown());
  EXPECT_FALSE(g.control()->countdownRunning());
  g.Seconds(1.0f);
  EXPECT_EQ(g.Find("CrossPromoCanvas/Content/Popup/AppName")->GetComponent<Text>()->text, "Rally");
  EXPECT_EQ(g.Find("CrossPromoCanvas/Content/Popup/OpenButton/Label")->GetComponent<Text>()->text, "Try now");
  // The slide has ended in the middle of the screen.
  EXPECT_NEAR(GetRect(g.Find("CrossPromoCanvas/Content/Popup"))->anchoredPosition().y, 0, 1);
}

// With show_times 3 the pop-up opens on each third call: the answer makes call 1, the test makes 2
// and 3 (open), then 4, 5 and 6 (open again). Closing it does not count as a call.
TEST(PromoPanelsTest, PopupEveryShowTimesCalls) {
  Offered o(List(json::array({App(1, "Rally", "https://example.com/rally")}), json::array(), 0, 3));
  Game& g = *o.game;
  g.Settle();
  EXPECT_TRUE(g.IconShown());
  EXPECT_FALSE(g.PopupShown());  // the answer's own call was the first
  CrossPromoControl* c = g.control();
  c->ShowPopupPush();
  EXPECT_FALSE(g.PopupShown());
  c->ShowPopupPush();
  EXPECT_TRUE(g.PopupShown());
  // Closed first, or the pop-up from call 3 would still be up when calls 4 and 5 are checked.
  c->ClosePopupPush();
  c->ShowPopupPush();
  c->ShowPopupPush();
  EXPECT_FALSE(g.PopupShown());
  c->ShowPopupPush();
  EXPECT_TRUE(g.PopupShown());
}

TEST(PromoPanelsTest, NotStartedYetShowsNothing) {
  json list = List(json::array({App(1, "Rally", "https://example.com/rally")}));
  // The config's own start is half an hour ahead of the clock, which holds back the icon and the
  // pop-up together. A later start on a single app leaves out just that app, as the next test
  // shows.
  list["config"]["start_promo"] = "06/01/2025 12:30:00";
  Offered o(list);
  Game& g = *o.game;
  g.Settle();
  g.Seconds(1);
  EXPECT_FALSE(g.IconShown());
  EXPECT_FALSE(g.PopupShown());
  EXPECT_FALSE(Save::isPass);
}

TEST(PromoPanelsTest, PopupWithNothingStartedClosesAgain) {
  json app = App(1, "Rally", "https://example.com/rally");
  app["start_promo"] = "01/01/2031 00:00:00";
  Offered o(List(json::array({app})));
  Game& g = *o.game;
  g.Settle();
  g.Seconds(1);
  // The config has started, so the icon comes up even though there is no app for the pop-up to
  // show.
  EXPECT_TRUE(g.IconShown());
  EXPECT_FALSE(g.PopupShown());
}

TEST(PromoPanelsTest, TapsOpenWebAddressesOnly) {
  json popup = json::array({App(1, "Rally", "https://example.com/rally", "")});
  json cards = json::array({App(2, "Garden", "javascript:alert(1)"), App(3, "Harbor", "http://example.com/harbor")});
  // App() sets no category, and apps without one share a single card. An empty category gives each
  // its own, so both buttons are there to tap.
  for (auto& c : cards) c["category"] = "";
  json list = List(popup, cards);
  list["feature"] = json::array({{{"feature_image", ""}, {"url", "https://example.com/feature"}}});
  Offered o(list);
  Game& g = *o.game;
  g.Settle();
  g.Seconds(1);
  ASSERT_TRUE(g.PopupShown());
  g.Tap("CrossPromoCanvas/Content/Popup/OpenButton");
  // Tap requires its target to be active, so this also shows that opening the address left the
  // pop-up up.
  g.Tap("CrossPromoCanvas/Content/Popup/CloseButton");
  EXPECT_FALSE(g.PopupShown());
  // The icon opens the app list (tall screen: the vertical one).
  g.Tap("CrossPromoCanvas/Content/Orvane");
  ASSERT_TRUE(g.Find("CrossPromoCanvas/Content/CrossLinksVertical"));
  g.Step(2);
  auto panels = g.engine.FindObjectsOfType<CrossLinksAppPanel>();
  ASSERT_EQ(panels.size(), 2u);
  // Garden's button is tapped too. Its javascript: address must leave no trace in openedUrls,
  // while Harbor's plain http address is accepted.
  for (CrossLinksAppPanel* p : panels) g.Tap(p->transform().Find("TryButton")->gameObject());
  g.Tap("CrossPromoCanvas/Content/CrossLinksVertical/Banner");
  EXPECT_EQ(g.engine.device().openedUrls(),
            (std::vector<std::string>{"https://example.com/rally", "http://example.com/harbor", "https://example.com/feature"}));
  g.Tap("CrossPromoCanvas/Content/CrossLinksVertical/CloseButton");
  EXPECT_EQ(g.Find("CrossPromoCanvas/Content/CrossLinksVertical"), nullptr);
  EXPECT_TRUE(g.IconShown());
}

// Four cards split into 2 in the upper container and 2 in the common one on a wide screen, and all
// 4 go into the common one on a tall screen.
TEST(PromoPanelsTest, WideScreenPutsTheFirstTwoCardsOnTop) {
  json cards = json::array();
  for (int i = 1; i <= 4; ++i) cards.push_back(App(i, "App " + std::to_string(i), "https://example.com/" + std::to_string(i)));
  for (auto& c : cards) c["category"] = "";
  for (bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "wide" : "tall");
    Offered o(List(json::array(), cards), wide ? 1920 : 1080, wide ? 1080 : 1920);
    Game& g = *o.game;
    g.Settle();
    g.control()->OpenCrossLinkPanel();
    g.Step(2);
    const std::string panel = wide ? "CrossLinksHorizontal" : "CrossLinksVertical";
    CrossLinkPopup* list = g.Find("CrossPromoCanvas/Content/" + panel)->GetComponent<CrossLinkPopup>();
    ASSERT_TRUE(list->containerListAppCommon);
    EXPECT_EQ(list->containerListAppCommon->transform.children().size(), wide ? 2u : 4u);
    if (wide) {
      EXPECT_EQ(list->containerListAppHorizontalMore->transform.children().size(), 2u);
    }
    // The loading picture must be off once the cards are in.
    EXPECT_FALSE(list->LoadingAnimation->activeSelf());
    // A second answer rebuilds the cards rather than adding to them.
    MessageResponse::Receiver(List(json::array(), cards));
    g.Step(3);
    // Without an upper container its count is 0, so the sum is 2 + 2 or 4 + 0. Cards added to the
    // old ones would give 8.
    size_t top = list->containerListAppHorizontalMore ? list->containerListAppHorizontalMore->transform.children().size() : 0;
    EXPECT_EQ(list->containerListAppCommon->transform.children().size() + top, 4u);
  }
}

TEST(PromoPanelsTest, PicturesAreShownOrSkipped) {
  struct Case {
    const char* path;
    bool shown;
  } cases[] = {{"/icon.png", true}, {"/junk.png", false}, {"/huge.png", false}, {"/missing.png", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // A new game for each case, with an empty pop-up list, so that a picture from an earlier case
    // or from an app cannot be taken for this one.
    Offered o(List(json::array()));
    Game& g = *o.game;
    g.Settle();
    PushPanel* push = g.control()->Popup->GetComponent<PushPanel>();
    SpritePtr before = push->AppIcon->sprite;
    push->SetAppIcon(o.url(c.path));
    g.Settle();
    // A picture that fails leaves the earlier sprite in place; it does not clear it. /missing.png
    // has no answer set, so the server gives it a 404.
    EXPECT_EQ(push->AppIcon->sprite != before, c.shown);
    if (c.shown) {
      EXPECT_EQ(push->AppIcon->sprite->texture->width, 64);
      EXPECT_EQ(push->AppIcon->color.a, 1.0f);
    }
  }
  // Addresses that are no web address are never fetched.
  Offered o(List(json::array()));
  o.game->Settle();
  PushPanel* push = o.game->control()->Popup->GetComponent<PushPanel>();
  push->SetAppIcon("file:///etc/passwd");
  EXPECT_EQ(o.game->engine.System<HttpSystem>().pendingCount(), 0);
  // The decoder itself refuses bytes that only claim to be a picture.
  EXPECT_EQ(Picture::Decode(Png(64, 64, 1, 2, 3).substr(0, 40)), nullptr);
}

// A feature without start_promo counts as started. A pop-up entry stands in only when the list has
// features and none has started; an empty feature list leaves the address as it was.
TEST(PromoPanelsTest, BannerTakesTheFeatureOrAPopupEntry) {
  struct Case {
    const char* what;
    json feature;
    json popup;
    const char* url;  // "" = unchanged
  } cases[] = {
      {"started feature", json::array({{{"url", "https://a.example/f"}, {"feature_image", ""}}}),
       json::array({App(1, "P", "https://a.example/p")}), "https://a.example/f"},
      {"feature not started: a pop-up entry",
       json::array({{{"url", "https://a.example/f"}, {"start_promo", "01/01/2031 00:00:00"}}}),
       json::array({App(1, "P", "https://a.example/p")}), "https://a.example/p"},
      {"empty feature list", json::array(), json::array({App(1, "P", "https://a.example/p")}), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Save::ResetForRun();
    json list = List(c.popup);
    list["feature"] = c.feature;
    Engine e;
    GameObject* go = e.CreateGameObject("Banner");
    BannerPanel* b = go->AddComponent<BannerPanel>();
    // Set before Fill, which weighs the start dates against the device's clock.
    e.device().SetClock([] { return kNowTime; });
    b->Fill(BINMoreAppsResponse::Parse(list));
    EXPECT_EQ(b->ButtonURL, c.url);
  }
}

TEST(PromoPanelsTest, IconDragGlideAndDismiss) {
  // With show_times 9 the answer's call is only the first of nine, so the pop-up stays closed and
  // out of the way of the drags.
  Offered o(List(json::array({App(1, "Rally", "https://example.com/rally")}), json::array(), 0, 9));
  Game& g = *o.game;
  g.Settle();
  ASSERT_TRUE(g.IconShown());
  AnimationOrvane* icon = g.icon();
  // Shown 100 units in from the right edge, 600 above the middle (tall screen, 1 px a unit)
  // but no higher than 620 under the top, where the menu's buttons are; it glides to the edge.
  EXPECT_EQ(icon->position().y, 1920 - 620);
  g.Step(5);
  // At least 1005 of 1080, so within 75 of the right edge; the left side is held to the same 75
  // below.
  EXPECT_GE(icon->position().x, 1005);
  EXPECT_EQ(icon->dimention, 0);
  // Dragged to the left half and let go: it glides to the left edge.
  g.Drag(icon->position(), {300, 900});
  // Read straight after the finger lifts, while the glide is still running: -1 means to the left,
  // and 0 means it has come to rest.
  EXPECT_EQ(icon->dimention, -1);
  EXPECT_FALSE(g.Find("CrossPromoCanvas/Content/CrossLinksVertical"));  // a drag is no tap
  g.Step(40);
  EXPECT_LE(icon->position().x, 75);
  EXPECT_EQ(icon->dimention, 0);
  EXPECT_FALSE(g.Find("CrossPromoCanvas/Content/CloseArea"));
  // Dropped on the zone at the bottom middle: gone.
  Vec2 from = icon->position();
  // 20 to the right of the middle at 540, and a height of 150 between 10 and 320, so the drop
  // lands inside the dismiss zone.
  g.Drag(from, {540 + 20, 150});
  EXPECT_FALSE(g.IconShown());
  EXPECT_TRUE(icon->parked()) << icon->position().x << "," << icon->position().y;
}

// The panels are built with the menu and go with it, while the controller outlives the scene
// change and gives the new menu its panels and icon without asking for the policy again.
TEST(PromoPanelsTest, PanelsBelongToTheMainMenu) {
  Offered o(List(json::array({App(1, "Rally", "https://example.com/rally")})));
  Game& g = *o.game;
  g.Settle();
  g.Seconds(1);
  EXPECT_TRUE(g.IconShown());
  ASSERT_TRUE(g.engine.scenes().Has("Fishmarket"));
  g.engine.LoadScene("Fishmarket");
  g.Step(3);
  EXPECT_EQ(g.Find("CrossPromoCanvas/Content"), nullptr);
  CrossPromoControl* c = g.control();
  ASSERT_NE(c, nullptr);
  g.engine.LoadScene(kMainSceneName);
  g.Step(3);
  EXPECT_EQ(g.control(), c);  // the same run-long controller
  EXPECT_NE(g.Find("CrossPromoCanvas/Content"), nullptr);
  EXPECT_TRUE(g.IconShown());
  EXPECT_EQ(o.server.Count("loadConfig"), 1);  // one policy request per run
}

// The component hides its object on its first frame, so the test turns it on by hand. The tap
// hides it again and stores RDMbaner = 1; no second start is run here.
TEST(PromoPanelsTest, OwnBannerStaysGoneOnceTapped) {
  Engine e;
  GameObject* go = e.CreateGameObject("OwnBanner");
  auto* b = go->AddComponent<BanerScript>();
  e.Frame(1.0f / 30);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(b->isClicked);
  go->SetActive(true);
  b->ClickBaner();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(e.prefs().GetInt("RDMbaner"), 1);
}

}  // namespace
