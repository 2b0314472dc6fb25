/*
 * Shows one ranking at a time and downloads a list when it is opened and not yet loaded.
 * ShowCurrentRanking switches the panels and calls Fetch; the answer reaches OnReply, which parses
 * it, has BuildRows fill that list's container and marks it loaded. Update retries a failed list
 * while it is on display. currentRankingID and rankingType name the same list and must change
 * together. ShowState redraws from the shown list, so a reply for a hidden one leaves the status
 * on screen alone.
 */
#include "online/leaderboard_manager.h"

#include <algorithm>

#include "core/bad_input.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "online/rankings_item.h"
#include "online/server_manager.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shell/language_manager.h"

namespace {

std::string fishName(int fish) {
  GameManager* gm = GameManager::Instance();
  if (!gm || fish < 0 || fish >= static_cast<int>(gm->game_fish.size())) return "";
  return LanguageManager::GetText(gm->game_fish[static_cast<size_t>(fish)].Language_key_name);
}

std::string fishIcon(int fish) {
  GameManager* gm = GameManager::Instance();
  if (!gm || fish < 0 || fish >= static_cast<int>(gm->game_fish.size())) return "";
  return gm->game_fish[static_cast<size_t>(fish)].Icon;
}

// Without a game manager the weight falls back to the plain stored format.
std::string weightText(float kg) {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->ConvertWeight(kg) : StoredText::FormatWeight(kg);
}

int speciesCount() {
  GameManager* gm = GameManager::Instance();
  return gm ? static_cast<int>(gm->game_fish.size()) : 0;
}

void setActive(GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void LeaderboardManager::Start() {
  if (ServerManager* server = ServerManager::instance()) url = server->url;
  // The tabs are lit by currentRankingID, so it has to match rankingType before the first
  // ShowCurrentRanking.
  currentRankingID = static_cast<int>(rankingType);
  ShowCurrentRanking();
}

void LeaderboardManager::Update() {
  // Unscaled time keeps the spinner and the retry countdown running when game time is slowed or
  // stopped.
  const float dt = Time::unscaledDeltaTime();
  if (downloadingImage && downloadingImage->gameObject()->activeInHierarchy()) {
    Transform& t = downloadingImage->transform();
    t.localRotation = t.localRotation * Quat::Euler(0, 0, -150 * dt);
  }
  // A list the server could not give is asked for again while it is shown.
  ListState& shown = list(rankingType);
  // A refused list is both failed and loaded, so the loaded test is what keeps it from being asked
  // for again here.
  if (shown.failed && !shown.inFlight && !loadedFlag(rankingType)) {
    shown.retryIn -= dt;
    if (shown.retryIn <= 0) Fetch(rankingType);
  }
}

// Returns a reference because OnReply sets the flag through it. A value outside the enum falls
// through to the world ranking, as in panel and container.
bool& LeaderboardManager::loadedFlag(RankingType type) {
  switch (type) {
    case RankingType::MostFishes: return isFishesRankingLoaded;
    case RankingType::MostFishesWeight: return isFishesWeightRankingLoaded;
    case RankingType::FishWeeklyrecords: return isFishWeeklyRecordsLoaded;
    case RankingType::FishTotalRecords: return isFishTotalRecordsLoaded;
    case RankingType::WorldRanking: break;
  }
  return isWorldRankingLoaded;
}

GameObject* LeaderboardManager::panel(RankingType type) const {
  switch (type) {
    case RankingType::MostFishes: return FishesRankingPanel.get();
    case RankingType::MostFishesWeight: return FishesWeightRankingPanel.get();
    case RankingType::FishWeeklyrecords: return FishWeeklyRecordsPanel.get();
    case RankingType::FishTotalRecords: return FishTotalRecordsPanel.get();
    case RankingType::WorldRanking: break;
  }
  return worldRankingPanel.get();
}

GameObject* LeaderboardManager::container(RankingType type) const {
  switch (type) {
    case RankingType::MostFishes: return FishesRankingPanelContainer.get();
    case RankingType::MostFishesWeight: return FishesWeightRankingPanelContainer.get();
    case RankingType::FishWeeklyrecords: return FishWeeklyRecordsPanelContainer.get();
    case RankingType::FishTotalRecords: return FishTotalRecordsPanelContainer.get();
    case RankingType::WorldRanking: break;
  }
  return worldRankingPanelContainer.get();
}

const std::vector<RankingEntry>& LeaderboardManager::Entries(RankingType type) const { return list(type).entries; }

// Valid ids run from 0 to numberOfRankings inclusive, so that field is the highest id and not a
// count. If it is 4, going on from 4 gives 5, which wraps to 0.
void LeaderboardManager::NextRanking() {
  if (currentRankingID < numberOfRankings + 1) ++currentRankingID;
  if (currentRankingID == numberOfRankings + 1) currentRankingID = 0;
  rankingType = static_cast<RankingType>(currentRankingID);
  ShowCurrentRanking();
}

// The mirror of NextRanking: from 0 the id drops to -1, which wraps to numberOfRankings.
void LeaderboardManager::PrweRanking() {
  if (currentRankingID >= 0) --currentRankingID;
  if (currentRankingID == -1) currentRankingID = numberOfRankings;
  rankingType = static_cast<RankingType>(currentRankingID);
  ShowCurrentRanking();
}

void LeaderboardManager::ShowRanking(int id) {
  if (id < 0 || id > numberOfRankings) return;
  currentRankingID = id;
  rankingType = static_cast<RankingType>(id);
  ShowCurrentRanking();
}

void LeaderboardManager::BackToMainScene() {
  setActive(LoadingPanel.get(), true);
  engine().LoadScene("MainScene");
}

void LeaderboardManager::ShowCurrentRanking() {
  for (int i = 0; i < kRankingCount; ++i) setActive(panel(static_cast<RankingType>(i)), false);
  const RankingListInfo& info = RankingInfo(rankingType);
  if (RankingNameText) RankingNameText->text = LanguageManager::GetText(info.titleKey);
  for (int i = 0; i < kRankingCount; ++i)
    if (Image* tab = tabs[static_cast<size_t>(i)].get()) tab->SetSprite(i == currentRankingID ? tabOnSprite : tabOffSprite);
  setActive(panel(rankingType), true);
  // A request already under way is not doubled. Opening a failed list asks at once, without
  // sitting out the rest of its retry wait.
  if (!loadedFlag(rankingType) && !list(rankingType).inFlight) Fetch(rankingType);
  ShowState();
}

void LeaderboardManager::Fetch(RankingType type) {
  ListState& s = list(type);
  // Set before sending, so that a reply delivered within the call could still clear it.
  s.inFlight = true;
  ShowState();
  const std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  HttpFields form = {{"QUERY", RankingInfo(type).query}, {"PLAYER_ID", id}};
  ServerManager* server = ServerManager::instance();
  if (!server) {
    // Without the account client there is no server to ask.
    engine().System<HttpSystem>().Send(this, HttpRequest{}, [this, type](const HttpResponse& r) { OnReply(type, r); });
    return;
  }
  server->Post(this, form, [this, type](const HttpResponse& r) { OnReply(type, r); });
}

// Doubles the wait after each failure in a row, up to the longest. With retrySeconds 5 and
// longestRetrySeconds 120 the waits are 5, 10, 20, 40, 80 and then 120. OnReply clears backoff
// once a list is accepted.
void LeaderboardManager::Failed(RankingType type) {
  ListState& s = list(type);
  s.failed = true;
  s.backoff = s.backoff <= 0 ? retrySeconds : std::min(s.backoff * 2, longestRetrySeconds);
  s.retryIn = s.backoff;
}

void LeaderboardManager::OnReply(RankingType type, const HttpResponse& reply) {
  ListState& s = list(type);
  s.inFlight = false;
  std::string text;
  const bool answered = ServerManager::ReplyText(reply, text);
  if (!answered && text == "ERROR" && reply.ok()) {
    // The server refuses the list: it is not asked again this visit.
    loadedFlag(type) = true;
    // Failed together with loaded keeps the error text up while both Update and ShowCurrentRanking
    // leave the list alone.
    s.failed = true;
    s.retryIn = 0;
  } else if (!answered && !(reply.ok() && reply.error.empty() && text.empty())) {
    Failed(type);
  } else {
    // An empty list (nobody has a record yet) is a list too.
    std::vector<RankingEntry> entries;
    if (answered) {
      Debug::Log(text);
      int skipped = 0;
      // On a reply that does not parse, the entries and rows from before stay, and the list is not
      // marked loaded, so Update asks again.
      if (!ParseRankingReply(type, text, speciesCount(), entries, &skipped)) {
        BadInput::Report("ranking: the reply is not a list");
        Failed(type);
        ShowState();
        return;
      }
      if (skipped > 0) BadInput::Report("ranking: " + std::to_string(skipped) + " entries that do not read were left out");
    }
    s.entries = std::move(entries);
    s.failed = false;
    s.backoff = 0;
    BuildRows(type);
    loadedFlag(type) = true;
  }
  ShowState();
}

// Reads the entries from the list's state, so OnReply stores them before calling this. The old
// rows are destroyed first, or a rebuild would add to them. Without a container or template no
// rows are made, but ShowOwnLine can still use the entries.
void LeaderboardManager::BuildRows(RankingType type) {
  GameObject* box = container(type);
  if (!box) return;
  for (Transform* child : box->transform.children()) engine().Destroy(child->gameObject());
  const RankingListInfo& info = RankingInfo(type);
  const std::string& tmpl = info.recordRows ? recordRowTemplate : rankingRowTemplate;
  if (!engine().HasTemplate(tmpl)) return;
  const int32_t own = engine().prefs().GetInt(PrefKey::PlayerId, -1);
  for (const RankingEntry& e : list(type).entries) {
    GameObject* go = engine().Instantiate(tmpl, &box->transform);
    if (!go) continue;
    if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, 0});
    // An id of -1 means no account here but an unclaimed record in an entry; without the first
    // test, a player with no account would be marked as holder of the unclaimed ones.
    if (auto* row = go->GetComponent<RankingItem>()) FillRow(row, type, e, own != -1 && e.playerId == own);
  }
}

