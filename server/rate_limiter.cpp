#include "server/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace gameserver {

RateLimiter::RateLimiter(RateLimit limit)
    : limit_(limit), perMs_(limit.perMinute / 60000.0), slots_(kSlots, nullptr) {
  // Slots of at least a second; wide enough that the longest refill fits in one turn.
  double refillMs = perMs_ > 0 ? limit_.burst / perMs_ : 3600000.0;
  tickMs_ = std::max<int64_t>(1000, static_cast<int64_t>(std::ceil(refillMs / (kSlots - 2))));
}

size_t RateLimiter::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return buckets_.size();
}

void RateLimiter::unlink(Bucket& b) {
  if (b.prev) b.prev->next = b.next;
  else slots_[b.fullTick % kSlots] = b.next;
  if (b.next) b.next->prev = b.prev;
  b.prev = b.next = nullptr;
}

void RateLimiter::place(Bucket& b) {
  double fullMs = perMs_ > 0 ? b.updatedMs + (limit_.burst - b.tokens) / perMs_ : b.updatedMs + 3600000.0;
  b.fullTick = static_cast<int64_t>(std::ceil(fullMs / tickMs_));
  Bucket*& head = slots_[b.fullTick % kSlots];
  b.prev = nullptr;
  b.next = head;
  if (head) head->prev = &b;
  head = &b;
}

// Clears the slots of the ticks passed since the last call: at most one turn of the
// wheel, and every bucket met there is erased, so the work is paid for by the buckets
// once made.
void RateLimiter::advance(int64_t nowMs) {
  int64_t nowTick = nowMs / tickMs_;
  if (doneTick_ < 0) doneTick_ = nowTick;
  if (nowTick <= doneTick_) return;
  for (int64_t t = std::max(doneTick_ + 1, nowTick - kSlots + 1); t <= nowTick; ++t) {
    Bucket* b = slots_[t % kSlots];
    while (b) {
      Bucket* next = b->next;
      if (b->fullTick <= nowTick) {
        unlink(*b);
        buckets_.erase(b->key);
      }
      b = next;
    }
  }
  doneTick_ = nowTick;
}

bool RateLimiter::allow(int64_t key, int64_t nowMs, int& retryAfterSeconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  advance(nowMs);
  auto [it, fresh] = buckets_.try_emplace(key);
  Bucket& b = it->second;
  if (fresh) {
    b.key = key;
    b.tokens = limit_.burst;
    b.updatedMs = nowMs;
  } else {
    unlink(b);
    if (nowMs > b.updatedMs) {
      b.tokens = std::min(limit_.burst, b.tokens + (nowMs - b.updatedMs) * perMs_);
      b.updatedMs = nowMs;
    }
  }
  bool allowed = b.tokens >= 1.0;
  if (allowed) {
    b.tokens -= 1.0;
  } else {
    double waitMs = perMs_ > 0 ? (1.0 - b.tokens) / perMs_ : 3600000.0;
    retryAfterSeconds = std::max(1, static_cast<int>(std::ceil(waitMs / 1000.0)));
  }
  place(b);
  return allowed;
}

}  // namespace gameserver
