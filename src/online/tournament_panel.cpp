/*
 * Shows the current tournament in the menu and lets the player join and enter it. Opening the
 * window puts it in the Downloading state; Fetch then leads to Available, where a timer runs and
 * Refresh keeps the data current, or to NoAvailable, where Update tries again later. Both requests
 * go through AskCurrent, which marks the window busy and tags the reply with pass_, so answers
 * meant for an earlier opening are dropped. Joining leaves a mark in the preference store, and
 * SettleFee takes the entry fee once the server confirms that the player is in.
 */
#include "online/tournament_panel.h"

#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "online/server_manager.h"
#include "online/tournament_reply.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shell/language_manager.h"
#include "shell/main_scene.h"
#include "shell/text_keys.h"
#include "shell/toast.h"

namespace {
const Color kTimerRed{0.95f, 0.22f, 0.18f, 1};

void Show(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

// Everything a "GET_CURRENT_TOURNAMENT" reply of a running tournament must carry.
struct TournamentPanel::Summary {
  int32_t id = -1, location = -1, fee = 0, target = 0, joined = 0;
  std::string participants, maxParticipants, prizepool;
  double timeLeft = 0;

  // False when a value is missing or of the wrong kind, or the location is unknown.
  bool Read(const nlohmann::json& r, size_t locationCount) {
    // Everything is read into locals first, so a reply that fails leaves the members at their
    // defaults.
    auto id_ = TournamentReply::Int(r, "ID");
    auto loc = TournamentReply::Int(r, "LOCATION_ID");
    auto fee_ = TournamentReply::Int(r, "ENTRY_FEE");
    auto target_ = TournamentReply::Int(r, "TARGET_ID");
    auto joined_ = TournamentReply::Int(r, "IS_JOINED");
    auto time = TournamentReply::Seconds(r, "TIME_STARTED");
    auto count = TournamentReply::Text(r, "PARTICIPANTS_COUNT");
    auto max = TournamentReply::Text(r, "MAX_PARTICIPANTS");
    auto pool = TournamentReply::Text(r, "PRIZEPOOL");
    if (!id_ || !loc || !fee_ || !target_ || !joined_ || !time || !count || !max || !pool) return false;
    // The location serves as an index into the game's locations later without another check; with
    // 5 locations, 0 to 4 pass.
    if (*id_ < 0 || *loc < 0 || static_cast<size_t>(*loc) >= locationCount || *fee_ < 0) return false;
    id = *id_;
    location = *loc;
    fee = *fee_;
    target = *target_;
    joined = *joined_;
    timeLeft = *time;
    participants = *count;
    maxParticipants = *max;
    prizepool = *pool;
    return true;
  }
};

void TournamentPanel::Start() {
  refreshTimerPanelSec = refreshPanelSec;
  // Kept before ShowTimer can turn the text red, so the original colour can be put back.
  if (timerText) color_timer_normal = timerText->color;
}

void TournamentPanel::OnEnable() {
  state = TournamentState::Downloading;
  currentTournamentId = -1;
  // A new number makes replies to requests from before this opening stale. Their handlers return
  // without touching busy_, which is why it is cleared here. joining_ is left alone, because a
  // join's reply is handled even after the window was closed.
  ++pass_;
  busy_ = false;
  awaitingAccount_ = false;
  retryIn_ = -1;
  Debug::Log("Get tournament data");
}

// Hides every view before showing the one for the new state, so two can never be left on together
// by this call and entering the same state again does no harm.
void TournamentPanel::ChangeState(TournamentState next) {
  Show(downloadingImage, false);
  Show(notavailableText, false);
  Show(content, false);
  // The next-tournament line belongs to the not-available state alone.
  if (notavailableTextNext) notavailableTextNext->gameObject()->SetActive(false);
  if (next == TournamentState::Downloading) Show(downloadingImage, true);
  if (next == TournamentState::Available) Show(content, true);
  if (next == TournamentState::NoAvailable) Show(notavailableText, true);
  state = next;
}

void TournamentPanel::Update() {
  const float dt = Time::deltaTime();
  if (state == TournamentState::Downloading) {
    if (downloadingImage && downloadingImage->activeSelf()) {
      // Scaled by the frame time, this is 150 degrees a second: a frame of 0.02 seconds turns the
      // picture by 3.
      downloadingImage->transform.Rotate(Vec3::forward(), -150.0f * dt, Space::Self);
    } else if (!busy_) {
      Debug::Log("Start download");
      // Shows the picture, so the following frames turn it instead of fetching again. Without a
      // picture, busy_ is what holds back a second request.
      ChangeState(TournamentState::Downloading);
      Fetch();
    }
    return;
  }
  if (state == TournamentState::NoAvailable) {
    // Signed in since the window gave up: no need to wait for the next quiet try.
    if (awaitingAccount_ && !busy_ && SignedIn()) {
      awaitingAccount_ = false;
      retryIn_ = -1;
      return Fetch();
    }
    // A negative retryIn_ means no try is planned. The countdown goes below zero once and starts
    // one fetch; the state stays NoAvailable meanwhile, so the window does not flicker.
    if (retryIn_ >= 0 && !busy_) {
      retryIn_ -= dt;
      if (retryIn_ < 0) Fetch();
    }
    return;
  }
  RunTimer();
}

void TournamentPanel::Fail(bool fromServer) {
  ChangeState(TournamentState::NoAvailable);
  // The caller tells whether the server itself said there is no tournament or something went
  // wrong, and the wait before the next try follows from that.
  retryIn_ = fromServer ? retryNextSec : retryFailedSec;
}

bool TournamentPanel::SignedIn() {
  ServerManager* server = ServerManager::instance();
  return server && server->isPlayerLoged && engine().prefs().GetInt(PrefKey::PlayerId, -1) != -1;
}

void TournamentPanel::Fetch() {
  if (!SignedIn()) {
    // The account's first try may have found no server (still starting, the network not
    // up yet); without another one every quiet try here would fail the same way for as
    // long as the player stays in the menu.
    if (ServerManager* server = ServerManager::instance()) server->RetryAccount();
    Fail(false);
    // Lets Update fetch as soon as the sign-in succeeds instead of waiting for retryIn_ to run
    // out.
    awaitingAccount_ = true;
    return;
  }
  awaitingAccount_ = false;
  AskCurrent(&TournamentPanel::OnFetched);
}

void TournamentPanel::AskCurrent(void (TournamentPanel::*handle)(const HttpResponse&, uint64_t)) {
  ServerManager* server = ServerManager::instance();
  if (!server) return;
  busy_ = true;
  // The pass is copied when the question is asked; the handler compares it with the pass at the
  // time of the answer.
  uint64_t pass = pass_;
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  server->Post(this, {{"QUERY", "GET_CURRENT_TOURNAMENT"}, {"PLAYER_ID", id}},
               [this, pass, handle](const HttpResponse& r) { (this->*handle)(r, pass); });
}

void TournamentPanel::OnFetched(const HttpResponse& reply, uint64_t pass) {
  // Must come before busy_ is cleared: a stale reply would otherwise release the lock of a newer
  // request.
  if (pass != pass_) return;
  busy_ = false;
  std::string text;
  if (!ServerManager::ReplyText(reply, text)) return Fail(false);
  auto doc = TournamentReply::Object(text);
  auto notAvailable = doc ? TournamentReply::Int(*doc, "NOT_AVAILABLE") : std::nullopt;
  if (!notAvailable) {
    Debug::Log("tournament: reply not understood");
    return Fail(false);
  }
  if (*notAvailable == 1) {
    ForgetJoin();
    std::string next = TournamentReply::Text(*doc, "TIME_NEXT").value_or("?");
    // Fail sets the state and the retry but also shows the general text, so the views are hidden
    // again afterwards and the line with the waiting time takes their place.
    Fail(true);
    Show(downloadingImage, false);
    Show(notavailableText, false);
    Show(content, false);
    if (notavailableTextNext) {
      notavailableTextNext->gameObject()->SetActive(true);
      notavailableTextNext->text = LanguageManager::GetText("TOURNAMENT_NOT_AVAILABLE_NEXT") + "<color=red>" + next +
                                   "</color> " + LanguageManager::GetText("MINUTES");
    }
    return;
  }
  GameManager* gm = GameManager::Instance();
  Summary s;
  if (!gm || !s.Read(*doc, gm->locations.size())) {
    Debug::Log("tournament: reply not understood");
    return Fail(false);
  }
  Debug::Log("download " + text);
  // With no join marked, the default equals s.id and nothing happens. A mark for a different
  // tournament is dropped.
  if (s.id != engine().prefs().GetInt(kJoiningKey, s.id)) ForgetJoin();
  if (locationImage) {
    // The two branches differ in kind, so this yields a temporary string, which the const
    // reference keeps alive to the end of the block.
    const std::string& pic =
        static_cast<size_t>(s.location) < LocationsImage.size() ? LocationsImage[s.location] : std::string();
    // The panel's own picture comes first, then the location's, then a name built from the index,
    // such as "location_3".
    locationImage->SetSprite(!pic.empty() ? pic
                             : !gm->locations[s.location].LocationImage.empty()
                                 ? gm->locations[s.location].LocationImage
                                 : "location_" + std::to_string(s.location));
  }
  if (locationNameText) locationNameText->text = LanguageManager::GetText(LocationNameKey(s.location));
  ShowCounts(s);
  if (entryfeeText)
    entryfeeText->text = LanguageManager::GetText("ENTRY_FEE") + " <b>" + std::to_string(s.fee) + "</b> " +
                         LanguageManager::GetText("COINS");
  if (targetText) targetText->text = gm->GetTournamentTargetTextByID(s.target);
  time_to_done_sec = static_cast<float>(s.timeLeft);
  // ShowJoined and SettleFee below read the fee from this field, so it must be set before them.
  entryfee = s.fee;
  if (time_to_done_sec > 0) {
    ChangeState(TournamentState::Available);
  } else {
    // A tournament with no time left counts as a failed try, so the window soon asks whether
    // another has begun.
    Fail(false);
  }
  currentTournamentId = s.id;
  scene_tournament_id = s.location;
  refreshTimerPanelSec = refreshPanelSec;
  ShowTimer();
  ShowJoined(s.joined == 1);
  SettleFee(s.id, s.joined == 1);
}

void TournamentPanel::ShowCounts(const Summary& s) {
  if (participantsText)
    participantsText->text = LanguageManager::GetText("CURRENT_PARTICIPANTS") + " <color=green>" + s.participants +
                             " / " + s.maxParticipants + "</color>";
  if (currentPrizepoolText)
    currentPrizepoolText->text =
        LanguageManager::GetText("PRIZEPOOL") + " <b>" + s.prizepool + "</b> " + LanguageManager::GetText("COINS");
}

void TournamentPanel::ShowJoined(bool joined) {
  // While a join is on its way its control stays hidden.
  Show(joinButton, !joined && !joining_);
  Show(enterButton, joined);
  if (!joined && joinButtonEntryfee) joinButtonEntryfee->text = std::to_string(entryfee);
}

// Settles a join that was marked under kJoiningKey, using the server's word on whether the player
// is in. Without a mark for this tournament nothing is charged, so calling it on each fetch and
// refresh is harmless. It also completes a join whose answer was lost, since the mark outlives the
// request.
void TournamentPanel::SettleFee(int32_t tournament, bool joined) {
  PrefStore& store = engine().prefs();
  if (store.GetInt(kJoiningKey, -1) != tournament) return;
  if (!joined) {
    // Not in: nothing is owed, unless the join's answer is still to come.
    if (!joining_) store.DeleteKey(kJoiningKey);
    return;
  }
  if (store.GetInt(kFeePaidKey, -1) != tournament) {
    GameManager* gm = GameManager::Instance();
    if (entryfee > 0 && (!gm || !gm->PlayerData_.AddSubCoins(-entryfee)))
      Debug::Log("tournament: the entry fee could not be taken");
    // The paid mark is written before the join mark is removed. If the game stopped between the
    // two, the next call would find the fee marked as paid and not charge it again.
    store.SetInt(kFeePaidKey, tournament);
  }
  store.DeleteKey(kJoiningKey);
}

void TournamentPanel::ForgetJoin() {
  // A join left unanswered for a tournament that is over: it never let the player in.
  if (!joining_) engine().prefs().DeleteKey(kJoiningKey);
}

void TournamentPanel::RunTimer() {
  const float dt = Time::deltaTime();
  // The interval stands still while a request is running, so a slow server does not get a second
  // one on top.
  if (is_Refresh && currentTournamentId != -1 && !busy_) {
    refreshTimerPanelSec -= dt;
    if (refreshTimerPanelSec < 0) {
      refreshTimerPanelSec = refreshPanelSec;
      Refresh();
    }
  }
  // Stops just below zero; after that it is up to the next refresh to find out what follows.
  if (time_to_done_sec < 0) return;
  time_to_done_sec -= dt;
  ShowTimer();
}

void TournamentPanel::ShowTimer() {
  if (!timerText) return;
  timerText->text = TournamentReply::FormatTime(time_to_done_sec);
  timerText->color = TournamentReply::MinutesComponentZero(time_to_done_sec) ? kTimerRed : color_timer_normal;
}

void TournamentPanel::Refresh() { AskCurrent(&TournamentPanel::OnRefreshed); }

void TournamentPanel::OnRefreshed(const HttpResponse& reply, uint64_t pass) {
  if (pass != pass_) return;
  busy_ = false;
  std::string text;
  if (!ServerManager::ReplyText(reply, text)) return Fail(false);
  auto doc = TournamentReply::Object(text);
  // Missing or unreadable becomes -1, leaving 0 as the one value for a running tournament. The
  // test below relies on that: s.Read dereferences doc only after notAvailable was found to be 0,
  // which proves doc is there.
  const int32_t notAvailable = doc ? TournamentReply::Int(*doc, "NOT_AVAILABLE").value_or(-1) : -1;
  GameManager* gm = GameManager::Instance();
  Summary s;
  if (notAvailable != 0 || !gm || !s.Read(*doc, gm->locations.size())) {
    // Over, or not understood: the fetch tells which and what comes next.
    if (notAvailable != 1) Debug::Log("tournament: reply not understood");
    // The retry goes through Fetch, which can show the time to the next tournament.
    return Fail(false);
  }
  Debug::Log("download " + text);
  if (s.id != currentTournamentId) {
    // Another tournament has begun: show it from the start.
    ChangeState(TournamentState::Downloading);
    // Fetch has to be called here, because Update just turns the picture while it is visible and
    // would not start the download.
    return Fetch();
  }
  ShowCounts(s);
  time_to_done_sec = static_cast<float>(s.timeLeft);
  scene_tournament_id = s.location;
  // The time ran out between two refreshes, so the window starts over as on opening.
  if (time_to_done_sec <= 0) {
    ChangeState(TournamentState::Downloading);
    return Fetch();
  }
  ShowJoined(s.joined == 1);
  // Should the join's answer have gone missing, this is where the fee is taken: the mark is still
  // stored and the server reports the player as joined.
  SettleFee(s.id, s.joined == 1);
}

void TournamentPanel::JoinToTournament() {
  if (joining_) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The fee must leave coins over: a spend may not empty the balance.
  if (entryfee > 0 && engine().prefs().GetInt(PrefKey::Coins, 0) <= entryfee) {
    // With a fee of 100, a balance of 100 ends here and 101 goes on. A free tournament skips the
    // check.
    if (Toast* toast = Toast::Instance()) toast->ShowToast(LanguageManager::GetText("NOT_ENOUGH_COINS"), 0, 2.0f);
    return;
  }
  if (currentTournamentId == -1 || time_to_done_sec <= 0) return;
  ServerManager* server = ServerManager::instance();
  if (!server) return;
  Show(joinButton, false);
  Show(downloadingImage, true);
  joining_ = true;
  // Copied now, since a refresh or a reopened window may change both fields before the answer
  // arrives.
  const int32_t tournament = currentTournamentId;
  const int32_t fee = entryfee;
  // Stored before the request goes out, so a join that the server accepts can still be settled
  // later if the game closes before the answer.
  engine().prefs().SetInt(kJoiningKey, tournament);
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  uint64_t pass = pass_;
  server->Post(this, {{"QUERY", "JOIN_TOURNAMENT"}, {"PLAYER_ID", id}, {"TOURNAMENT_ID", std::to_string(tournament)}},
               [this, pass, tournament, fee](const HttpResponse& r) { OnJoined(r, pass, tournament, fee); });
}

void TournamentPanel::OnJoined(const HttpResponse& reply, uint64_t pass, int32_t tournament, int32_t fee) {
  // Cleared first, because SettleFee keeps the join mark for as long as joining_ is set.
  joining_ = false;
  std::string text;
  const bool answered = ServerManager::ReplyText(reply, text);
  // The fee follows the server's word even when the window was closed in between.
  if (answered && text == "1") {
    // SettleFee charges whatever entryfee holds, so the fee agreed on when joining is put in for
    // the call and the displayed one restored afterwards.
    int32_t shown = entryfee;
    entryfee = fee;
    SettleFee(tournament, true);
    entryfee = shown;
  } else if (text == "ERROR") {
    // A refusal removes the mark. Any other answer leaves it for a later fetch or refresh to
    // settle.
    SettleFee(tournament, false);
  }
  // From here on only the display is concerned, which a window opened since then must keep for
  // itself.
  if (pass != pass_) return;
  Show(downloadingImage, false);
  if (!answered) return Fail(false);
  if (text == "1") {
    // Asks for the current state instead of assuming it; the reply brings up the enter button and
    // the new count.
    Refresh();
  }
}

// The panel's own list wins over the location's scene name; a negative or unknown location gives
// an empty string, which EnterToTournament treats as nowhere to go.
std::string TournamentPanel::SceneFor(int32_t location) const {
  if (location < 0) return "";
  if (static_cast<size_t>(location) < LocationsSceneName.size() && !LocationsSceneName[location].empty())
    return LocationsSceneName[location];
  GameManager* gm = GameManager::Instance();
  if (gm && static_cast<size_t>(location) < gm->locations.size()) return gm->locations[location].SceneName;
  return "";
}

void TournamentPanel::EnterToTournament() {
  if (scene_tournament_id == -1) return;
  std::string scene = SceneFor(scene_tournament_id);
  GameManager* gm = GameManager::Instance();
  // Checked before the profile is touched, so it is not marked as being in a tournament that
  // cannot be opened.
  if (scene.empty() || !gm || !engine().scenes().Has(scene)) return;
  PlayerData& p = gm->PlayerData_;
  // These must be set before the scene loads: TournamentManager::Start reads the tournament id and
  // the location type from the profile and switches itself off when they do not fit.
  p.CurrentSceneId = scene_tournament_id;
  p.CurrentTournamentId = currentTournamentId;
  p.CurrentLocationType = LocationType::Tournament;
  if (MainScene* menu = MainScene::Instance())
    menu->LoadSceneBehindCover(scene);
  else
    engine().LoadScene(scene);
}
