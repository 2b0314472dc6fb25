/*
 * Plays one tournament in a fishing scene: it asks the server for standings, draws them, reports
 * landed fish, then shows the results and pays the prize. Start takes the tournament from the
 * profile and sends the first request; Update counts the time down and asks again at intervals. A
 * complete reply replaces dict and the prize pool, which the panels are filled from. With a second
 * or less to go, StartEnd schedules a request for final standings and a fallback, and whichever is
 * first gets through BuildResults. The flags isDone, isPanelDone and leaving_ keep the ending, the
 * results and the exit from happening twice.
 */
#include "online/tournament_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "online/server_manager.h"
#include "online/tournament_reply.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shell/canvas_panels.h"
#include "shell/language_manager.h"

namespace {

const Color kTimerRed{0.95f, 0.22f, 0.18f, 1};
const char kMenu[] = "MainScene";

// The standings reply holds every value the panels read; a reply that does not is taken
// as no reply at all.
bool Complete(const nlohmann::json& r) {
  // ShowStandings and OnFinal dereference several of these values without testing them again, so a
  // field they rely on has to be checked here first.
  if (!TournamentReply::Seconds(r, "TIME_STARTED") || !TournamentReply::Int(r, "PRIZEPOOL") ||
      !TournamentReply::Int(r, "TARGET_ID") || !TournamentReply::Int(r, "IS_JOINED") ||
      !TournamentReply::Int(r, "PLAYER_POSITION_COUNT") || !TournamentReply::Text(r, "PARTICIPANTS_COUNT") ||
      !TournamentReply::Text(r, "PLAYER_TARGET_VALUE"))
    return false;
  for (int n = 1; n <= 4; ++n) {
    std::string p = std::to_string(n);
    auto name = TournamentReply::Text(r, p + "_PLAYER_NAME");
    if (!name) return false;
    // The name "-1" marks a place nobody holds, which needs no value; any other name must come
    // with a readable number.
    if (*name != "-1" && !TournamentReply::Number(r, p + "_PLAYER_VALUE")) return false;
  }
  return true;
}

std::string TextOf(const nlohmann::json& r, const std::string& key) {
  return TournamentReply::Text(r, key).value_or("");
}

// A goal's value as shown: a count as it stands, a weight in the player's unit.
std::string ShownValue(const nlohmann::json& r, const std::string& prefix, int goal) {
  GameManager* gm = GameManager::Instance();
  auto value = TournamentReply::Number(r, prefix + "_PLAYER_VALUE");
  // Goals 1 and 2 are the weights that go through ConvertWeight; any other goal shows the server's
  // text as sent. A weight without a game manager or a readable value gives an empty string.
  if (goal != 1 && goal != 2) return TextOf(r, prefix + "_PLAYER_VALUE");
  return gm && value ? gm->ConvertWeight(static_cast<float>(*value)) : "";
}

bool HttpFailed(const HttpResponse& reply) { return !reply.error.empty() || !reply.ok(); }

std::string Flat(std::string text) {
  // Line breaks would spoil the exact comparisons made on the result: a body of "1\n" has to
  // become "1" before it is compared.
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  return text;
}

enum class Answer {
  None,      // no answer that can be read: the standings stay, a later one may come
  Gone,      // the tournament is not there (any more) for this player
  Standings  // complete standings, in text
};

// Sorts a reply for both OnStandings and OnFinal. The order matters: a failed request or a body
// without a readable NOT_AVAILABLE is None, so a garbled answer does not send the player back to
// the menu, while an empty body, "ERROR" or a NOT_AVAILABLE of 1 does. Callers may parse text and
// use the required fields after Standings alone.
Answer ReadStandings(const HttpResponse& reply, std::string& text) {
  if (HttpFailed(reply)) return Answer::None;
  text = Flat(reply.body);
  if (text.empty() || text == "ERROR") return Answer::Gone;
  auto doc = TournamentReply::Object(text);
  auto notAvailable = doc ? TournamentReply::Int(*doc, "NOT_AVAILABLE") : std::nullopt;
  if (!notAvailable) return Answer::None;
  if (*notAvailable == 1) return Answer::Gone;
  return Complete(*doc) ? Answer::Standings : Answer::None;
}

}  // namespace

// ------------------------------------------------------------------ results panel

void TournamentDonePanel::Start() {
  if (!TapToExitText) return;
  TapToExitText->SetActive(false);
  Ref<GameObject> tap = TapToExitText;
  // The text doubles as the lock on leaving, since ExitDoneTournament does nothing until it is
  // active. The callback holds its own Ref and tests it when the delay is over.
  Invoke("ShowTapToExit", tapToExitDelaySec, [tap] {
    if (tap) tap->SetActive(true);
  });
}