// Fills both the list rows and the player's own line at the foot. The labels and images are
// optional and are skipped when absent.
void LeaderboardManager::FillRow(RankingItem* row, RankingType type, const RankingEntry& e, bool own) {
  const RankingListInfo& info = RankingInfo(type);
  if (row->numberPositionText) row->numberPositionText->text = std::to_string(e.position);
  if (info.recordRows) {
    // Nobody holds this species' record yet, so the row names the fish and invites the player to
    // set it, with no weight or avatar.
    if (e.playerId == -1) {
      if (row->scoresText) row->scoresText->text = fishName(e.fishId);
      if (row->playernameText) {
        row->playernameText->text = LanguageManager::GetText("RECORD_TO_SET");
        row->playernameText->color = recordToSetColor;
        row->playernameText->fontSize = recordToSetFontSize;
      }
    } else {
      if (row->scoresText) row->scoresText->text = fishName(e.fishId) + " " + weightText(e.kilograms);
      if (row->playernameText) row->playernameText->text = e.name;
      row->LoadAvatar(e.avatar);
    }
    if (row->imageTypeRank) row->imageTypeRank->SetSprite(fishIcon(e.fishId));
  } else {
    if (row->playernameText) row->playernameText->text = e.name;
    if (row->scoresText)
      row->scoresText->text = type == RankingType::MostFishesWeight ? weightText(e.kilograms) : e.score;
    row->LoadAvatar(e.avatar);
    if (row->imageTypeRank && type != RankingType::WorldRanking) row->imageTypeRank->gameObject()->SetActive(false);
  }
  if (own && row->background) row->background->color = isPlayerColor;
}

