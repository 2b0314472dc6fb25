#include "online/fish_records.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "core/bad_input.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "fishing/active_equpment.h"
#include "online/server_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "shell/language_manager.h"
#include "shell/toast.h"

namespace {

int speciesCount() {
  GameManager* gm = GameManager::Instance();
  return gm ? static_cast<int>(gm->game_fish.size()) : 0;
}

// A record weight: -1 (none yet) up to what no fish ever weighed.
bool validWeight(double w) { return std::isfinite(w) && w >= -1 && w <= 1e6; }

// The record weights of a reply, by species; false when the reply is not one.
bool readRecords(const std::string& text, std::vector<float>& out) {
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  const size_t n = doc.size();
  if (n > static_cast<size_t>(speciesCount())) return false;
  out.assign(n, -1.0f);
  for (size_t i = 0; i < n; ++i) {
    auto it = doc.find("FISH_" + std::to_string(i));
    if (it == doc.end() || !it->is_number()) return false;
    double w = it->get<double>();
    if (!validWeight(w)) return false;
    out[i] = static_cast<float>(w);
  }
  return true;
}

void applyRecords(const std::vector<float>& records, bool log) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (size_t i = 0; i < records.size() && i < gm->game_fish.size(); ++i) {
    gm->game_fish[i].Reccord = records[i];
    if (log) Debug::Log("fish reccord: " + StoredText::FormatWeight(records[i]));
  }
}

std::string endpoint() {
  ServerManager* server = ServerManager::instance();
  return server ? server->url : "";
}

}  // namespace

// The account client's part of the records: the download that a location start asks for.
void ServerManager::GetFishReccords() {
  if (FishRecords* records = FishRecords::Ensure(engine())) records->GetFishReccords();
}

FishRecords* FishRecords::Instance() {
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<FishRecords>() : nullptr;
}

FishRecords* FishRecords::Ensure(Engine& engine) {
  if (FishRecords* live = engine.RunLongInstance<FishRecords>()) return live;
  auto* made = engine.CreateGameObject("FishRecords")->AddComponent<FishRecords>();
  // Claimed at once, so a second call in the same frame finds this one.
  engine.ClaimRunLong(made);
  return made;
}

void FishRecords::BindLocation(Engine& engine, ActiveEqupment* equipment) {
  FishRecords* records = Ensure(engine);
  if (equipment) {
    equipment->recordCheck = [](int fish_id, float fish_weight) {
      if (FishRecords* r = Instance()) r->CheckPlayerFishRecord(fish_id, fish_weight);
    };
  }
  records->GetFishReccords();
}

void FishRecords::Awake() { engine().ClaimRunLong(this); }

void FishRecords::Start() {
  if (Instance() != this) return;
  LoadCache();
  // Checks a previous run could not finish go out as soon as the account is ready.
  pendingCount_ = PendingChecks().size();
}

void FishRecords::Update() {
  if (Instance() != this) return;
  const float dt = Time::unscaledDeltaTime();
  auto tick = [dt](Attempt& a) {
    if (!a.waiting) return false;
    a.retryIn -= dt;
    if (a.retryIn > 0) return false;
    a.waiting = false;
    return true;
  };
  if (tick(download_)) Download();
  tick(check_);
  // Waiting checks go out once the account is ready and no try is waiting for its time.
  if (pendingCount_ > 0 && !check_.inFlight && !check_.waiting) SendNextCheck();
}

void FishRecords::Failed(Attempt& a) {
  a.inFlight = false;
  a.backoff = a.backoff <= 0 ? retrySeconds : std::min(a.backoff * 2, longestRetrySeconds);
  a.retryIn = a.backoff;
  a.waiting = true;
}

void FishRecords::Succeeded(Attempt& a) {
  a.inFlight = false;
  a.backoff = 0;
  a.waiting = false;
}

// ---------------------------------------------------------------- the download

void FishRecords::GetFishReccords() {
  if (download_.inFlight) {
    download_.again = true;  // a record just fell: the answer on its way may be older
    return;
  }
  download_.waiting = false;
  Download();
}

void FishRecords::Download() {
  ServerManager* server = ServerManager::instance();
  if (!server || server->url.empty()) return;  // offline: nothing to download
  Debug::Log("START load reccords fish ");
  download_.inFlight = true;
  download_.again = false;
  server->Post(this, {{"QUERY", "GET_FISH_RECORDS"}}, [this](const HttpResponse& r) { OnDownloaded(r); });
}

void FishRecords::OnDownloaded(const HttpResponse& reply) {
  std::string flat = reply.body;
  flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
  Debug::Log("load reccords fish " + flat);
  std::string text;
  std::vector<float> records;
  if (!ServerManager::ReplyText(reply, text) || !readRecords(text, records)) {
    if (!text.empty() && text != "ERROR" && reply.ok()) Debug::Log("records: the reply is not a records object");
    Failed(download_);
    return;
  }
  Succeeded(download_);
  applyRecords(records, true);
  nlohmann::json cache = {{"url", endpoint()}, {"records", records}};
  engine().prefs().SetString(kCacheKey, cache.dump());
  if (download_.again) Download();
}

bool FishRecords::ApplyRecords(const std::string& reply) {
  std::vector<float> records;
  if (!readRecords(reply, records)) return false;
  applyRecords(records, false);
  return true;
}

