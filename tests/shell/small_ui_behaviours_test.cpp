// Time-window objects, tab ordering, the pop-up queue and the loading spinner.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/info_box_ui.h"
#include "shell/loading_animation.h"
#include "shell/tab_controller.h"
#include "shell/tabs_controller.h"
#include "shell/timed_show_hide_object.h"

namespace {

// Tests each component on a bare engine with hand-made objects and hand-stepped frames, without
// loading a scene. RunTimed folds a whole game run into one call: it takes the stored values in
// and returns them with the visibility, so passing one result to the next call imitates a restart.
// The pop-up tests share a fixture whose templates count how often they are built, which tells a
// waiting request from one already shown. A destroyed object leaves at the end of its frame, so
// those tests step again before looking for the next one.
struct TimedRun {
  bool shown;
  std::map<std::string, MemoryPrefStore::Value> store;
};

// One run of the game: the object starts at clock t with the store left by earlier runs.
TimedRun RunTimed(int64_t t, bool showOnce, int32_t objectId, const std::map<std::string, MemoryPrefStore::Value>& before) {
  Engine e;
  auto store = std::make_unique<MemoryPrefStore>();
  for (const auto& [k, v] : before) {
    // Only integers are carried over, which is the type the show-once mark is stored as.
    if (auto* i = std::get_if<int32_t>(&v)) store->SetInt(k, *i);
  }
  // Borrowed before ownership moves to the engine; valid for as long as the engine lives.
  MemoryPrefStore* raw = store.get();
  e.SetPrefs(std::move(store));
  e.device().SetClock([t] { return LocalDateTime::FromUnix(t); });
  e.BeginBuild();
  GameObject* go = e.CreateGameObject("Promo");
  auto* timed = go->AddComponent<TimedShowHideObject>();
  timed->TimeShow = 1000;
  timed->TimeHide = 2000;
  timed->showOnce = showOnce;
  timed->objectId = objectId;
  e.EndBuild();
  e.Frame(0.02f);
  // The stored values are copied into the result, so they outlive this engine and its store.
  return {go->activeSelf(), raw->values()};
}

TEST(TimedShowHideObjectTest, VisibleOnlyStrictlyInsideTheWindow) {
  // Both ends are excluded: with a window from 1000 to 2000, the first visible second is 1001 and
  // the last is 1999.
  const std::pair<int64_t, bool> cases[] = {{999, false}, {1000, false}, {1001, true}, {1999, true}, {2000, false}, {5000, false}};
  for (auto [t, shown] : cases) {
    EXPECT_EQ(RunTimed(t, false, 7, {}).shown, shown) << "t=" << t;
  }
}

TEST(TimedShowHideObjectTest, ShowOnceShowsInTheFirstRunOnly) {
  TimedRun first = RunTimed(1500, true, 7, {});
  EXPECT_TRUE(first.shown);
  ASSERT_TRUE(first.store.count("TimedObject_7"));
  EXPECT_EQ(std::get<int32_t>(first.store.at("TimedObject_7")), 1);
  // Feeding the first run's store back in is what hides the object; the clock is the same as
  // before.
  EXPECT_FALSE(RunTimed(1500, true, 7, first.store).shown);
  EXPECT_FALSE(RunTimed(1600, true, 7, first.store).shown);
  // Without showOnce every run inside the window shows it, and nothing is stored.
  TimedRun plain = RunTimed(1500, false, 7, first.store);
  EXPECT_TRUE(plain.shown);
  // Outside the window a one-time object is hidden and keeps its chance for later.
  TimedRun early = RunTimed(500, true, 8, {});
  EXPECT_FALSE(early.shown);
  EXPECT_FALSE(early.store.count("TimedObject_8"));
}

TEST(TimedShowHideObjectTest, KeyFallsBackToTheInstanceIdAndLogsTheTime) {
  std::vector<std::string> lines;
  Debug::SetEnabled(true);
  // The sink refers to a local vector, so it is removed again before the test ends.
  Debug::SetSink([&](const std::string& l) { lines.push_back(l); });
  Engine e;
  e.device().SetClock([] { return LocalDateTime::FromUnix(1500); });
  GameObject* go = e.CreateGameObject("Promo");
  auto* timed = go->AddComponent<TimedShowHideObject>();
  timed->TimeShow = 1000;
  timed->TimeHide = 2000;
  timed->showOnce = true;
  e.Frame(0.02f);
  Debug::SetSink({});
  // No objectId was set here, so the key is built from the game object's own id.
  EXPECT_EQ(timed->StoreKey(), "TimedObject_" + std::to_string(go->GetInstanceID()));
  EXPECT_EQ(e.prefs().GetInt(timed->StoreKey()), 1);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "time: 1500"), lines.end());
}

