/*
 * Keeps the player's account and stored profile in step with the game server. Start registers a
 * player without an id or logs a known one in, and success sets isPlayerLoged, without which no
 * save goes out. FixedUpdate sends the main-menu save, and the reply to it may ask for a load,
 * which replaces the stored profile. Requests go through Post and their replies through ReplyText;
 * two tables tie the server's field names to the store's keys. One client is live for the run, and
 * later copies only prompt it to retry and reopen the save.
 */
#include "online/server_manager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/bad_input.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "core/stored_text.h"
#include "online/game_server_address.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/language_manager.h"
#include "shell/player_panel.h"

// Static, so the constructor of a duplicate can reopen the save for the live client.
bool ServerManager::ForceSaveData = false;

namespace {

enum class Kind { Int, Float, Text };

// textDefault counts only for Text keys and intDefault only for Int keys; a Float key missing from
// the store is sent as 0.
struct SaveKey {
  const char* field;
  const char* key;
  Kind kind;
  const char* textDefault;
  int32_t intDefault;
};

// The profile as the server keeps it, in the order the form carries it. Defaults are the
// profile's own, except for a name (empty), the tutorial (-1) and the play days (1).
const std::vector<SaveKey>& saveKeys() {
  static const std::vector<SaveKey> keys = {
      {"NAME", PrefKey::Name, Kind::Text, "", 0},
      {"COINS", PrefKey::Coins, Kind::Int, "", 0},
      {"LEVEL", PrefKey::Level, Kind::Int, "", 1},
      {"AWARDS", PrefKey::Awards, Kind::Int, "", 0},
      {"TUTORIAL", PrefKey::Tutorial, Kind::Int, "", -1},
      {"GAME_OLD", PrefKey::GameOld, Kind::Int, "", 1},
      {"QUEST_COUNTRY_0", "COUNTRY_0", Kind::Text, PrefKey::kQuestProgressDefault, 0},
      {"QUEST_COUNTRY_1", "COUNTRY_1", Kind::Text, PrefKey::kQuestProgressDefault, 0},
      {"QUEST_COUNTRY_2", "COUNTRY_2", Kind::Text, PrefKey::kQuestProgressDefault, 0},
      {"QUEST_COUNTRY_3", "COUNTRY_3", Kind::Text, PrefKey::kQuestProgressDefault, 0},
      {"QUEST_COUNTRY_4", "COUNTRY_4", Kind::Text, PrefKey::kQuestProgressDefault, 0},
      {"QUEST_COUNTRY_5", "COUNTRY_5", Kind::Text, PrefKey::kQuestProgressDefault, 0},
      {"LICENCE", PrefKey::Licence, Kind::Text, PrefKey::kLicencesDefault, 0},
      {"FLOATS", PrefKey::Floats, Kind::Text, PrefKey::kBasicItemsText, 0},
      {"BAITS", PrefKey::Baits, Kind::Text, PrefKey::kBasicItemsText, 0},
      {"REELS", PrefKey::Reels, Kind::Text, PrefKey::kBasicItemsText, 0},
      {"HOOKS", PrefKey::Hooks, Kind::Text, PrefKey::kBasicItemsText, 0},
      {"LINES", PrefKey::Lines, Kind::Text, PrefKey::kBasicItemsText, 0},
      {"RODS", PrefKey::Rods, Kind::Text, PrefKey::kBasicItemsText, 0},
      {"BOATS", PrefKey::Boats, Kind::Text, "", 0},
      {"GROUNDBAITS", PrefKey::Groundbaits, Kind::Text, "", 0},
      {"SONARS", PrefKey::Sonars, Kind::Text, "", 0},
      {"NET", PrefKey::Net, Kind::Int, "", 0},
      {"NET_FISHES", PrefKey::NetFishes, Kind::Text, "", 0},
      {"CATAPULT", PrefKey::Catapult, Kind::Int, "", -1},
      {"TOTAL_FISH", PrefKey::TotalFish, Kind::Int, "", 0},
      {"TOTAL_FISH_WEIGHT", PrefKey::TotalFishWeight, Kind::Float, "", 0},
      {"SHARE", PrefKey::Share, Kind::Int, "", 0},
      {"RATE", PrefKey::Rate, Kind::Int, "", 0},
  };
  return keys;
}

// There are no defaults here, because a load that lacks one of these fields is refused as a whole.
struct LoadKey {
  const char* field;
  const char* key;
  Kind kind;
};

// What a load writes, in this order; the kept-fish count comes back under another name
// and the name-change flag is loaded but never saved.
const std::vector<LoadKey>& loadKeys() {
  // OnLoaded pairs its checked values with these rows by index, so both of its passes must walk
  // this same table.
  static const std::vector<LoadKey> keys = {
      {"ID", PrefKey::PlayerId, Kind::Int},
      {"NAME", PrefKey::Name, Kind::Text},
      {"COINS", PrefKey::Coins, Kind::Int},
      {"LEVEL", PrefKey::Level, Kind::Int},
      {"AWARDS", PrefKey::Awards, Kind::Int},
      {"TUTORIAL", PrefKey::Tutorial, Kind::Int},
      {"GAME_OLD", PrefKey::GameOld, Kind::Int},
      {"QUEST_COUNTRY_0", "COUNTRY_0", Kind::Text},
      {"QUEST_COUNTRY_1", "COUNTRY_1", Kind::Text},
      {"QUEST_COUNTRY_2", "COUNTRY_2", Kind::Text},
      {"QUEST_COUNTRY_3", "COUNTRY_3", Kind::Text},
      {"QUEST_COUNTRY_4", "COUNTRY_4", Kind::Text},
      {"QUEST_COUNTRY_5", "COUNTRY_5", Kind::Text},
      {"LICENCE", PrefKey::Licence, Kind::Text},
      {"FLOATS", PrefKey::Floats, Kind::Text},
      {"BAITS", PrefKey::Baits, Kind::Text},
      {"REELS", PrefKey::Reels, Kind::Text},
      {"HOOKS", PrefKey::Hooks, Kind::Text},
      {"LINES", PrefKey::Lines, Kind::Text},
      {"RODS", PrefKey::Rods, Kind::Text},
      {"BOATS", PrefKey::Boats, Kind::Text},
      {"GROUNDBAITS", PrefKey::Groundbaits, Kind::Text},
      {"SONARS", PrefKey::Sonars, Kind::Text},
      {"NET_FISHES", PrefKey::NetFishes, Kind::Text},
      {"NET", PrefKey::Net, Kind::Int},
      {"CATAPULT", PrefKey::Catapult, Kind::Int},
      {"FISH_AMOUNT", PrefKey::TotalFish, Kind::Int},
      {"TOTAL_FISH_WEIGHT", PrefKey::TotalFishWeight, Kind::Float},
      {"SHARE", PrefKey::Share, Kind::Int},
      {"RATE", PrefKey::Rate, Kind::Int},
      {"IS_CHANGE_NAME", PrefKey::IsChangeName, Kind::Int},
  };
  return keys;
}

// A reply value as text: a JSON string as it stands, a number as its decimal text.
bool valueText(const nlohmann::json& v, std::string& out) {
  // Booleans, null, arrays and objects fall through to false, which makes a load that holds one in
  // a listed field fail.
  if (v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  if (v.is_number_integer()) {
    out = v.dump();
    return true;
  }
  if (v.is_number()) {
    out = v.dump();  // shortest text that reads back exactly, '.' as decimal point
    return true;
  }
  return false;
}

// One value ready to store; false when the text does not hold the key's type.
struct Parsed {
  // Only the member that fits the key's kind is filled, and OnLoaded picks it by the same kind.
  int32_t i = 0;
  float f = 0;
  std::string s;
};

// The server's own limit on a request body.
constexpr size_t kLongestProfileText = 64 * 1024;

// Values pass through text first, so 5 and "5" read alike for a number key, and a bare number is
// accepted for a text key as its digits.
bool parseValue(const nlohmann::json& v, Kind kind, Parsed& out) {
  std::string text;
  if (!valueText(v, text)) return false;
  switch (kind) {
    case Kind::Text:
      // No save the server takes holds more; a longer text is damage, not a profile.
      if (text.size() > kLongestProfileText) return false;
      out.s = text;
      return true;
    case Kind::Int: return StoredText::ParseInt(text, out.i);
    case Kind::Float: {
      // A number text in the C locale, whatever the process locale says.
      nlohmann::json n = nlohmann::json::parse(text, nullptr, false);
      // With exceptions turned off, text that is not JSON parses to a discarded value, which is
      // not a number and so ends here too.
      if (!n.is_number()) return false;
      double d = n.get<double>();
      // The range is checked while the value is still a double, since converting one that float
      // cannot hold is undefined. 1e39 is refused, as the largest float is about 3.4e38.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
      out.f = static_cast<float>(d);
      return true;
    }
  }
  return false;
}

PlayerPanel* findPlayerPanel() { return FindObjectOfType<PlayerPanel>(); }

}  // namespace

// Gives nullptr while no engine is current, so callers can ask at any time but must test the
// result.
ServerManager* ServerManager::instance() {
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<ServerManager>() : nullptr;
}

ServerManager::ServerManager() {
  // Every creation allows one more main-menu save, a duplicate's too.
  ForceSaveData = false;
}

void ServerManager::Awake() {
  // Only the first client gets the claim. A duplicate leaves its url and pending flag alone and
  // uses its arrival to make the live client try the account again.
  if (!engine().ClaimRunLong(this)) {
    if (ServerManager* live = instance()) live->RetryAccount();
    return;
  }
  if (url.empty()) url = GameServerAddress::Get();
  accountPending_ = true;  // the first attempt comes with Start
}

void ServerManager::Start() {
  // A duplicate may still get here; it must not register or log in a second time.
  if (instance() != this) return;
  if (url.empty()) {
    Trace::Log("game server off");
    return;
  }
  // A stored id of -1, which is also the default, means that no account exists yet.
  if (engine().prefs().GetInt(PrefKey::PlayerId, -1) == -1) {
    Register();
  } else {
    // accountPending_ stays true through these two seconds, so a RetryAccount in the meantime does
    // not send a second login.
    Invoke("LoginDeleay", 2.0f, [this] { Login(); });
  }
}

void ServerManager::RetryAccount() {
  if (url.empty() || isPlayerLoged || accountPending_) return;
  Debug::Log("account: trying again");
  // Raised before the request goes out and cleared first thing in OnRegistered and OnLoginReply,
  // so a failed attempt leaves the way open for the next.
  accountPending_ = true;
  if (engine().prefs().GetInt(PrefKey::PlayerId, -1) == -1) {
    Register();
  } else {
    Login();
  }
}

void ServerManager::FixedUpdate() {
  // A duplicate has its own isPlayerLoged, still false; without this test it could use up the
  // shared flag without saving anything.
  if (instance() != this) return;
  // This runs on every fixed step, so the flag is what limits the call to one for each creation of
  // a client.
  if (engine().activeSceneName() == "MainScene" && !ForceSaveData) {
    SevePlayerData();
    Debug::Log("Save data");
    ForceSaveData = true;
  }
}

uint64_t ServerManager::Post(Behaviour* owner, const HttpFields& fields, HttpCallback done) {
  HttpSystem& http = engine().System<HttpSystem>();
  // Going through Send with an empty address brings the failure to the caller's callback, so
  // screens need no separate offline path.
  if (url.empty()) {
    // No server: the reply is the failure a missing network gives.
    HttpRequest none;
    none.url = "";
    return http.Send(owner, none, std::move(done));
  }
  std::vector<HttpHeader> headers;
  // The token is read for each request, so one stored by a new registration is used from the next
  // post on. Without a stored token the header is left out.
  std::string token = engine().prefs().GetString(kTokenKey, "");
  if (!token.empty()) headers.push_back({kTokenHeader, token});
  return http.PostForm(owner, url, fields, std::move(done), 15.0f, headers);
}

bool ServerManager::ReplyText(const HttpResponse& reply, std::string& text) {
  // text is filled before any check and keeps the body even when the result is false; OnRegistered
  // relies on this to tell an "ERROR" answer apart.
  text = reply.body;
  text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
  std::string error = reply.error;
  // A transport error takes precedence; only without one does a bad status become the error, so a
  // 500 is logged as "HTTP 500".
  if (error.empty() && !reply.ok()) error = "HTTP " + std::to_string(reply.status);
  if (!error.empty()) {
    Debug::Log("Error downloading: " + error);
    return false;
  }
  return !text.empty() && text != "ERROR";
}

void ServerManager::Register() {
  Post(this, {{"QUERY", "REGISTER"}}, [this](const HttpResponse& r) { OnRegistered(r); });
}

// Reads "id*text*text" with an optional fourth part, the account's secret. The id must be a number
// from 0 up, and nothing is stored until the parts have been checked.
void ServerManager::OnRegistered(const HttpResponse& reply) {
  accountPending_ = false;
  std::string text;
  if (!ReplyText(reply, text)) {
    if (text == "ERROR") Debug::Log(text + " register player");
    return;
  }
  std::vector<std::string> parts;
  size_t from = 0;
  // Empty parts are kept, so the positions hold: "5**" gives "5", "" and "", which is enough for
  // the three required parts.
  for (;;) {
    size_t star = text.find('*', from);
    parts.push_back(text.substr(from, star == std::string::npos ? std::string::npos : star - from));
    if (star == std::string::npos) break;
    from = star + 1;
  }
  int32_t id = -1;
  if (parts.size() < 3 || !StoredText::ParseInt(parts[0], id) || id < 0) {
    Debug::Log("bad reply register player");
    return;
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->PlayerData_.RegisterToServer(id, parts[1], parts[2]);
  // The account's secret: a new account replaces the old one's.
  PrefStore& store = engine().prefs();
  // A reply without a secret deletes the stored one; otherwise Post would go on sending the old
  // account's secret with the new id.
  if (parts.size() >= 4 && !parts[3].empty())
    store.SetString(kTokenKey, parts[3]);
  else
    store.DeleteKey(kTokenKey);
  if (PlayerPanel* panel = findPlayerPanel()) panel->RefreshPlayer();
  // From here on SevePlayerData lets saves through.
  isPlayerLoged = true;
}

void ServerManager::Login() {
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  Post(this, {{"QUERY", "LOGIN"}, {"PLAYER_ID", id}, {"FB_ID", ""}},
       [this](const HttpResponse& r) { OnLoginReply(r); });
}

void ServerManager::OnLoginReply(const HttpResponse& reply) {
  accountPending_ = false;
  Debug::Log("login:" + reply.body + "-");
  std::string text;
  if (!ReplyText(reply, text)) return;
  // The server can answer a login by asking for a registration, which then gives the player a new
  // id and secret.
  if (text == "*REGISTER*") {
    Debug::Log("start reg");
    // The flag was cleared at the top of this method and has to be raised again, because another
    // request is about to leave.
    accountPending_ = true;
    Register();
  } else {
    // Any other text leaves the player logged out, and RetryAccount may then try again.
    isPlayerLoged = text == "login_success";
  }
}

void ServerManager::SevePlayerData() {
  Debug::Log(std::string("isPlayerLoged: ") + (isPlayerLoged ? "True" : "False"));
  if (!isPlayerLoged) return;
  if (engine().prefs().GetInt(PrefKey::PlayerId, -1) == -1) {
    // SaveForm reads the id only when SendSave runs, so an id stored during this frame still gets
    // into the form.
    WaitFrames(1, [this] { SendSave(); });
  } else {
    SendSave();
  }
}

HttpFields ServerManager::SaveForm() const {
  // The cast serves only to reach engine() from a const method; the store is bound as const and
  // only read.
  const PrefStore& s = const_cast<ServerManager*>(this)->engine().prefs();
  HttpFields form = {{"QUERY", "SAVE"}, {"PLAYER_ID", std::to_string(s.GetInt(PrefKey::PlayerId, -1))}};
  // A key the store lacks goes out with its default, so the form carries every field of the table
  // each time.
  for (const SaveKey& k : saveKeys()) {
    std::string value;
    switch (k.kind) {
      case Kind::Text: value = s.GetString(k.key, k.textDefault); break;
      case Kind::Int: value = std::to_string(s.GetInt(k.key, k.intDefault)); break;
      case Kind::Float: value = StoredText::FormatWeight(s.GetFloat(k.key, 0.0f)); break;
    }
    form.push_back({k.field, value});
  }
  return form;
}

void ServerManager::SendSave() {
  Post(this, SaveForm(), [this](const HttpResponse& r) {
    std::string flat = r.body;
    flat.erase(std::remove(flat.begin(), flat.end(), '\n'), flat.end());
    Debug::Log("formatted:" + flat + "-");
    std::string text;
    if (!ReplyText(r, text)) return;
    // The server wants its own copy to win. The return keeps this answer from being taken as "not
    // banned" below.
    if (text == "force_load_data") {
      Debug::Log("Force load");
      ForceLoadPlayerData();
      return;
    }
    // Any other readable answer clears the ban, while a failed request has already returned and
    // leaves it as it was.
    if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.SetBanned(text == "is_banned" ? 1 : 0);
  });
}

void ServerManager::ForceLoadPlayerData() {
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  Post(this, {{"QUERY", "LOAD"}, {"FB_ID", ""}, {"PLAYER_ID", id}}, [this](const HttpResponse& r) { OnLoaded(r); });
}

void ServerManager::OnLoaded(const HttpResponse& reply) {
  if (!reply.body.empty()) Debug::Log("load " + reply.body);
  std::string text;
  if (!ReplyText(reply, text)) return;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  // Text that is not JSON arrives here as a discarded value and is turned away together with
  // arrays and bare values.
  if (!doc.is_object()) {
    BadInput::Report("load: the reply is not a profile; nothing is changed");
    return;
  }
  std::string result;
  // contains has to come first, because operator[] on a non-const object would add the missing
  // field as null.
  if (!doc.contains("RESULT") || !valueText(doc["RESULT"], result) || result == "ERROR") return;
  // Everything is checked before the first write, so a damaged reply changes nothing.
  std::vector<Parsed> values;
  for (const LoadKey& k : loadKeys()) {
    Parsed p;
    if (!doc.contains(k.field) || !parseValue(doc[k.field], k.kind, p)) {
      BadInput::Report(std::string("load: missing or bad ") + k.field + "; nothing is changed");
      return;
    }
    values.push_back(std::move(p));
  }
  PrefStore& store = engine().prefs();
  // The batch lives until the method returns, so the panel and game updates below also run while
  // it is open.
  PrefBatch batch(store);  // the server's copy replaces the profile whole, in one write
  for (size_t i = 0; i < values.size(); ++i) {
    const LoadKey& k = loadKeys()[i];
    switch (k.kind) {
      case Kind::Text: store.SetString(k.key, values[i].s); break;
      case Kind::Int: store.SetInt(k.key, values[i].i); break;
      case Kind::Float: store.SetFloat(k.key, values[i].f); break;
    }
  }
  GameManager* gm = GameManager::Instance();
  if (PlayerPanel* panel = findPlayerPanel()) {
    // The stored share mark has just been replaced, so a prize already claimed according to the
    // server must disappear from an open panel.
    if (store.GetInt(PrefKey::Share, 0) == 1 && panel->sharePrize) panel->sharePrize->SetActive(false);
    if (gm) gm->PlayerData_.SetRate(store.GetInt(PrefKey::Rate, 0));
  }
  // Comes after the writes, so that the game's data is refreshed from the new profile and not the
  // old one.
  if (gm) gm->PlayerData_.GetDataFromPrefs();
}

void ServerManager::Changename(const std::string& name) {
  if (name.empty() || engine().prefs().GetInt(PrefKey::PlayerId, -1) == -1) return;
  std::string id = std::to_string(engine().prefs().GetInt(PrefKey::PlayerId, -1));
  Debug::Log("nowa nazwa: " + name);
  // The name is captured by value, because the reply comes after Changename has returned and the
  // caller's string may be gone.
  Post(this, {{"QUERY", "CHANGE_NAME"}, {"PLAYER_ID", id}, {"NEW_NAME", name}}, [this, name](const HttpResponse& r) {
    std::string text;
    if (!ReplyText(r, text)) return;
    Debug::Log(text);
    // Looked up when the reply comes, as the scene may have changed since the request. Without a
    // panel a successful change is still stored.
    PlayerPanel* panel = findPlayerPanel();
    if (text == "IS_ALREADY_USER") {
      if (panel && panel->changeNameErrorText) {
        panel->changeNameErrorText->gameObject()->SetActive(true);
        panel->changeNameErrorText->text = LanguageManager::GetText("PLAYER_IS_AVAILABLE");
      }
    } else if (text == "SUCCESS") {
      PrefStore& store = engine().prefs();
      // Store and game data take the new name only after the server has accepted it, so a refused
      // name leaves both unchanged. This mark is not part of the save form; a load overwrites it
      // with the server's value.
      store.SetInt(PrefKey::IsChangeName, 1);
      store.SetString(PrefKey::Name, name);
      if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.Name = name;
      if (panel) {
        if (panel->changeNameErrorText) panel->changeNameErrorText->gameObject()->SetActive(false);
        panel->RefreshPlayer();
        panel->CloseChangeName();
      }
    }
  });
}

ServerManager* CreateServerManager(Engine& engine) {
  // Read before the creation: if a client is already live, the new object is a duplicate and the
  // older one is returned, otherwise the new one.
  ServerManager* live = ServerManager::instance();
  auto* made = engine.CreateGameObject("ServerManager")->AddComponent<ServerManager>();
  return live ? live : made;
}
