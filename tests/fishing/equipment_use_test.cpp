// Tackle in use: spinning and float rigs, using up stock with its gauge and notices, and pause.
#include <gtest/gtest.h>

#include "fishing/circle_progress.h"
#include "fishing_location.h"
#include "platform/prefs.h"

using fishing_test::Location;

namespace {

// SetCatalog leaves only three baits, so the list is grown to six before index 4 is touched. Baits
// 0 to 2 keep their values, and the returned index is what ChangeBait takes.
int SpinningBait(Location& loc) {
  auto& baits = loc.game->game_baits;
  baits.resize(6);
  baits[4].isSpinningMethod = true;
  return 4;
}

// Plain models for every kind of tackle, as the location's art gives them.
void GiveModels(Location& loc) {
  for (const char* kind : {"Float", "Hook", "Bait"}) {
    std::string name = std::string("Test") + kind;
    // The lambda copies the pointer `kind`, not its text. It points at a string literal, which
    // lives as long as the program, so the template can still be built long after this loop has
    // ended.
    loc.engine->RegisterTemplate(name, [kind](Engine& en) { return en.CreateGameObject(kind); });
    loc.equipment->defaultModels[kind] = name;
  }
}

}  // namespace

TEST(EquipmentUse, ASpinningLureHidesTheFloatAndAFloatBaitBringsFloatAndHookBack) {
  Location loc;
  GiveModels(loc);
  // The choice has to be stored before the first frames run, because the tackle is equipped from
  // the prefs then. Hook 1 is also the one the last check expects back.
  loc.engine->prefs().SetInt("CurrentHOOK", 1);
  loc.Frame(3);
  // The raw pointer is kept so that the checks below look at the same object when it is hidden and
  // when it is shown again.
  GameObject* floatModel = loc.equipment->currentFloat.get();
  ASSERT_TRUE(floatModel);
  ASSERT_TRUE(loc.equipment->currentHook);
  EXPECT_EQ(loc.equipment->currentHookId, 1);

  loc.equipment->ChangeBait(SpinningBait(loc));
  loc.Frame();
  EXPECT_EQ(loc.fishing->Method, FishingMethod::Spinning);
  EXPECT_FALSE(floatModel->activeSelf());
  // The two parts are put away differently: the float model is only deactivated and still exists,
  // while the hook reference becomes empty.
  EXPECT_FALSE(loc.equipment->currentHook);
  EXPECT_EQ(loc.engine->prefs().GetInt("CurrentBAIT"), 4);

  loc.equipment->ChangeBait(1);
  // No frame runs between the change and these checks, so ChangeBait has to switch the method and
  // bring the models back within the call.
  EXPECT_EQ(loc.fishing->Method, FishingMethod::Float);
  EXPECT_TRUE(floatModel->activeSelf());
  ASSERT_TRUE(loc.equipment->currentHook);
  EXPECT_EQ(loc.equipment->currentHook->transform.parent(), &loc.fishing->lurePointContainer->transform);
  EXPECT_EQ(loc.equipment->currentHookId, 1) << "the stored hook comes back";
}

TEST(EquipmentUse, UsingUpBaitMovesTheGaugeAndTheLastOneFallsBackToTheBasicBait) {
  Location loc;
  GiveModels(loc);
  loc.game->game_baits.resize(6);
  auto* gaugeGo = loc.engine->CreateGameObject("BaitBtn");
  CircleProgress* gauge = gaugeGo->AddComponent<CircleProgress>();
  loc.equipment->baitBtnProgress = gauge;
  loc.Frame(3);
  // The stock goes in before the bait is equipped, because the amount owned at that moment becomes
  // the start amount the gauge divides by. With 3 at the start, 2 left reads 2/3 and 1 left reads
  // 1/3.
  ASSERT_TRUE(loc.game->PlayerData_.AddSubItem(5, "Bait", 3));
  loc.equipment->ChangeBait(5);
  EXPECT_EQ(loc.equipment->currentBaitStartAmount, 3);
  EXPECT_FLOAT_EQ(gauge->value, 1);
  loc.equipment->SubCurrentPlayerItem("Bait", 1);
  EXPECT_EQ(loc.equipment->GetAmountPlayerItem("Bait", 5), 2);
  EXPECT_NEAR(gauge->value, 2.0f / 3, 1e-6f);
  loc.equipment->SubCurrentPlayerItem("Bait", 1);
  EXPECT_NEAR(gauge->value, 1.0f / 3, 1e-6f);
  EXPECT_EQ(loc.equipment->currentBaitId, 5);
  // The third unit empties the stock, and the same call moves both the equipped id and the stored
  // choice to bait 0. The line behaves differently and stays equipped until its next use.
  loc.equipment->SubCurrentPlayerItem("Bait", 1);
  EXPECT_EQ(loc.equipment->GetAmountPlayerItem("Bait", 5), 0);
  EXPECT_EQ(loc.equipment->currentBaitId, 0);
  EXPECT_EQ(loc.engine->prefs().GetInt("CurrentBAIT"), 0);
  // The basic bait is never used up.
  loc.equipment->SubCurrentPlayerItem("Bait", 1);
  EXPECT_EQ(loc.equipment->currentBaitId, 0);
}

