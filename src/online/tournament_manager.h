// A fishing location opened as a tournament: the standings panel over the fishing view
// (time left, goal, podium, own place and the podium's prizes), every landed fish reported
// to the game server, the standings refreshed, and when the time is over the results with
// the prize paid once. In a location opened any other way it switches itself off.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include <nlohmann/json.hpp>

#include "online/tournament_panels.h"
#include "platform/http.h"
#include "platform/object.h"

class TournamentManager : public Behaviour {
 public:
  // ---- settings
  std::string tournamentPanelTemplate = "TournamentPanel";
  std::string tournamentDonePanelTemplate = "TournamentDonePanel";
  std::string canvasName = "Canvas";
  float refreshPanelSec = 10;
  // The final standings are asked for this long after the time ran out, so that the last
  // fish of every player is in.
  float finalStandingsDelaySec = 1.5f;
  float fallbackSec = 2;   // results from the last standings when the final ones do not come
  float fishRetrySec = 3;  // a fish report the server could not take is sent again

  // ---- state
  Ref<GameObject> canvasTournamentPanel;
  Ref<TournamentCanvasPanel> canvasPanel;
  Ref<GameObject> canvasTournamentDonePanel;
  float time_to_done_sec = 5;
  float refreshTimerPanelSec = 0;
  int32_t currentPrizepool = 0;
  bool isDone = false;
  bool isTournamentLoaded = false;
  bool isPanelDone = false;
  nlohmann::json dict;  // the last standings received

  // Store key: the last tournament whose prize was paid, so that no result pays twice.
  static constexpr const char* kPrizePaidKey = "TOURNAMENT_PRIZE_PAID";

  void Start() override;
  void Update() override;

  // Told of every landed fish (species, kg), kept or released.
  void AddFishTournamentTarget(int fish_id, float fish_weight);
  // Bound to the panel's exit control.
  void ExitToMainGame();

  // Coins of places 1 to 3 from the prize pool (70 %, 20 %, 10 %, cut to whole coins); 0 otherwise.
  static int32_t Prize(int32_t pool, int place);
  // The tournament being played (the profile's), -1 when none.
  int32_t tournamentId() const { return tournamentId_; }
  int pendingFishReports() const { return static_cast<int>(fishQueue_.size()); }

 private:
  struct FishReport {
    int fish;
    std::string weight;
    int attempts = 0;
  };
  static constexpr int kFishAttempts = 20;
  void FetchStandings();
  void AskStandings(void (TournamentManager::*handle)(const HttpResponse&));
  void OnStandings(const HttpResponse& reply);
  void ShowStandings(const nlohmann::json& r);
  void AddRow(int number, int goal, const std::string& prefix);
  void StartEnd();
  void PostFinal();
  void OnFinal(const HttpResponse& reply);
  void BuildResults(const nlohmann::json& r);
  void FillResult(TournamentDoneResultItemHandle* row, const nlohmann::json& r, const std::string& prefix, int goal);
  void PayPrize(int place, int32_t prize);
  void SendNextFish();
  void LeaveToMenu();

  int32_t tournamentId_ = -1;
  std::deque<FishReport> fishQueue_;  // oldest first; the front one is on its way
  bool fishInFlight_ = false;
  bool leaving_ = false;
};
