// The main menu's tournament window: the current tournament from the game server with its
// location, participants, entry fee, prize pool, goal and time left; joining pays the fee
// once, entering opens the tournament location. When none runs it tells the minutes until
// the next one. Failures show the "not available" text and are tried again quietly while
// the window stays open.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/http.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

enum class TournamentState { Downloading = 0, NoAvailable = 1, Available = 2 };

class TournamentPanel : public Behaviour {
 public:
  int32_t currentTournamentId = -1;
  int32_t scene_tournament_id = -1;  // the tournament's location id
  int32_t entryfee = 100;
  float time_to_done_sec = 0;
  TournamentState state = TournamentState::Downloading;

  // ---- controls
  Ref<GameObject> content;  // the tournament details
  Ref<Image> locationImage;
  Ref<Text> locationNameText;
  Ref<Text> participantsText;
  Ref<Text> targetText;
  Ref<Text> entryfeeText;
  Ref<Text> currentPrizepoolText;
  Ref<GameObject> joinButton;
  Ref<Text> joinButtonEntryfee;
  Ref<GameObject> enterButton;
  Ref<Text> timerText;
  Ref<GameObject> notavailableText;
  Ref<Text> notavailableTextNext;
  Ref<GameObject> downloadingImage;  // the spinner

  // Pictures and scene names by location id; empty entries are taken from the catalog.
  std::vector<std::string> LocationsImage;
  std::vector<std::string> LocationsSceneName;

  bool is_Refresh = true;
  float refreshPanelSec = 2;
  float refreshTimerPanelSec = 0;
  Color color_timer_normal = Color::white();
  // Quiet second tries while the window is open: after a failure, and while waiting for
  // the next tournament to begin.
  float retryFailedSec = 5;
  float retryNextSec = 30;

  // Store keys: the tournament whose join is on its way or unanswered, and the last one
  // whose fee was paid. Together they take each fee once, and only for a join the server
  // confirms.
  static constexpr const char* kJoiningKey = "TOURNAMENT_JOINING";
  static constexpr const char* kFeePaidKey = "TOURNAMENT_FEE_PAID";

  void Start() override;
  void OnEnable() override;
  void Update() override;

  // ---- bound to the controls
  void JoinToTournament();
  void EnterToTournament();

  void ChangeState(TournamentState next);

 private:
  struct Summary;
  void Fetch();
  bool SignedIn();
  void AskCurrent(void (TournamentPanel::*handle)(const HttpResponse&, uint64_t));
  void OnFetched(const HttpResponse& reply, uint64_t pass);
  void Refresh();
  void OnRefreshed(const HttpResponse& reply, uint64_t pass);
  void OnJoined(const HttpResponse& reply, uint64_t pass, int32_t tournament, int32_t fee);
  void ShowCounts(const Summary& s);
  void ShowJoined(bool joined);
  void SettleFee(int32_t tournament, bool joined);
  void ForgetJoin();
  void Fail(bool fromServer);
  void RunTimer();
  void ShowTimer();
  std::string SceneFor(int32_t location) const;

  uint64_t pass_ = 0;  // replies of an earlier opening of the window are dropped
  bool busy_ = false;  // a fetch or refresh is on its way
  bool joining_ = false;
  float retryIn_ = -1;  // countdown to the next quiet try; below 0 = none
  bool awaitingAccount_ = false;  // given up for want of a signed-in account
};
