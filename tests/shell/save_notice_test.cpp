// The saved game's notice: told once when storage refuses, again only after it saved once
// more; tried again by itself; what opening the store found is told at the start.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "shell/language_manager.h"
#include "shell/save_notice.h"

namespace {

// Storage that can be made to refuse, as a full disk does.
struct RefusingStore : MemoryPrefStore {
  bool refuse = false;
  int written = 0;
  void Opened(const OpenReport& r) { report_ = r; }

 protected:
  bool Persist(bool, const std::vector<Change>& changes) override {
    if (refuse) return false;
    written += static_cast<int>(changes.size());
    return true;
  }
};

struct SaveNoticeTest : MenuFixture {
  RefusingStore* store = nullptr;
  void Start(const PrefStore::OpenReport& report = {}) {
    auto s = std::make_unique<RefusingStore>();
    s->Opened(report);
    store = s.get();
    e.SetPrefs(std::move(s));
    Open("StartScene");
    Step(1.0f);
  }
  SaveNotice* Notice() { return SaveNotice::Instance(); }
  bool Says(const char* key) { return Notice()->shown() && Notice()->text->text == LanguageManager::GetText(key); }
};

TEST_F(SaveNoticeTest, RefusedSavesAreToldOnceAndAgainOnlyAfterASave) {
  Start();
  ASSERT_NE(Notice(), nullptr);
  EXPECT_FALSE(Notice()->shown());
  store->refuse = true;
  e.prefs().SetInt("COINS", 10);
  Step(0.1f);
  EXPECT_TRUE(Says("SAVE_FAILED"));
  EXPECT_NE(LanguageManager::GetText("SAVE_FAILED"), "SAVE_FAILED");  // a real text
  Tap(Notice()->panel.get());
  EXPECT_FALSE(Notice()->shown());
  // Still refused: not told again.
  e.prefs().SetInt("COINS", 20);
  Step(0.5f);
  EXPECT_FALSE(Notice()->shown());
  // Storage takes it again; with no write of its own the game tries again within 20 s.
  store->refuse = false;
  Step(21.0f);
  EXPECT_TRUE(e.prefs().saved());
  EXPECT_GE(store->written, 1);
  // A new refusal is a new story.
  store->refuse = true;
  e.prefs().SetInt("COINS", 30);
  Step(0.1f);
  EXPECT_TRUE(Says("SAVE_FAILED"));
  Step(9.0f);  // and it goes by itself
  EXPECT_FALSE(Notice()->shown());
}

struct OpeningCase {
  const char* what;  // also the test's name
  PrefStore::OpenReport report;
  const char* key;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.what; }

struct SaveNoticeAtStart : SaveNoticeTest, ::testing::WithParamInterface<OpeningCase> {};

TEST_P(SaveNoticeAtStart, WhatTheOpeningFoundIsToldAtTheStart) {
  Start(GetParam().report);
  EXPECT_TRUE(Says(GetParam().key)) << Notice()->lastMessage();
}

PrefStore::OpenReport Report(bool setAside, bool readError, int rowsLost) {
  PrefStore::OpenReport r;
  r.setAside = setAside;
  r.readError = readError;
  r.rowsLost = rowsLost;
  return r;
}

INSTANTIATE_TEST_SUITE_P(Openings, SaveNoticeAtStart,
                         ::testing::Values(OpeningCase{"SetAside", Report(true, false, 3), "SAVE_SET_ASIDE"},
                                           OpeningCase{"ReadError", Report(false, true, 0), "SAVE_READ_ERROR"},
                                           OpeningCase{"RowsLost", Report(false, false, 2), "SAVE_PARTS_LOST"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