void TournamentDonePanel::ExitDoneTournament() {
  if (TapToExitText && TapToExitText->activeSelf()) engine().LoadScene(kMenu);
}

// ------------------------------------------------------------------ manager

int32_t TournamentManager::Prize(int32_t pool, int place) {
  static const int kPercent[] = {70, 20, 10};
  // This also guards the array index below, which is place - 1.
  if (place < 1 || place > 3 || pool <= 0) return 0;
  // The product is taken in 64 bits because pool * 70 passes the 32-bit range for pools above
  // 30,678,337. Each share is cut down separately, so the three may not add up to the pool: 155
  // gives 108, 31 and 15, together 154.
  return static_cast<int32_t>(static_cast<int64_t>(pool) * kPercent[place - 1] / 100);
}

void TournamentManager::Start() {
  refreshTimerPanelSec = refreshPanelSec;
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->PlayerData_.CurrentTournamentId == -1 ||
      gm->PlayerData_.CurrentLocationType != LocationType::Tournament) {
    // Being disabled also makes AddFishTournamentTarget ignore fish, and tournamentId_ keeps its
    // -1.
    SetEnabled(false);
    return;
  }
  tournamentId_ = gm->PlayerData_.CurrentTournamentId;
  canvasTournamentPanel = ::CreateOnCanvas(engine(), canvasName, tournamentPanelTemplate, true);
  if (canvasTournamentPanel) canvasPanel = canvasTournamentPanel->GetComponent<TournamentCanvasPanel>();
  FetchStandings();
}

void TournamentManager::Update() {
  // The tournament runs on the server's clock: a paused game does not stop it.
  const float dt = Time::unscaledDeltaTime();
  // Refreshing does not wait for isTournamentLoaded, so when the first request from Start fails,
  // the next interval asks again. Once isDone is set the final request takes over.
  if (!isDone) {
    refreshTimerPanelSec -= dt;
    if (refreshTimerPanelSec < 0) {
      refreshTimerPanelSec = refreshPanelSec;
      FetchStandings();
    }
  }
  // Before the first standings time_to_done_sec holds just its initial value, and counting that
  // down would end a tournament whose real time is not known yet.
  if (!isTournamentLoaded) return;
  // The end is reached at one second, not at zero. OnStandings makes the same test, and isDone
  // lets the first of the two start the ending.
  if (time_to_done_sec <= 1) {
    if (!isDone) StartEnd();
    isDone = true;
    return;
  }
  // Between replies the time is counted locally; the next standings overwrite it, which corrects
  // any drift.
  time_to_done_sec -= dt;
  if (canvasPanel && canvasPanel->timerText) {
    canvasPanel->timerText->text = TournamentReply::FormatTime(time_to_done_sec);
    canvasPanel->timerText->color =
        TournamentReply::MinutesComponentZero(time_to_done_sec) ? kTimerRed : Color::white();
  }
}

void TournamentManager::FetchStandings() { AskStandings(&TournamentManager::OnStandings); }

// Sends the standings request for both the periodic refresh and the final one; the member pointer
// decides which handler gets the reply. Nothing is sent once the player is leaving.
void TournamentManager::AskStandings(void (TournamentManager::*handle)(const HttpResponse&)) {
  ServerManager* server = ServerManager::instance();
  if (!server || leaving_) return;
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  server->Post(
      this, {{"QUERY", "GET_TOURNAMENT_STARTED"}, {"PLAYER_ID", id}, {"TOURNAMENT_ID", std::to_string(tournamentId_)}},
      [this, handle](const HttpResponse& r) { (this->*handle)(r); });
}

void TournamentManager::LeaveToMenu() {
  Debug::Log("Download ERROR not available");
  if (leaving_) return;
  // Set before the scene is loaded, so replies that still arrive and timers that still fire find
  // it and stop.
  leaving_ = true;
  engine().LoadScene(kMenu);
}

void TournamentManager::OnStandings(const HttpResponse& reply) {
  if (leaving_) return;
  std::string text;
  switch (ReadStandings(reply, text)) {
    case Answer::None: Debug::Log("Download ERROR"); return;  // the next refresh tries again
    case Answer::Gone: return LeaveToMenu();
    case Answer::Standings: break;
  }
  // dict must be replaced before ShowStandings runs, because AddRow takes names and values from
  // dict and not from the argument. ReadStandings has already parsed this text once.
  dict = nlohmann::json::parse(text);
  Debug::Log("download " + text);
  ShowStandings(dict);
  // The end is tested before the join: a reply that says time is over goes on to the results, and
  // OnFinal looks at IS_JOINED again there.
  if (time_to_done_sec <= 1) {
    if (!isDone) StartEnd();
    isDone = true;
    return;
  }
  if (TournamentReply::Int(dict, "IS_JOINED").value_or(0) == 0) LeaveToMenu();
}