void FishRecords::LoadCache() {
  GameManager* gm = GameManager::Instance();
  if (!gm || endpoint().empty()) return;
  const std::string text = engine().prefs().GetString(kCacheKey, "");
  if (text.empty()) return;
  nlohmann::json cache = nlohmann::json::parse(text, nullptr, false);
  auto url = cache.is_object() ? cache.find("url") : cache.end();
  auto list = cache.is_object() ? cache.find("records") : cache.end();
  if (!cache.is_object() || url == cache.end() || !url->is_string() || list == cache.end() || !list->is_array()) {
    BadInput::Report("records: the stored copy of the records is damaged; it is not used");
    return;
  }
  // Another server's records say nothing about this one's.
  if (url->get_ref<const std::string&>() != endpoint()) return;
  for (size_t i = 0; i < list->size() && i < gm->game_fish.size(); ++i) {
    const nlohmann::json& v = (*list)[i];
    if (!v.is_number()) continue;
    const double w = v.get<double>();
    if (!validWeight(w)) continue;
    // A download of this run is newer than the cache.
    if (gm->game_fish[i].Reccord == -1.0f) gm->game_fish[i].Reccord = static_cast<float>(w);
  }
}

// ---------------------------------------------------------------- the record check

std::vector<StoredText::Fish> FishRecords::PendingChecks() const {
  return StoredText::ParseKeepnet(const_cast<FishRecords*>(this)->engine().prefs().GetString(kPendingKey, ""),
                                  speciesCount());
}

void FishRecords::SavePending(const std::vector<StoredText::Fish>& pending) {
  pendingCount_ = pending.size();
  if (pending.empty())
    engine().prefs().DeleteKey(kPendingKey);
  else
    engine().prefs().SetString(kPendingKey, StoredText::JoinKeepnet(pending));
}

void FishRecords::CheckPlayerFishRecord(int fish_id, float fish_weight) {
  GameManager* gm = GameManager::Instance();
  if (!gm || fish_id < 0 || fish_id >= speciesCount() || !(fish_weight > 0)) return;
  if (gm->game_fish[static_cast<size_t>(fish_id)].Reccord >= fish_weight) {
    Debug::Log("break records not reached");
    return;
  }
  Debug::Log("checking reccord");
  // Only the heaviest waiting fish of a species can be its record.
  std::vector<StoredText::Fish> pending = PendingChecks();
  auto same = std::find_if(pending.begin(), pending.end(), [&](const StoredText::Fish& f) { return f.ID == fish_id; });
  if (same == pending.end())
    pending.push_back({fish_id, fish_weight});
  else if (same->weight < fish_weight)
    same->weight = fish_weight;
  else
    return;
  SavePending(pending);
  SendNextCheck();
}

void FishRecords::SendNextCheck() {
  if (check_.inFlight || check_.waiting) return;
  ServerManager* server = ServerManager::instance();
  // Offline the checks wait for a server; an account the server does not know yet (or has
  // not let in) would be refused, and the check lost.
  const int32_t id = engine().prefs().GetInt(PrefKey::PlayerId, -1);
  if (!server || server->url.empty() || !server->isPlayerLoged || id == -1) return;
  std::vector<StoredText::Fish> pending = PendingChecks();
  pendingCount_ = pending.size();
  if (pending.empty()) return;
  const StoredText::Fish sent = pending.front();
  check_.inFlight = true;
  server->Post(this,
               {{"QUERY", "CHECK_FISH_RECORD"},
                {"PLAYER_ID", std::to_string(id)},
                {"FISH_ID", std::to_string(sent.ID)},
                {"FISH_WEIGHT", StoredText::FormatWeight(sent.weight)}},
               [this, sent](const HttpResponse& r) { OnChecked(r, sent); });
}

void FishRecords::OnChecked(const HttpResponse& reply, StoredText::Fish sent) {
  std::string text;
  const bool answered = ServerManager::ReplyText(reply, text);
  // No answer (network, server trouble, too many checks at once): the fish waits.
  if (!answered && (text.empty() || !reply.ok() || !reply.error.empty())) {
    Failed(check_);
    return;
  }
  Succeeded(check_);
  // Answered, whatever the answer: the check is done. A heavier fish of the species kept
  // meanwhile still waits.
  std::vector<StoredText::Fish> pending = PendingChecks();
  auto same = std::find_if(pending.begin(), pending.end(),
                           [&](const StoredText::Fish& f) { return f.ID == sent.ID && f.weight <= sent.weight; });
  if (same != pending.end()) pending.erase(same);
  SavePending(pending);

  int kind = -1;
  if (text == "REACH_OWN_RECORD") {
    Debug::Log("wlasny rekord pobity");
    kind = 0;
  } else if (text == "REACH_RECORD") {
    Debug::Log("rekord pobity");
    kind = 1;
  } else if (text == "SET_RECORD") {
    Debug::Log("ustanowiony rekord");
    kind = 2;
  }
  if (kind >= 0) {
    // The record is at least this fish now, until the download says exactly.
    if (GameManager* gm = GameManager::Instance()) {
      float& record = gm->game_fish[static_cast<size_t>(sent.ID)].Reccord;
      record = std::max(record, sent.weight);
    }
    Reached(sent.ID, sent.weight, kind);
    GetFishReccords();
  }
  SendNextCheck();
}

void FishRecords::Reached(int fish_id, float fish_weight, int type_reach) {
  ActiveEqupment* equipment = FindObjectOfType<ActiveEqupment>();
  if (equipment && equipment->ShowReachFishRecord(fish_id, fish_weight, type_reach)) return;
  // Away from the water (or without a notice to show): the record is still the player's.
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const char* key = type_reach == 0 ? "REACH_FISH_OWN_RECORD" : type_reach == 1 ? "REACH_FISH_RECORD" : "SET_FISH_RECORD";
  std::string message = LanguageManager::GetText(key);
  if (type_reach == 0 || type_reach == 1) {
    const int prize = type_reach == 0 ? 50 : 500;
    gm->PlayerData_.AddSubCoins(prize);
    message += " + " + std::to_string(prize);
  }
  if (Toast* toast = Toast::Instance()) toast->ShowToast(message, 0, 4.0f);
}
