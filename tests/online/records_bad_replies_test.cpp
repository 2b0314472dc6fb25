// Records and rankings against a server that answers wrongly: damaged records objects,
// failures and odd answers to a record check, and ranking lists that do not read. None may
// change the catalog, pay a prize, build rows or stop the game; failures are tried again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "online/fish_records.h"
#include "online/leaderboard_manager.h"
#include "online/online_fixture.h"
#include "online/rankings_item.h"
#include "scenes/leaderboard_scene.h"
#include "shell/language_manager.h"

namespace {

using onlinetest::Phone;
using onlinetest::ScriptedServer;
using Answer = ScriptedServer::Answer;

// A registered player (id 17) in the menu, on a scripted server.
struct Scripted {
  // Declared before the phone, so it is destroyed after it: the phone never outlives the server it
  // talks to.
  ScriptedServer server;
  std::unique_ptr<Phone> phone;
  // The answers are scripted before the phone is built, so even its first request finds them. A
  // test sets further answers afterwards, once the player is logged in and the menu is open.
  explicit Scripted(const MemoryPrefStore* store = nullptr) {
    server.Set("REGISTER", {200, "17*Bob*PL"});
    server.Set("LOGIN", {200, "login_success"});
    phone = std::make_unique<Phone>(server.url(), store);
    EXPECT_TRUE(phone->RunUntil([&] { return phone->client()->isPlayerLoged && phone->inMenu(); }));
    phone->Settle();
  }
};

// The weight the running game holds in memory, not the one in the store. The index is not checked,
// so it must name an existing species.
float Record(Phone& d, int fish) { return d.game()->game_fish[static_cast<size_t>(fish)].Reccord; }

TEST(RecordsBadRepliesTest, ARecordsReplyThatDoesNotReadChangesNothing) {
  Scripted s;
  Phone& d = *s.phone;
  // One key more than there are species, because the loop runs up to and including the size: with
  // 3 species the keys would be FISH_0 to FISH_3.
  std::string many = "{";
  for (int i = 0; i <= static_cast<int>(d.game()->game_fish.size()); ++i)
    many += (i ? "," : "") + std::string("\"FISH_") + std::to_string(i) + "\":1";
  many += "}";
  // Several replies start with a good FISH_0 and go wrong only later, so they show that a reply is
  // refused as a whole and not applied up to the bad key.
  struct Case {
    const char* what;
    Answer answer;
  } cases[] = {
      {"refusal", {200, "ERROR"}},
      {"empty", {200, ""}},
      {"server failure", {500, "{\"FISH_0\":9}"}},
      {"not JSON", {200, "FISH_0=9"}},
      {"a list", {200, "[9, 9]"}},
      {"a key skipped", {200, "{\"FISH_0\":9,\"FISH_2\":9}"}},
      {"a weight as a word", {200, "{\"FISH_0\":\"heavy\",\"FISH_1\":9}"}},
      {"a negative weight", {200, "{\"FISH_0\":9,\"FISH_1\":-3}"}},
      {"more keys than species", {200, many}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 7 appears in none of the replies, so any weight taken from one of them shows up in the check
    // below.
    for (GameFish& f : d.game()->game_fish) f.Reccord = 7.0f;
    // Cleared for each case, so a copy found afterwards can only have been written because of this
    // reply.
    d.store().DeleteKey(FishRecords::kCacheKey);
    s.server.Set("GET_FISH_RECORDS", c.answer);
    d.client()->GetFishReccords();
    d.Settle();
    for (const GameFish& f : d.game()->game_fish) EXPECT_EQ(f.Reccord, 7.0f);
    EXPECT_FALSE(d.store().HasKey(FishRecords::kCacheKey));
  }

  // A good reply: the species it names take its weights, the others keep theirs, and the
  // copy is kept for the next run on this server.
  s.server.Set("GET_FISH_RECORDS", {200, "{\"FISH_0\":1.5,\"FISH_1\":0}\n"});
  // The reply ends in a newline and gives species 1 a weight of zero. Both are accepted, and
  // species 2, which is not named, stays at the 7 set in the loop above.
  d.client()->GetFishReccords();
  d.Settle();
  EXPECT_FLOAT_EQ(Record(d, 0), 1.5f);
  EXPECT_FLOAT_EQ(Record(d, 1), 0.0f);
  EXPECT_FLOAT_EQ(Record(d, 2), 7.0f);
  EXPECT_TRUE(d.Logged("fish reccord: 1.5"));
  // A copy of the store, taken because the phone and its own store go away on the next line. After
  // that line d must not be used.
  const MemoryPrefStore saved = d.store();
  s.phone.reset();

  // The next run starts from the copy while the server fails; another server's copy is not used.
  for (bool sameServer : {true, false}) {
    SCOPED_TRACE(sameServer ? "same server" : "another server");
    ScriptedServer other;
    other.Set("LOGIN", {200, "login_success"});
    other.Set("GET_FISH_RECORDS", {500, ""});
    // The copy names the server it came from; here the scripted server stands in for it.
    MemoryPrefStore start = saved;
    nlohmann::json cache = nlohmann::json::parse(start.GetString(FishRecords::kCacheKey));
    // The unused address differs from the one the phone is given, and that mismatch alone must
    // keep the copy out.
    cache["url"] = sameServer ? other.url() : "http://127.0.0.1:1/";
    start.SetString(FishRecords::kCacheKey, cache.dump());
    Phone next(other.url(), &start);
    next.Step(3);
    // The download fails in both runs, so 1.5 can only come from the stored copy. -1 is what a
    // species holds when no record has been loaded.
    EXPECT_FLOAT_EQ(Record(next, 0), sameServer ? 1.5f : -1.0f);
  }
}

// Each case starts a fresh game on a damaged copy while the download fails, so the weights seen
// are those the copy gave or the starting -1.
TEST(RecordsBadRepliesTest, ADamagedStoredCopyOfTheRecordsIsLeftUnusedAndTheGameStarts) {
  ScriptedServer server;
  server.Set("LOGIN", {200, "login_success"});
  server.Set("GET_FISH_RECORDS", {500, ""});
  // Quoted for pasting into the JSON below. With the right server named, a copy is not turned away
  // for its address and the damage in its records decides.
  const std::string url = "\"" + server.url() + "\"";
  // The last case shows that a stored list is judged weight by weight, unlike a downloaded reply:
  // 1e300 does not fit a float, "x" is a word and -7 is negative, yet the 2.5 between them is
  // used.
  struct Case {
    const char* what;
    std::string cache;
    float record0, record1;  // what the species start with
  } cases[] = {
      {"the server named by a number", "{\"url\":1,\"records\":[]}", -1, -1},
      {"records that are no list", "{\"url\":" + url + ",\"records\":{\"0\":2}}", -1, -1},
      {"no records", "{\"url\":" + url + "}", -1, -1},
      {"not an object", "[1,2]", -1, -1},
      {"not JSON", "{\"url\":", -1, -1},
      {"weights of every kind", "{\"url\":" + url + ",\"records\":[1e300,2.5,\"x\",-7]}", -1, 2.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPrefStore start;
    // With an id in the store the player counts as known and logs in. That is why only LOGIN is
    // scripted here and not REGISTER.
    start.SetInt("PLAYER_ID", 17);
    start.SetString(FishRecords::kCacheKey, c.cache);
    Phone d(server.url(), &start);
    d.Step(3);
    EXPECT_EQ(Record(d, 0), c.record0);
    EXPECT_EQ(Record(d, 1), c.record1);
    EXPECT_EQ(Record(d, 2), -1.0f);
  }
}

TEST(RecordsBadRepliesTest, ACheckWithoutAnAnswerWaitsAndIsTriedAgainAndAnAnswerEndsIt) {
  // What decides is whether the server gave an answer at all: a failure status or an empty body
  // leaves the check waiting, while any text with status 200 ends it, even an unknown word.
  // REACH_RECORDS, one letter too long, must not pass for a record.
  struct Case {
    const char* what;
    Answer answer;
    bool waits;  // kept in the store for another try
  } cases[] = {
      {"server failure", {500, "REACH_RECORD"}, true},
      {"too many checks", {429, "ERROR"}, true},
      {"empty", {200, ""}, true},
      {"refusal", {200, "ERROR"}, false},
      {"no record", {200, "NO_RECORD"}, false},
      {"an answer the game does not know", {200, "REACH_RECORDS"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scripted s;
    Phone& d = *s.phone;
    // Read before the check, so the prize is measured as a difference and does not depend on what
    // a new player starts with.
    const int coins = d.store().GetInt("COINS", 0);
    s.server.Set("CHECK_FISH_RECORD", c.answer);
    FishRecords::Instance()->CheckPlayerFishRecord(4, 0.9f);
    d.Settle();
    EXPECT_EQ(s.server.Count("CHECK_FISH_RECORD"), 1);
    EXPECT_EQ(d.store().GetInt("COINS", 0), coins);
    // Pending checks are what the later retry works from, so an answered check has to leave this
    // list or it would be sent again.
    EXPECT_EQ(FishRecords::Instance()->PendingChecks().size(), c.waits ? 1u : 0u);
    if (!c.waits) continue;
    // Tried again a little later; an answer of a record pays once and ends the wait.
    s.server.Set("CHECK_FISH_RECORD", {200, "REACH_RECORD\n"});
    // Names only species 0, so the 0.9 expected for species 4 below has to come from the check
    // itself and must survive this download.
    s.server.Set("GET_FISH_RECORDS", {200, "{\"FISH_0\":0}"});
    ASSERT_TRUE(d.RunUntil([&] { return s.server.Count("CHECK_FISH_RECORD") == 2; }));
    d.Settle();
    // A second round, so that a request set off by the first answer can finish too.
    d.Settle();
    EXPECT_TRUE(d.Logged("rekord pobity"));
    EXPECT_EQ(d.store().GetInt("COINS", 0), coins + 500);
    EXPECT_TRUE(FishRecords::Instance()->PendingChecks().empty());
    EXPECT_FLOAT_EQ(Record(d, 4), 0.9f);  // at least the new record until the download says
    EXPECT_GE(s.server.Count("GET_FISH_RECORDS"), 1);
    // Running on for a while gives a third check or a second prize the chance to appear. Neither
    // may.
    d.Step(200);
    EXPECT_EQ(s.server.Count("CHECK_FISH_RECORD"), 2);
    EXPECT_EQ(d.store().GetInt("COINS", 0), coins + 500);
  }
}

// Collects the rows in the order of the container's children, so the first is the top of the list.
// Rows already marked for destruction can still hang there until they are removed and are passed
// over, as are children that are no rows.
std::vector<RankingItem*> Rows(LeaderboardManager* lb, RankingType type) {
  std::vector<RankingItem*> out;
  for (Transform* child : lb->container(type)->transform.children())
    if (!child->gameObject()->IsDestroyPending())
      if (auto* row = child->gameObject()->GetComponent<RankingItem>()) out.push_back(row);
  return out;
}

TEST(RecordsBadRepliesTest, RankingEntriesThatDoNotReadAreLeftOutAndTheRestKeepTheirPlaces) {
  // A place is the entry's position in the reply, counted before bad entries are dropped: of three
  // entries with the second damaged, the rows show 1 and 3, not 1 and 2. The weekly entry with id
  // -1 and no name reads well and keeps its row.
  struct Case {
    const char* what;
    RankingType type;
    const char* reply;
    std::vector<int> places;  // of the rows shown
  } cases[] = {
      {"an entry short of fields", RankingType::WorldRanking, "1*Ann*5*;2*Ben;17*Bob*3*", {1, 3}},
      {"an id that is no number", RankingType::MostFishes, "x*Ann*5*;2*Ben*4*", {2}},
      {"a weight that is no number", RankingType::MostFishesWeight, "1*Ann*1.5*;2*Ben*heavy*;3*Cid*nan*;4*Dee*0.5*", {1, 4}},
      {"a species the game does not have", RankingType::FishWeeklyrecords, "-1*0**0*;1*99*Ann*1.5*;17*1*Bob*1.5*", {1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scripted s;
    Phone& d = *s.phone;
    // Set before the scene is loaded, so whichever request comes first gets this reply.
    s.server.Set(RankingInfo(c.type).query, {200, c.reply});
    ASSERT_TRUE(d.engine.LoadScene(kLeaderboardSceneName));
    d.Step(2);
    auto* lb = d.engine.FindObjectOfType<LeaderboardManager>();
    ASSERT_NE(lb, nullptr);
    lb->ShowRanking(static_cast<int>(c.type));
    d.Settle();
    std::vector<int> places;
    for (const RankingEntry& e : lb->Entries(c.type)) places.push_back(e.position);
    EXPECT_EQ(places, c.places);
    // The entries read and the rows built are checked apart, since a row could be missing or left
    // over although the entries are right.
    EXPECT_EQ(Rows(lb, c.type).size(), c.places.size());
    EXPECT_TRUE(lb->loadedFlag(c.type)) << "a list with rows that read is a list";
    EXPECT_FALSE(lb->ErrorConectingText->gameObject()->activeInHierarchy());
  }
}

// First the bad reply must leave no rows and an error text, then a good reply is put in place and
// the list must fill without the player doing anything, except after a refusal.
TEST(RecordsBadRepliesTest, RankingRepliesThatDoNotReadBuildNoRowsAndAreAskedAgain) {
  struct Case {
    const char* what;
    RankingType type;
    Answer answer;
    bool retried;
  } cases[] = {
      {"server failure", RankingType::WorldRanking, {500, "1*Ann*5*"}, true},
      {"an entry short of fields", RankingType::WorldRanking, {200, "2*Ben"}, true},
      {"an id that is no number", RankingType::MostFishes, {200, "x*Ann*5*"}, true},
      {"a count that is no number", RankingType::FishTotalRecords, {200, "1*Ann*many*"}, true},
      {"a weight that is no number", RankingType::MostFishesWeight, {200, "1*Ann*heavy*"}, true},
      {"a species the game does not have", RankingType::FishWeeklyrecords, {200, "1*99*Ann*1.5*"}, true},
      {"a refusal: not asked again this visit", RankingType::WorldRanking, {200, "ERROR"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scripted s;
    Phone& d = *s.phone;
    const char* query = RankingInfo(c.type).query;
    s.server.Set(query, c.answer);
    ASSERT_TRUE(d.engine.LoadScene(kLeaderboardSceneName));
    d.Step(2);
    auto* lb = d.engine.FindObjectOfType<LeaderboardManager>();
    ASSERT_NE(lb, nullptr);
    lb->ShowRanking(static_cast<int>(c.type));
    d.Settle();
    EXPECT_TRUE(Rows(lb, c.type).empty());
    EXPECT_TRUE(lb->ErrorConectingText->gameObject()->activeInHierarchy());
    // The download sign has to go even though nothing was loaded, or the screen would seem to wait
    // forever.
    EXPECT_FALSE(lb->downloadingImage->gameObject()->activeInHierarchy());
    EXPECT_EQ(s.server.Count(query), 1);
    // Weekly entries carry a species before the name, so they need a reply of their own. In the
    // other one the player's entry has an empty fourth field and then 250, the place shown instead
    // of its position 2.
    s.server.Set(query, {200, c.type == RankingType::FishWeeklyrecords ? "-1*0**0*;17*1*Bob*1.5*" : "1*Ann*5*;17*Bob*3**250"});
    if (!c.retried) {
      // A good reply is ready by now, so if the list were asked for again the count would rise to
      // 2.
      d.Step(400);
      EXPECT_EQ(s.server.Count(query), 1);
      continue;
    }
    ASSERT_TRUE(d.RunUntil([&] { return s.server.Count(query) == 2; }));
    d.Settle();
    std::vector<RankingItem*> rows = Rows(lb, c.type);
    // Stops the test here on a wrong count, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(lb->ErrorConectingText->gameObject()->activeInHierarchy());
    if (c.type != RankingType::FishWeeklyrecords) {
      // An entry from outside the hundred shows the place the server gives it.
      EXPECT_EQ(rows[1]->numberPositionText->text, "250");
      EXPECT_EQ(lb->ownLine->numberPositionText->text, "250");
    }
    // Both replies hold the player's id 17 in the second entry, so only that row may have the
    // player's colour.
    EXPECT_EQ(rows[1]->background->color, lb->isPlayerColor);
    EXPECT_NE(rows[0]->background->color, lb->isPlayerColor);
  }
}

// An empty body with status 200 means nobody is listed yet. It counts as loaded, while a reply
// whose entries all fail to read counts as a failure.
TEST(RecordsBadRepliesTest, AnEmptyListIsShownAsEmptyNotAsAFailure) {
  Scripted s;
  Phone& d = *s.phone;
  s.server.Set("GET_TOTAL_RECORDS_RANKING", {200, ""});
  ASSERT_TRUE(d.engine.LoadScene(kLeaderboardSceneName));
  d.Step(2);
  auto* lb = d.engine.FindObjectOfType<LeaderboardManager>();
  lb->ShowRanking(static_cast<int>(RankingType::FishTotalRecords));
  d.Settle();
  EXPECT_TRUE(lb->loadedFlag(RankingType::FishTotalRecords));
  EXPECT_TRUE(Rows(lb, RankingType::FishTotalRecords).empty());
  EXPECT_FALSE(lb->ErrorConectingText->gameObject()->activeInHierarchy());
  EXPECT_TRUE(lb->ownLineEmptyText->gameObject()->activeInHierarchy());
  EXPECT_EQ(lb->ownLineEmptyText->text, LanguageManager::GetText("RANKING_NOT_LISTED"));
}

}  // namespace