void TournamentManager::ShowStandings(const nlohmann::json& r) {
  GameManager* gm = GameManager::Instance();
  // These values are stored before the panel is looked up, so the countdown and the prize work
  // even without a panel. Complete has made the dereferences valid.
  time_to_done_sec = *TournamentReply::Seconds(r, "TIME_STARTED");
  currentPrizepool = *TournamentReply::Int(r, "PRIZEPOOL");
  const int goal = *TournamentReply::Int(r, "TARGET_ID");
  isTournamentLoaded = true;
  TournamentCanvasPanel* panel = canvasPanel.get();
  if (!panel) return;
  if (panel->targetText && gm) panel->targetText->text = gm->GetTournamentTargetTextByID(goal);
  if (panel->TopListContainer) {
    // The list is rebuilt on each refresh; without clearing it the old rows would stay above the
    // new ones.
    for (Transform* child : panel->TopListContainer->transform.children()) engine().Destroy(child->gameObject());
  }
  const std::string me = gm ? gm->PlayerData_.Name : "";
  bool onPodium = false;
  for (int n = 1; n <= 3; ++n) {
    std::string name = TextOf(r, std::to_string(n) + "_PLAYER_NAME");
    if (name == "-1") continue;
    AddRow(n, goal, std::to_string(n));
    // The player's own row is recognised by the profile name, and finding it on the podium
    // prevents a second row for the same player below.
    if (name == me) onPodium = true;
  }
  if (panel->yourPositionText) {
    GameObject* line = panel->yourPositionText->gameObject();
    // A value of "0" means the player has nothing counted yet, so neither the position line nor an
    // own row is shown.
    if (TextOf(r, "PLAYER_TARGET_VALUE") == "0") {
      line->SetActive(false);
    } else {
      line->SetActive(true);
      panel->yourPositionText->text = LanguageManager::GetText("YOUR_POSITION") + " " +
                                      TextOf(r, "PLAYER_POSITION_COUNT") + " / " + TextOf(r, "PARTICIPANTS_COUNT");
      // The fields with prefix 4 describe the player off the podium, whatever the real place is:
      // at place 17 the row shows number 17 with the data of "4_PLAYER_NAME".
      if (!onPodium && TextOf(r, "4_PLAYER_NAME") != "-1")
        AddRow(*TournamentReply::Int(r, "PLAYER_POSITION_COUNT"), goal, "4");
    }
  }
}

// number is the place that is shown and that selects colour and prize; prefix selects the fields
// in dict. For the player's own row the two can differ.
void TournamentManager::AddRow(int number, int goal, const std::string& prefix) {
  TournamentCanvasPanel* panel = canvasPanel.get();
  if (!panel || !panel->TopListContainer || !engine().HasTemplate(panel->rowTemplate)) return;
  GameObject* go = engine().Instantiate(panel->rowTemplate, &panel->TopListContainer->transform);
  auto* row = go ? go->GetComponent<TournamentTopItem>() : nullptr;
  if (!row) return;
  if (row->playerNameText) row->playerNameText->text = TextOf(dict, prefix + "_PLAYER_NAME");
  if (row->numberText) row->numberText->text = std::to_string(number);
  if (row->valueText) row->valueText->text = ShownValue(dict, prefix, goal);
  auto colour = [&](size_t i) {
    if (row->background && i < panel->bgTopPositions.size()) row->background->color = panel->bgTopPositions[i];
  };
  // Places below the podium win nothing, so their coin display is hidden. Place 4 gets the fourth
  // colour, while 5 and later keep the template's.
  if (number > 3) {
    if (row->coinsImage) row->coinsImage->gameObject()->SetActive(false);
    if (row->coinsValueText) row->coinsValueText->gameObject()->SetActive(false);
    if (number == 4) colour(3);
  } else if (number >= 1) {
    colour(static_cast<size_t>(number - 1));
    // With a pool of 1000 the first three rows show +700, +200 and +100.
    if (row->coinsValueText) row->coinsValueText->text = "+" + std::to_string(Prize(currentPrizepool, number));
  }
}