// Shows the player's place below the list: a copy of their row in a score ranking, or a count of
// their records in a record ranking, where one player can hold several species.
void LeaderboardManager::ShowOwnLine() {
  const ListState& s = list(rankingType);
  // A refused list is loaded but failed, so it shows no foot line instead of claiming the player
  // is not listed.
  const bool have = loadedFlag(rankingType) && !s.failed;
  const int32_t id = engine().prefs().GetInt(PrefKey::PlayerId, -1);
  const RankingListInfo& info = RankingInfo(rankingType);
  const RankingEntry* mine = nullptr;
  int held = 0;
  for (const RankingEntry& e : s.entries) {
    if (id == -1 || e.playerId != id) continue;
    // The first match supplies the row, while held goes on counting the rest.
    if (!mine) mine = &e;
    ++held;
  }
  const bool showRow = have && mine && !info.recordRows;
  setActive(ownLineFoot.get(), have);
  if (ownLine) {
    setActive(ownLine->gameObject(), showRow);
    if (showRow) FillRow(ownLine.get(), rankingType, *mine, true);
  }
  if (ownLineEmptyText) {
    setActive(ownLineEmptyText->gameObject(), have && !showRow);
    if (info.recordRows)
      ownLineEmptyText->text = held > 0 ? LanguageManager::GetText("RANKING_YOUR_WEEKLY_RECORDS") + " " + std::to_string(held)
                                        : LanguageManager::GetText("RANKING_NO_WEEKLY_RECORD");
    else
      ownLineEmptyText->text = LanguageManager::GetText("RANKING_NOT_LISTED");
  }
}

void LeaderboardManager::ShowState() {
  const ListState& s = list(rankingType);
  if (downloadingImage) setActive(downloadingImage->gameObject(), s.inFlight);
  // During a retry the failed flag is still set, so the inFlight test lets the spinner replace the
  // error text.
  if (ErrorConectingText) setActive(ErrorConectingText->gameObject(), s.failed && !s.inFlight);
  ShowOwnLine();
}
