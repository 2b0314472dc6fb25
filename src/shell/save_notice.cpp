/*
 * Polls the preference store every frame from the one run-long instance and turns trouble into
 * messages. What was found on opening is told once, refused saves are told once per spell of
 * failure and retried on a timer, and all messages share one panel that closes itself after
 * showSeconds.
 */
#include "shell/save_notice.h"

#include <cstdio>

#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/time.h"
#include "shell/language_manager.h"

namespace {
// The start is told once the first screen stands.
constexpr double kStartNoticeAfter = 0.5;
// While storage refuses, it is tried again this often even if nothing new is stored.
constexpr float kRetrySeconds = 20;
}  // namespace

SaveNotice* SaveNotice::Instance() {
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<SaveNotice>() : nullptr;
}

void SaveNotice::Awake() {
  engine().ClaimRunLong(this);
  if (panel) panel->SetActive(false);
}

// Only the first match is told: a store set aside outranks a read error, which outranks lost rows.
const char* SaveNotice::OpenReportKey(const PrefStore::OpenReport& r) {
  if (r.setAside) return "SAVE_SET_ASIDE";
  if (r.readError) return "SAVE_READ_ERROR";
  if (r.rowsLost > 0) return "SAVE_PARTS_LOST";
  return nullptr;
}

void SaveNotice::Show(const std::string& message) {
  last_ = message;
  shownFor_ = 0;
  if (text) text->text = message;
  if (panel) {
    panel->SetActive(true);
    panel->transform.SetAsLastSibling();
  }
}

void SaveNotice::Hide() {
  if (panel) panel->SetActive(false);
}

void SaveNotice::Update() {
  if (Instance() != this) return;
  PrefStore& store = engine().prefs();
  if (!startChecked_ && engine().time().unscaledTime >= kStartNoticeAfter) {
    startChecked_ = true;
    const char* key = OpenReportKey(store.openReport());
    GameManager* gm = GameManager::Instance();
    const int damaged = gm ? gm->PlayerData_.damagedPiecesSkipped() : 0;
    // Pieces the profile skipped count only when the store itself had nothing to report.
    if (!key && damaged > 0) {
      key = "SAVE_PARTS_LOST";
      // The debug log is off by now: this goes out whatever the run's flags.
      std::fprintf(stderr, "fishing: %d damaged entries of the saved game could not be read and were left out\n",
                   damaged);
    }
    if (key) Show(LanguageManager::GetText(key));
  }
  if (!store.saved() && !toldUnsaved_) {
    toldUnsaved_ = true;
    Show(LanguageManager::GetText("SAVE_FAILED"));
  } else if (store.saved()) {
    toldUnsaved_ = false;
    // Refilled while saving works, so the first retry comes about 20 s after a failure begins. If
    // saving already fails at the first update, retryIn_ is still 0 and the retry comes at once.
    retryIn_ = kRetrySeconds;
  }
  if (!store.saved() && (retryIn_ -= Time::unscaledDeltaTime()) <= 0) {
    retryIn_ = kRetrySeconds;
    store.Retry();
  }
  if (shown()) {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= showSeconds) Hide();
  }
}