// Starts two timers, and isPanelDone decides between them. With the default settings the final
// standings are asked for after 1.5 seconds and the fallback fires after 3.5; if no usable reply
// came by then, the results are built from the last dict and a later reply is dropped by OnFinal.
void TournamentManager::StartEnd() {
  Debug::Log("tournament: time is over");
  Invoke("FinalStandings", finalStandingsDelaySec, [this] { PostFinal(); });
  Invoke("ManualyDoneTournamentPanel", finalStandingsDelaySec + fallbackSec, [this] {
    if (!isPanelDone && !leaving_ && dict.is_object()) BuildResults(dict);
  });
}

void TournamentManager::PostFinal() {
  if (!isPanelDone) AskStandings(&TournamentManager::OnFinal);
}

void TournamentManager::OnFinal(const HttpResponse& reply) {
  // Results already on screen (from the last standings) stay.
  if (leaving_ || isPanelDone) return;
  std::string text;
  switch (ReadStandings(reply, text)) {
    case Answer::None: Debug::Log("Download ERROR"); return;  // the fallback builds the results
    case Answer::Gone: return LeaveToMenu();
    case Answer::Standings: break;
  }
  // Parsed into a local first, so that dict is replaced only after the join check has passed.
  nlohmann::json final = nlohmann::json::parse(text);
  if (TournamentReply::Int(final, "IS_JOINED").value_or(0) == 0) return LeaveToMenu();
  dict = std::move(final);
  // BuildResults works the prize out from currentPrizepool, so the final pool must be in place
  // before the call.
  currentPrizepool = *TournamentReply::Int(dict, "PRIZEPOOL");
  BuildResults(dict);
}

void TournamentManager::FillResult(TournamentDoneResultItemHandle* row, const nlohmann::json& r,
                                   const std::string& prefix, int goal) {
  if (!row) return;
  row->gameObject()->SetActive(true);
  std::string name = TextOf(r, prefix + "_PLAYER_NAME");
  const bool nobody = name == "-1";  // an empty place
  std::string value;
  if (!nobody) {
    value = ShownValue(r, prefix, goal);
    GameManager* gm = GameManager::Instance();
    auto fish = TournamentReply::Int(r, prefix + "_PLAYER_FISH_ID");
    // For goal 2 the species name goes in front of the weight. The id comes from the server and is
    // used as an index, hence the check against both ends of game_fish.
    if (goal == 2 && gm && fish && *fish >= 0 && static_cast<size_t>(*fish) < gm->game_fish.size()) {
      const GameFish& f = gm->game_fish[*fish];
      std::string fishName = f.Language_key_name.empty() ? f.Name : LanguageManager::GetText(f.Language_key_name);
      value = fishName + " " + value;
    }
  }
  if (row->playerNameText) row->playerNameText->text = nobody ? "-" : name;
  if (row->playerValueText) row->playerValueText->text = value;
}

void TournamentManager::BuildResults(const nlohmann::json& r) {
  if (isPanelDone) return;
  // Set before anything is built, so the final reply and the fallback cannot both show results or
  // reach the payment.
  isPanelDone = true;
  if (canvasTournamentPanel) canvasTournamentPanel->SetActive(false);
  canvasTournamentDonePanel = ::CreateOnCanvas(engine(), canvasName, tournamentDonePanelTemplate, false);
  TournamentDonePanel* done =
      canvasTournamentDonePanel ? canvasTournamentDonePanel->GetComponent<TournamentDonePanel>() : nullptr;
  const int goal = TournamentReply::Int(r, "TARGET_ID").value_or(0);
  const int place = TournamentReply::Int(r, "PLAYER_POSITION_COUNT").value_or(0);
  // Without a fish of one's own there is no place to win.
  const bool ranked = TextOf(r, "PLAYER_TARGET_VALUE") != "0";
  // Gives null when the panel or the slot is missing, which FillResult accepts.
  auto row = [&](size_t i) -> TournamentDoneResultItemHandle* {
    return done && i < done->Places.size() ? done->Places[i].get() : nullptr;
  };
  for (int n = 1; n <= 3; ++n) {
    TournamentDoneResultItemHandle* h = row(static_cast<size_t>(n - 1));
    FillResult(h, r, std::to_string(n), goal);
    if (h && h->playerPlaceText) h->playerPlaceText->text = std::to_string(n);
  }
  // The fourth slot and the winner's text start hidden; the place then decides which of them comes
  // back, if either.
  if (TournamentDoneResultItemHandle* own = row(3)) own->gameObject()->SetActive(false);
  if (done && done->playerWinerObject) done->playerWinerObject->SetActive(false);
  if (place > 3) {
    if (TournamentDoneResultItemHandle* own = row(3)) {
      FillResult(own, r, "4", goal);
      if (own->playerPlaceText)
        own->playerPlaceText->text = LanguageManager::GetText("YOUR_TORNAMENT_PLACE") + " " + std::to_string(place);
    }
    return;
  }
  // Also keeps place - 1 within kCongrats, as places above 3 have returned already.
  if (place < 1 || !ranked) return;
  static const char* kCongrats[] = {"CONGRAT_TORNAMENT_FIRSTPLACE", "CONGRAT_TORNAMENT_SECONDPLACE",
                                    "CONGRAT_TORNAMENT_THIRDPLACE"};
  const int32_t prize = Prize(currentPrizepool, place);
  if (done && done->playerWinerObject) {
    done->playerWinerObject->SetActive(true);
    if (done->playerWinerText)
      done->playerWinerText->text = LanguageManager::GetText(kCongrats[place - 1]) + " " +
                                    LanguageManager::GetText("YOU_WON_PRIZE") + " " + std::to_string(prize) + " " +
                                    LanguageManager::GetText("COINS");
  }
  // Outside the panel check on purpose of the result: the prize is paid even when the results
  // panel could not be created.
  PayPrize(place, prize);
}