TEST(EquipmentUse, LossNoticesShowTheAmountAndOnlyWhenTheAnglerIsIdle) {
  Location loc;
  GiveModels(loc);
  Engine& e = *loc.engine;
  std::vector<std::string> shown;
  // The child names matter: the test finds ItemCountText by name further down to read the amount.
  e.RegisterTemplate(loc.equipment->lostItemPanelTemplate, [](Engine& en) {
    GameObject* go = en.CreateGameObject("LostItemPanel");
    en.CreateGameObject("ItemImage", &go->transform)->AddComponent<Image>();
    en.CreateGameObject("ItemCountText", &go->transform)->AddComponent<Text>();
    return go;
  });
  GameObject* lineBtn = e.CreateGameObject("LineBtn");
  GameObject* baitBtn = e.CreateGameObject("BaitBtn");
  // Each kind gets its own parent, so the notices can be counted separately.
  loc.equipment->noticeParents["Line"] = lineBtn;
  loc.equipment->noticeParents["Bait"] = baitBtn;
  loc.Frame(3);
  PlayerData& p = loc.game->PlayerData_;
  // Ten of each leaves stock after the uses below, so no fallback to a basic item mixes into the
  // result.
  ASSERT_TRUE(p.AddSubItem(3, "Line", 10));
  ASSERT_TRUE(p.AddSubItem(1, "Bait", 10));
  loc.equipment->ChangeLine(3);
  loc.equipment->ChangeBait(1);
  loc.fishing->Mode = FishingMode::Fishing;
  loc.equipment->SubCurrentPlayerItem("Line", 2);
  loc.equipment->SubCurrentPlayerItem("Bait", 1);
  // The text is ready as soon as the item is used, even though the notice itself waits for the
  // angler to be idle.
  EXPECT_EQ(loc.equipment->lostLineLastText, "-2");
  EXPECT_EQ(loc.equipment->lostBaitLastText, "-1");
  EXPECT_EQ(p.OwnedCount("Line", 3), 8);
  loc.Frame(5);
  EXPECT_TRUE(lineBtn->transform.children().empty()) << "nothing pops up while fishing";
  loc.fishing->Mode = FishingMode::Idle;
  loc.Frame(2);
  ASSERT_EQ(lineBtn->transform.children().size(), 1u);
  ASSERT_EQ(baitBtn->transform.children().size(), 1u);
  Transform* count = lineBtn->transform.children()[0]->Find("ItemCountText");
  ASSERT_TRUE(count);
  EXPECT_EQ(count->gameObject()->GetComponent<Text>()->text, "-2");
  EXPECT_FALSE(loc.equipment->isLostLineShow);
}

TEST(EquipmentUse, TheLastLineUnitsFallBackOnTheNextUse) {
  Location loc;
  GiveModels(loc);
  loc.Frame(3);
  ASSERT_TRUE(loc.game->PlayerData_.AddSubItem(3, "Line", 2));
  loc.equipment->ChangeLine(3);
  loc.equipment->SubCurrentPlayerItem("Line", 2);
  EXPECT_EQ(loc.equipment->currentLineId, 3) << "two of two: none left, still equipped";
  loc.equipment->SubCurrentPlayerItem("Line", 1);
  EXPECT_EQ(loc.equipment->currentLineId, 0);
  EXPECT_FLOAT_EQ(loc.equipment->currentLineTenson, loc.game->game_lines[0].Tenson);
}

TEST(EquipmentUse, StoredTackleIsEquippedAtSceneStartAndNextWrapsAround) {
  Location loc;
  GiveModels(loc);
  loc.game->PlayerData_.AddSubItem(2, "Line", 5);
  loc.engine->prefs().SetInt("CurrentLINE", 2);
  loc.engine->prefs().SetInt("CurrentFLOAT", 1);
  loc.Frame(3);
  EXPECT_EQ(loc.equipment->currentLineId, 2);
  EXPECT_FLOAT_EQ(loc.equipment->currentLineTenson, loc.game->game_lines[2].Tenson);
  EXPECT_EQ(loc.equipment->currentLineStartAmount, 5);
  int floats = static_cast<int>(loc.game->game_floats.size());
  // Starting from the last index makes the next step wrap to 0 whatever the size of the float
  // catalog.
  loc.equipment->ChangeFloat(floats - 1);
  loc.equipment->NextFloat();
  EXPECT_EQ(loc.equipment->currentFloatId, 0);
  // No bait was stored, so the step goes from 0 to 1, and the new choice is written to the prefs
  // at once.
  loc.equipment->NextBait();
  EXPECT_EQ(loc.equipment->currentBaitId, 1);
  EXPECT_EQ(loc.engine->prefs().GetInt("CurrentBAIT"), 1);
}

TEST(EquipmentUse, BackKeyTwicePausesAndResumes) {
  Location loc;
  GameObject* pause = loc.engine->CreateGameObject("PausePanel");
  pause->SetActive(false);
  loc.equipment->pausePanel = pause;
  loc.Frame(3);
  loc.engine->device().QueueBackKey();
  loc.Frame();
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Exact equality is right for this double: with a time scale of 0 the ten frames must add
  // nothing at all.
  double t = loc.engine->time().time;
  loc.Frame(10);
  EXPECT_EQ(loc.engine->time().time, t) << "game time stands still";
  loc.engine->device().QueueBackKey();
  loc.Frame();
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}
