#pragma once
// Per-key token buckets: a burst is allowed, then a steady rate. Thread-safe.

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/server_config.h"

namespace gameserver {

class RateLimiter {
 public:
  explicit RateLimiter(RateLimit limit) : limit_(limit) {}
  // True when the request may go ahead; otherwise retryAfterSeconds says when to come back.
  bool allow(int64_t key, int64_t nowMs, int& retryAfterSeconds);

 private:
  struct Bucket {
    double tokens;
    int64_t updatedMs;
  };
  RateLimit limit_;
  std::mutex mutex_;
  std::unordered_map<int64_t, Bucket> buckets_;
};

}  // namespace gameserver