void TournamentManager::PayPrize(int place, int32_t prize) {
  PrefStore& store = engine().prefs();
  GameManager* gm = GameManager::Instance();
  // The store remembers one id, that of the last paid tournament, so entering the same one again
  // pays nothing more.
  if (!gm || store.GetInt(kPrizePaidKey, -1) == tournamentId_) return;
  store.SetInt(kPrizePaidKey, tournamentId_);
  if (prize > 0) gm->PlayerData_.AddSubCoins(prize);
  // First place earns the award even when the prize is cut to 0, as with a pool of 1.
  if (place == 1) gm->PlayerData_.AddAwards();
  Debug::Log("tournament: prize " + std::to_string(prize) + " for place " + std::to_string(place));
}

// ------------------------------------------------------------------ fish reports

void TournamentManager::AddFishTournamentTarget(int fish_id, float fish_weight) {
  if (!enabled() || tournamentId_ == -1) return;
  // The weight is turned into text once, here, so a repeated report sends exactly the same value.
  fishQueue_.push_back({fish_id, TournamentReply::TwoDecimals(fish_weight)});
  SendNextFish();
}

// Sends the front report and leaves it in the queue until its reply, so a retry finds it there.
// fishInFlight_ limits this to one request at a time, which keeps the fish in landing order.
void TournamentManager::SendNextFish() {
  ServerManager* server = ServerManager::instance();
  if (fishInFlight_ || fishQueue_.empty() || !server) return;
  fishInFlight_ = true;
  const FishReport& f = fishQueue_.front();
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  server->Post(this,
               {{"QUERY", "ADD_TOURNAMENT_FISH"},
                {"PLAYER_ID", id},
                {"TOURNAMENT_ID", std::to_string(tournamentId_)},
                {"FISH_WEIGHT", f.weight},
                {"FISH_ID", std::to_string(f.fish)}},
               [this](const HttpResponse& reply) {
                 fishInFlight_ = false;
                 std::string text = Flat(reply.body);
                 Debug::Log("dodaje rybe wynik: " + text);
                 if (HttpFailed(reply)) {
                   Debug::Log("fish add ERROR");
                   // Sent again only when the server surely did not count it: it was too busy
                   // (429), or the request never reached it.
                   const bool untouched = reply.status == 429 || (reply.status == 0 && !reply.timedOut);
                   // Only failures of this kind count as attempts: with a limit of 20, nineteen of
                   // them lead to another try and the twentieth drops the report. After a timeout
                   // the server may have counted the fish, so it is not sent again.
                   if (untouched && ++fishQueue_.front().attempts < kFishAttempts) {
                     // fishInFlight_ is already false during this wait, so a newly landed fish
                     // sends the front report at once; the timer's own call is then stopped if
                     // that request is still running.
                     Invoke("RetryFish", fishRetrySec, [this] { SendNextFish(); });
                     return;
                   }
                 } else if (text == "1") {
                   Debug::Log("fish added");
                   // Brings the next refresh forward so that the new fish soon shows in the
                   // standings.
                   refreshTimerPanelSec = 0.2f;
                 }
                 // Reached after success, after any other answer of the server and after a failure
                 // that is not retried; the next report then gets its turn.
                 fishQueue_.pop_front();
                 SendNextFish();
               });
}

void TournamentManager::ExitToMainGame() { engine().LoadScene(kMenu); }
