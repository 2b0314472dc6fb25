// The rankings screen: pages through the five lists of the game server, fetches each once
// per visit, builds its rows (the player's own row tinted, with its place in the bar below
// the list) and shows a spinner while a list is on its way. A list the server could not
// give shows the connection error and is asked for again a little later.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "online/rankings.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class RankingItem;

class LeaderboardManager : public Behaviour {
 public:
  RankingType rankingType = RankingType::WorldRanking;
  int currentRankingID = 0;
  int numberOfRankings = 4;  // the highest list number

  Ref<GameObject> LoadingPanel;
  std::string rankingRowTemplate = "RankingItem";  // players
  std::string recordRowTemplate = "RecordItem";    // species records

  Ref<GameObject> worldRankingPanel, worldRankingPanelContainer;
  Ref<GameObject> FishesRankingPanel, FishesRankingPanelContainer;
  Ref<GameObject> FishesWeightRankingPanel, FishesWeightRankingPanelContainer;
  Ref<GameObject> FishWeeklyRecordsPanel, FishWeeklyRecordsPanelContainer;
  Ref<GameObject> FishTotalRecordsPanel, FishTotalRecordsPanelContainer;
  bool isWorldRankingLoaded = false, isFishesRankingLoaded = false, isFishesWeightRankingLoaded = false;
  bool isFishWeeklyRecordsLoaded = false, isFishTotalRecordsLoaded = false;

  Ref<Text> RankingNameText;
  Ref<Text> ErrorConectingText;
  Color isPlayerColor{0.98f, 0.78f, 0.3f, 0.55f};
  Color rowColor{1, 1, 1, 0.06f};
  Color recordToSetColor{0.6f, 0.64f, 0.7f, 1};
  float recordToSetFontSize = 18;
  Ref<RectTransform> downloadingImage;  // the spinner
  std::string url;

  // The player's own line under the list, and the tabs (one per list, the shown one lit).
  Ref<RankingItem> ownLine;
  Ref<Text> ownLineEmptyText;
  Ref<GameObject> ownLineFoot;  // holds both; hidden while the list has not come
  std::array<Ref<Image>, kRankingCount> tabs;
  std::string tabOnSprite = "ranking_tab_on", tabOffSprite = "ranking_tab_off";

  // Seconds before a list the server could not give is asked for again (doubling, capped).
  float retrySeconds = 5;
  float longestRetrySeconds = 60;

  void Start() override;
  void Update() override;

  void NextRanking();
  void PrweRanking();
  // Shows a list straight away (the tabs).
  void ShowRanking(int id);
  void BackToMainScene();
  void ShowCurrentRanking();

  // The rows of a list as last built (read by tests and the own line).
  const std::vector<RankingEntry>& Entries(RankingType type) const;
  bool fetching(RankingType type) const { return list(type).inFlight; }
  bool& loadedFlag(RankingType type);
  GameObject* panel(RankingType type) const;
  GameObject* container(RankingType type) const;

 private:
  struct ListState {
    std::vector<RankingEntry> entries;
    bool inFlight = false;
    bool failed = false;  // the last try got no list
    float retryIn = 0;
    float backoff = 0;
  };
  ListState& list(RankingType type) { return lists_[static_cast<size_t>(type)]; }
  const ListState& list(RankingType type) const { return lists_[static_cast<size_t>(type)]; }

  void Fetch(RankingType type);
  void OnReply(RankingType type, const struct HttpResponse& reply);
  void Failed(RankingType type);
  void BuildRows(RankingType type);
  void FillRow(RankingItem* row, RankingType type, const RankingEntry& e, bool own);
  void ShowOwnLine();
  void ShowState();

  std::array<ListState, kRankingCount> lists_;
};
