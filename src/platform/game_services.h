// The platform's game service: sign-in of the local user, score reports to leaderboards
// and the leaderboard screen. LocalGameServices does the job on the device itself: the
// local user is always signed in and each board keeps the best score reported to it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class PrefStore;

class GameServices {
 public:
  virtual ~GameServices() = default;
  // Starts signing in the local user; done(success) is called once, maybe at once.
  virtual void Authenticate(std::function<void(bool)> done) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Reports a score to a board; done(success), when given, is called once.
  virtual void ReportScore(const std::string& leaderboardId, int64_t score,
                           std::function<void(bool)> done = nullptr) = 0;
  // Shows the leaderboard screen (all boards).
  virtual void ShowLeaderboardUI() = 0;
};

class LocalGameServices : public GameServices {
 public:
  // Scores are kept in store (keys "LEADERBOARD_" + board id) when one is given, so they
  // outlive the run; without a store they live in memory only.
  explicit LocalGameServices(PrefStore* store = nullptr) : store_(store) {}

  void Authenticate(std::function<void(bool)> done) override;
  bool IsAuthenticated() const override { return signedIn_; }
  void ReportScore(const std::string& leaderboardId, int64_t score,
                   std::function<void(bool)> done = nullptr) override;
  void ShowLeaderboardUI() override { ++leaderboardShown_; }

  // The best score a board has seen, -1 when nothing was reported.
  int64_t BestScore(const std::string& leaderboardId) const;
  // The last score reported to a board, -1 when nothing was reported.
  int64_t LastScore(const std::string& leaderboardId) const;
  int reportCount() const { return reports_; }
  int leaderboardShownCount() const { return leaderboardShown_; }
  // Makes the next sign-ins fail (a device without an account).
  void SetSignInAvailable(bool on) { signInAvailable_ = on; }

  static std::string StoreKey(const std::string& leaderboardId) { return "LEADERBOARD_" + leaderboardId; }

 private:
  PrefStore* store_;
  bool signedIn_ = false;
  bool signInAvailable_ = true;
  std::map<std::string, int64_t> best_, last_;
  int reports_ = 0;
  int leaderboardShown_ = 0;
};