TEST(TabControllerTest, MovesTheTabToItsDrawingPosition) {
  Engine e;
  GameObject* root = e.CreateGameObject("Tabs");
  std::vector<GameObject*> tabs;
  for (const char* n : {"A", "B", "C", "D"}) tabs.push_back(e.CreateGameObject(n, &root->transform));
  auto* one = root->AddComponent<TabController>();
  one->tabCount = 3;
  one->SetTabFront(tabs[0]);
  // tabCount is used as the sibling index: 3 is the last place among four children, which leaves
  // B, C, D, A.
  EXPECT_EQ(tabs[0]->transform.GetSiblingIndex(), 3);
  auto* other = root->AddComponent<TabsController>();
  other->tabCount = 1;
  other->SetTabFront(tabs[3]);
  EXPECT_EQ(tabs[3]->transform.GetSiblingIndex(), 1);
  // Moving D to index 1 gives B, D, C, A, so B stays first.
  EXPECT_EQ(root->transform.GetChild(0)->gameObject(), tabs[1]);
}

// Registers two counting templates and one box. The engine is a member and the templates capture
// the fixture, so both last for the whole test.
struct InfoBoxFixture : ::testing::Test {
  Engine e;
  InfoBoxUI* box = nullptr;
  int made = 0;
  void SetUp() override {
    for (const char* name : {"FishOut", "LineBroken"})
      e.RegisterTemplate(name, [this, name](Engine& en) {
        ++made;
        return en.CreateGameObject(name);
      });
    GameObject* go = e.CreateGameObject("InfoBox");
    // Away from the origin, so a pop-up that is not placed at the box is noticed.
    go->transform.localPosition = Vec3(5, 6, 0);
    box = go->AddComponent<InfoBoxUI>();
    box->FishOutPrefabInfo = "FishOut";
    box->LineBrokenPrefabInfo = "LineBroken";
    e.Frame(0.02f);
  }
};

TEST_F(InfoBoxFixture, QueueOfOneKeepsOnlyTheNewestWaitingPopUp) {
  box->ShowInfoBox(0);
  ASSERT_TRUE(box->current_info);
  GameObject* first = box->current_info.get();
  EXPECT_EQ(first->name, "FishOut");
  EXPECT_EQ(first->transform.parent(), &box->transform());
  EXPECT_EQ(first->transform.position(), Vec3(5, 6, 0));
  // The first pop-up is still up, so these three requests compete for the single waiting place.
  box->ShowInfoBox(1);
  box->ShowInfoBox(1);
  box->ShowInfoBox(1);
  e.Frame(0.1f);
  EXPECT_EQ(made, 1);  // still waiting for the first one to go
  e.Destroy(first);
  e.Frame(0.02f);  // destroyed at the end of this frame
  e.Frame(0.02f);
  EXPECT_EQ(made, 2);
  ASSERT_TRUE(box->current_info);
  EXPECT_EQ(box->current_info->name, "LineBroken");
  // The waiting place is emptied when its request is shown, so the same pop-up is not built again.
  EXPECT_TRUE(box->next_info.empty());
  e.Destroy(box->current_info.get());
  e.Frame(0.1f);
  e.Frame(0.1f);
  EXPECT_EQ(made, 2);  // only one line-broken pop-up for the three breaks
}

TEST_F(InfoBoxFixture, TheNewestWaitingRequestWinsAndUnknownTypesDoNothing) {
  // Only 0 (FishOut) and 1 (LineBroken) are used as types here; values above and below them are
  // both tried.
  box->ShowInfoBox(7);
  box->ShowInfoBox(-1);
  EXPECT_FALSE(box->current_info);
  box->ShowInfoBox(1);
  box->ShowInfoBox(1);
  box->ShowInfoBox(0);  // replaces the waiting line-broken pop-up
  e.Destroy(box->current_info.get());
  e.Frame(0.02f);
  e.Frame(0.02f);
  ASSERT_TRUE(box->current_info);
  EXPECT_EQ(box->current_info->name, "FishOut");
}

TEST(LoadingAnimationTest, RingsTurnClockwiseAtTheirOwnSpeeds) {
  Engine e;
  GameObject* outer = e.CreateGameObject("Outer");
  GameObject* inner = e.CreateGameObject("Inner");
  auto* spin = e.CreateGameObject("Spinner")->AddComponent<LoadingAnimation>();
  spin->OuterCircle = outer;
  spin->InnerCircle = inner;
  for (int i = 0; i < 10; ++i) e.Frame(0.05f);  // half a second
  // Turning clockwise lowers z, and the angle wraps at zero: 100 degrees per second for half a
  // second reads as 310. The inner ring, at 80 per second, reads as 320.
  EXPECT_NEAR(outer->transform.localEulerAngles().z, 360.0f - 50.0f, 0.05f);
  EXPECT_NEAR(inner->transform.localEulerAngles().z, 360.0f - 40.0f, 0.05f);
}

}  // namespace
