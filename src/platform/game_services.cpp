/*
 * Keeps the last and the best score of each board in two maps and copies the best into the
 * preference store when there is one. A report takes the previous best from BestScore, which falls
 * back to the store, so a record from an earlier run is not replaced by a lower score.
 */
#include "platform/game_services.h"

#include <algorithm>
#include <limits>

#include "platform/prefs.h"

void LocalGameServices::Authenticate(std::function<void(bool)> done) {
  signedIn_ = signInAvailable_;
  if (done) done(signedIn_);
}

void LocalGameServices::ReportScore(const std::string& id, int64_t score, std::function<void(bool)> done) {
  ++reports_;
  last_[id] = score;
  int64_t best = std::max(BestScore(id), score);
  best_[id] = best;
  if (store_) {
    // The store holds 32-bit values; a board's score saturates rather than wraps.
    int64_t clamped = std::clamp<int64_t>(best, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    store_->SetInt(StoreKey(id), static_cast<int32_t>(clamped));
  }
  if (done) done(true);
}

int64_t LocalGameServices::BestScore(const std::string& id) const {
  // The map goes first because it holds the full 64-bit best, while the stored value may be
  // saturated.
  auto it = best_.find(id);
  if (it != best_.end()) return it->second;
  if (store_ && store_->HasKey(StoreKey(id))) return store_->GetInt(StoreKey(id), -1);
  return -1;
}

int64_t LocalGameServices::LastScore(const std::string& id) const {
  auto it = last_.find(id);
  return it == last_.end() ? -1 : it->second;
}
