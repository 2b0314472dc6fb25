#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace gameserver {

bool RateLimiter::allow(int64_t key, int64_t nowMs, int& retryAfterSeconds) {
  double perMs = limit_.perMinute / 60000.0;
  std::lock_guard<std::mutex> lock(mutex_);
  if (buckets_.size() > 100000) {
    // Forget buckets that have refilled: they hold no information.
    for (auto it = buckets_.begin(); it != buckets_.end();) {
      double tokens = it->second.tokens + (nowMs - it->second.updatedMs) * perMs;
      it = tokens >= limit_.burst ? buckets_.erase(it) : std::next(it);
    }
  }
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{limit_.burst, nowMs});
  Bucket& b = it->second;
  if (!fresh && nowMs > b.updatedMs) {
    b.tokens = std::min(limit_.burst, b.tokens + (nowMs - b.updatedMs) * perMs);
    b.updatedMs = nowMs;
  }
  if (b.tokens >= 1.0) {
    b.tokens -= 1.0;
    return true;
  }
  double waitMs = perMs > 0 ? (1.0 - b.tokens) / perMs : 3600000.0;
  retryAfterSeconds = std::max(1, static_cast<int>(std::ceil(waitMs / 1000.0)));
  return false;
}

}  // namespace gameserver
