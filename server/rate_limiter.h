#pragma once
// Per-key token buckets: a burst is allowed, then a steady rate. A bucket is forgotten
// once it has filled up again (it then holds nothing a fresh one would not), by a time
// wheel, so each request costs the same however many keys are held. Thread-safe.

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "server/server_config.h"

namespace gameserver {

class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit);
  // True when the request may go ahead; otherwise retryAfterSeconds says when to come back.
  bool allow(int64_t key, int64_t nowMs, int& retryAfterSeconds);
  // Buckets held now.
  size_t size() const;

 private:
  struct Bucket {
    double tokens = 0;
    int64_t updatedMs = 0;
    int64_t key = 0;
    int64_t fullTick = 0;  // the wheel's tick by which the bucket is full again
    Bucket* prev = nullptr;
    Bucket* next = nullptr;
  };
  static constexpr int kSlots = 256;

  void advance(int64_t nowMs);
  void unlink(Bucket& b);
  void place(Bucket& b);

  RateLimit limit_;
  double perMs_;
  int64_t tickMs_;  // one slot of the wheel; the wheel spans the longest refill
  mutable std::mutex mutex_;
  std::unordered_map<int64_t, Bucket> buckets_;
  std::vector<Bucket*> slots_;  // heads of the slots' lists
  int64_t doneTick_ = -1;       // every slot up to this tick has been cleared
};

}  // namespace gameserver
