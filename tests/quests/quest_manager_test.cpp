// The quest of a location: the target it plays, what each kind of target counts, the timer,
// the end panels, and what a finished target and location leave in the profile.
#include "quest_fixture.h"

#include "fishing/fishing_script.h"
#include "fishing/float_camera.h"
#include "fishing/line_tenson_bar.h"

#include "shell/language_manager.h"

namespace {

using QuestManagerTest = QuestFixture;

struct Fish {
  int species;
  float kg;
  int percent;  // shown progress after it
};
struct TargetCase {
  int target;  // of country 0, location 0 (the shipped quests)
  std::vector<Fish> fish;
};

TEST_F(QuestManagerTest, EachKindOfTargetCountsOnlyItsFishAndFinishesWhenEveryGoalIsMet) {
  const std::vector<TargetCase> cases = {
      // 3 fish of any species; kept and released fish count alike
      {0, {{4, 0.2f, 33}, {2, 0.3f, 67}, {0, 0.1f, 100}}},
      // 4 roach: other species change nothing
      {1, {{1, 0.2f, 0}, {0, 0.2f, 25}, {6, 0.5f, 25}, {0, 0.1f, 50}, {0, 0.1f, 75}, {0, 0.3f, 100}}},
      // 1.8 kg in all, capped at the goal
      {2, {{4, 0.6f, 33}, {2, 0.6f, 67}, {0, 2.0f, 100}}},
      // one rudd of 0.32 kg or more: lighter ones and other species add nothing
      {3, {{1, 0.3f, 0}, {0, 0.5f, 0}, {1, 0.4f, 100}}},
      // 8 fish and 3 kg together: 11 units; 3 fish of 1 kg in all make 4/11
      {4, {{4, 0.3f, 12}, {2, 0.3f, 24}, {0, 0.4f, 36}}},
      // one tench of 0.9 kg
      {5, {{6, 0.8f, 0}, {6, 1.1f, 100}}},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE("target " + std::to_string(c.target));
    e.prefs().SetInt("LEVEL", 4);
    PlayQuest(0, 0, Reached(c.target));
    QuestManager* q = Quest();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->QuestCountryLocationTargetId, c.target);
    ASSERT_NE(Panel(), nullptr);
    bool keep = false;
    for (const Fish& f : c.fish) {
      keep = !keep && f.kg < 0.5f;
      Land(f.species, f.kg, keep);
      EXPECT_EQ(Panel()->ProgressText->text, std::to_string(f.percent) + " %") << f.species << " " << f.kg;
    }
    const bool done = c.fish.back().percent == 100;
    EXPECT_EQ(q->isDone, done);
    EXPECT_EQ(e.prefs().GetString("COUNTRY_0", ""), Reached(c.target + (done ? 1 : 0)));
    EXPECT_EQ(Player().Level, done ? 5 : 4);
    EXPECT_EQ(EndPanel() != nullptr, done);
    if (!done) continue;
    EXPECT_TRUE(EndPanel()->SuccessDoneType);
    // A finished target shows its whole description in orange.
    EXPECT_EQ(Panel()->TargetsText->text, "<color=orange>" + Player().TranslateQuestTarget(0, 0, c.target) + "</color>");
    // Fish after the end still count, but nothing more is recorded.
    Land(c.fish.back().species, c.fish.back().kg, false);
    EXPECT_EQ(Player().Level, 5);
    EXPECT_EQ(e.FindObjectsOfType<QuestPanelDone>().size(), 1u);
  }
}

TEST_F(QuestManagerTest, PanelShowsWhatIsStillMissing) {
  PlayQuest(0, 0, Reached(4));  // 8 fish and 3 kg
  EXPECT_EQ(Panel()->TargetsText->text, Player().TranslateQuestTargetOnScene(0, 0, 4, 0, 0, 0));
  Land(4, 0.5f, false);
  Land(4, 0.5f, false);
  EXPECT_EQ(Panel()->TargetsText->text, Player().TranslateQuestTargetOnScene(0, 0, 4, 2, 1.0f, 0));
  EXPECT_NE(Panel()->TargetsText->text.find(LanguageManager::GetText("FISH_AMOUNT_TARGET") + "<color=yellow>6</color>"),
            std::string::npos);
  EXPECT_FLOAT_EQ(Panel()->ProgressImage->fillAmount, 3.0f / 11.0f);
}

TEST_F(QuestManagerTest, TimerCountsDownTurnsRedInTheLastMinuteAndEndsTheTargetUnrecorded) {
  for (const auto& [seconds, text] : std::vector<std::pair<float, std::string>>{
           {4500, "15:00"}, {600, "10:00"}, {59.5f, "00:59"}, {3659, "00:59"}, {0, "00:00"}, {-3, "00:00"}})
    EXPECT_EQ(QuestManager::FormatTime(seconds), text) << seconds;

  e.prefs().SetInt("LEVEL", 3);
  PlayQuest(0, 0);
  QuestManager* q = Quest();
  // The first target's 10 minutes, one frame gone.
  EXPECT_FLOAT_EQ(q->questTimerSec, 600 - kFrame);
  EXPECT_EQ(Panel()->TimeText->text, "09:59");
  Step(1.0f);
  EXPECT_EQ(Panel()->TimeText->text, "09:58");
  const Color white = Panel()->TimeText->color;

  q->questTimerSec = 61;
  Step(0.5f);
  EXPECT_EQ(Panel()->TimeText->text, "01:00");
  EXPECT_EQ(Panel()->TimeText->color, white);
  Step(1.0f);
  EXPECT_EQ(Panel()->TimeText->text, "00:59");
  const Color red = Panel()->TimeText->color;
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.4f);
  EXPECT_EQ(Panel()->TimeImage->color, red);
  Land(3, 0.2f, false);  // a fish on the way counts
  EXPECT_EQ(q->currentFishTotalTarget, 1);

  Step(60.0f);
  EXPECT_TRUE(q->isDone);
  ASSERT_NE(EndPanel(), nullptr);
  EXPECT_FALSE(EndPanel()->SuccessDoneType);
  EXPECT_EQ(e.prefs().GetString("COUNTRY_0", kNewProgress), kNewProgress);
  EXPECT_EQ(Player().Level, 3);
  // The target can no longer be won once the time is up.
  Land(3, 0.2f, false);
  Land(3, 0.2f, false);
  EXPECT_EQ(q->questprogress, 1.0f);
  EXPECT_EQ(e.FindObjectsOfType<QuestPanelDone>().size(), 1u);
  EXPECT_EQ(Player().Level, 3);
  EXPECT_EQ(e.prefs().GetString("COUNTRY_0", kNewProgress), kNewProgress);
  // Trying again replays the same target with its full time.
  EndPanel()->NextQuestButton();
  Step(kFrame * 2);
  ASSERT_NE(Quest(), nullptr);
  EXPECT_EQ(Quest()->QuestCountryLocationTargetId, 0);
  EXPECT_GT(Quest()->questTimerSec, 599.0f);
}

TEST_F(QuestManagerTest, NextTargetAfterSuccessAndProgressKeptInTheStore) {
  PlayQuest(0, 0);
  for (int i = 0; i < 3; ++i) Land(2, 0.2f, false);
  ASSERT_NE(EndPanel(), nullptr);
  Step(kFrame);
  // More targets are open here: the next-target control stays, and no reward is marked.
  EXPECT_TRUE(EndPanel()->NextTargetButton->activeSelf());
  EXPECT_FALSE(Player().isTargetLocationQuestReached);
  EndPanel()->NextQuestButton();
  Step(kFrame * 2);
  EXPECT_EQ(e.activeSceneName(), "WillowPond");
  EXPECT_EQ(Quest()->QuestCountryLocationTargetId, 1);

  // A new run reads the stored progress and plays the same next target.
  std::string stored = e.prefs().GetString("COUNTRY_0", "");
  EXPECT_EQ(stored, Reached(1));
  Quest()->FinalizeTarget(false);
  Step(kFrame);
  EndPanel()->BackToMapButton();
  Step(kFrame * 2);
  EXPECT_EQ(e.activeSceneName(), "QuestScene");
}

TEST_F(QuestManagerTest, LastTargetOfALocationUnlocksTheNextLocationsAndMarksTheReward) {
  struct Case {
    int country, location;
    std::string progress;
    int species;
    float kg;
    std::string licences;  // after the panel's first frame
  };
  // The last targets: location 0 of Poland (a tench of 0.9 kg) opens its location 1; the
  // whole of Poland opens Germany's location 0; the last country opens nothing further.
  const std::vector<Case> cases = {
      {0, 0, Reached(5), 6, 1.0f, "1;1;0;0;0;0;0;0;0;0;0;0"},
      {0, 1, "1*1*1*1*1*1;1*1*1*1*1*0", 13, 4.0f, "1;0;1;0;0;0;0;0;0;0;0;0"},
      {5, 1, "1*1*1*1*1*1;1*1*1*1*1*0", 23, 34.0f, "1;0;0;0;0;0;0;0;0;0;0;0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.country) + "/" + std::to_string(c.location));
    e.prefs().SetString("LICENCE", "1;0;0;0;0;0;0;0;0;0;0;0");
    PlayQuest(c.country, c.location, c.progress);
    QuestManager* q = Quest();
    ASSERT_NE(q, nullptr);
    ASSERT_EQ(q->QuestCountryLocationTargetId, 5);
    Land(c.species, c.kg, false);
    ASSERT_NE(EndPanel(), nullptr);
    EXPECT_TRUE(q->isDone);
    EXPECT_FALSE(EndPanel()->NextTargetButton->activeSelf());
    EXPECT_TRUE(Player().isTargetLocationQuestReached);
    EXPECT_EQ(e.prefs().GetString("LICENCE", ""), c.licences);
    Player().isTargetLocationQuestReached = false;
  }
}

TEST_F(QuestManagerTest, OnATallScreenThePanelStepsBelowTheFishInfoWhileAFishIsInHand) {
  Camera::SetScreenSize(390, 844);
  PlayQuest(0, 0);
  GameObject* info = e.FindObjectOfType<FishManager>()->FishInfoUI.get();
  ASSERT_NE(info, nullptr);
  RectTransform* box = GetRect(Panel()->TimeText->gameObject()->transform.parent()->gameObject());
  e.System<UiSystem>().UpdateLayout();
  auto overlaps = [&] { return box->screenRect().y < GetRect(info)->screenRect().y + GetRect(info)->screenRect().height &&
                               GetRect(info)->screenRect().y < box->screenRect().y + box->screenRect().height; };
  info->SetActive(true);
  Step(kFrame * 2);
  e.System<UiSystem>().UpdateLayout();
  EXPECT_FALSE(overlaps());
  info->SetActive(false);
  Step(kFrame * 2);
  e.System<UiSystem>().UpdateLayout();
  EXPECT_TRUE(overlaps());  // back at the top once the fish is gone
}

// The quest panel stands over the top middle of a tall screen, where the distance to the float
// and the tension bar are: while fishing those step below it (the bar was hidden under the
// panel during a fight), and on a wide screen, where the panel keeps to its corner, they stay.
TEST_F(QuestManagerTest, TheDistanceAndTensionBarStayInSightBesideThePanel) {
  for (Vec2 size : {Vec2{390, 844}, Vec2{1280, 720}}) {
    SCOPED_TRACE(size.x);
    Camera::SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    PlayQuest(0, 0);
    auto* f = e.FindObjectOfType<FishingScript>();
    ASSERT_TRUE(f && f->DistanceObject && f->lineBar);
    RectTransform* plate = GetRect(f->DistanceObject->transform().parent()->gameObject());
    RectTransform* bar = GetRect(f->lineBar->gameObject());
    const float plateY = plate->anchoredPosition().y, barY = bar->anchoredPosition().y;
    f->DistanceObject->text = "7.50 m";
    f->lineBar->gameObject()->SetActive(true);
    Step(kFrame * 2);
    e.System<UiSystem>().UpdateLayout();
    const Rect box = GetRect(Panel()->TimeText->gameObject()->transform.parent()->gameObject())->screenRect();
    for (RectTransform* r : {plate, bar}) {
      const Rect o = r->screenRect();
      EXPECT_FALSE(o.x < box.x + box.width && box.x < o.x + o.width && o.y < box.y + box.height && box.y < o.y + o.height)
          << r->gameObject()->name;
      EXPECT_GE(o.y, 0) << r->gameObject()->name;  // still on the screen
    }
    EXPECT_LT(plate->screenRect().y, bar->screenRect().y + bar->screenRect().height + 40);  // together, the bar under
    EXPECT_GT(plate->screenRect().y, bar->screenRect().y);
    if (size.x > size.y) {
      EXPECT_EQ(plate->anchoredPosition().y, plateY);
      EXPECT_EQ(bar->anchoredPosition().y, barY);
    }
    // The float's close-up in the upper corner keeps clear of the panel too, its frame still
    // around its picture.
    auto* inset = e.FindObjectOfType<FloatCamera>(true);
    ASSERT_TRUE(inset && inset->floatCam && inset->imgFrame);
    const Rect v = inset->floatCam->rect;
    const Rect view{v.x * size.x, v.y * size.y, v.width * size.x, v.height * size.y};
    EXPECT_FALSE(view.x < box.x + box.width && box.x < view.x + view.width && view.y < box.y + box.height &&
                 box.y < view.y + view.height);
    const Rect frame = inset->imgFrame->rectTransform()->screenRect();
    EXPECT_NEAR(frame.y + frame.height / 2, view.y + view.height / 2, 2.0f);
    EXPECT_NEAR(frame.x + frame.width / 2, view.x + view.width / 2, 2.0f);
  }
  Camera::SetScreenSize(1280, 720);
}

TEST_F(QuestManagerTest, FreeFishingLeavesTheQuestAsleep) {
  Open("QuestScene");
  Player().CurrentLocationType = LocationType::FreeFishing;
  ASSERT_TRUE(e.LoadSceneNow("WillowPond"));
  Step(kFrame);
  ASSERT_NE(Quest(), nullptr);
  EXPECT_FALSE(Quest()->enabled());
  EXPECT_EQ(Panel(), nullptr);
  const int level = Player().Level;
  for (int i = 0; i < 4; ++i) Land(2, 0.2f, false);
  Step(1.0f);
  EXPECT_EQ(Quest()->currentFishTotalTarget, 0);
  EXPECT_EQ(EndPanel(), nullptr);
  EXPECT_EQ(Player().Level, level);
}

}  // namespace
