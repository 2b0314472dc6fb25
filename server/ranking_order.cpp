/*
 * Keeps a ranked list of ids and values as a row of sorted blocks, so that a change shifts the
 * entries of a block or two instead of the whole list. Beside it, values_ holds the current value
 * of each id, and the old value found there leads to the entry in the blocks. Both must therefore
 * change together under the exclusive lock, while reads share the lock. The methods whose names
 * end in Locked, and blockFor, take no lock and count on the caller holding it.
 */
#include "server/ranking_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace gameserver {

namespace {

// NaN equals nothing, itself included, so absence is tested with isnan; set and place refuse NaN
// as a value.
constexpr double kAbsent = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// Sorting comes before the lock, so readers wait only for the copying. An id should occur once: of
// two entries values_ would keep only the later.
void RankingOrder::assign(std::vector<Entry> entries) {
  std::sort(entries.begin(), entries.end(), before);
  std::unique_lock<std::shared_mutex> lock(mutex_);
  blocks_.clear();
  values_.clear();
  size_ = entries.size();
  for (size_t i = 0; i < entries.size(); i += kBlock) {
    blocks_.emplace_back(entries.begin() + static_cast<std::ptrdiff_t>(i),
                         entries.begin() + static_cast<std::ptrdiff_t>(std::min(entries.size(), i + kBlock)));
  }
  for (const Entry& e : entries) {
    if (e.id < 0) continue;
    if (static_cast<size_t>(e.id) >= values_.size()) values_.resize(static_cast<size_t>(e.id) + 1, kAbsent);
    values_[static_cast<size_t>(e.id)] = e.value;
  }
}

// Needs at least one block. If blocks end at ranks 10, 20 and 30, an entry that belongs at 15 gets
// the second and one past 30 the third.
size_t RankingOrder::blockFor(const Entry& e) const {
  // The first block whose last entry is not ahead of e; past the end, the last block.
  // Only a lone block may be empty.
  if (blocks_.size() == 1) return 0;
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (before(blocks_[mid].back(), e)) lo = mid + 1;
    else hi = mid;
  }
  return lo < blocks_.size() ? lo : blocks_.size() - 1;
}

// Adds the sizes of the blocks before and the position within the block. Entry e need not be on
// the list itself.
int64_t RankingOrder::aheadLocked(const Entry& e) const {
  if (blocks_.empty()) return 0;
  size_t b = blockFor(e);
  int64_t n = 0;
  for (size_t i = 0; i < b; ++i) n += static_cast<int64_t>(blocks_[i].size());
  const auto& block = blocks_[b];
  return n + (std::lower_bound(block.begin(), block.end(), e, before) - block.begin());
}

void RankingOrder::insertLocked(const Entry& e) {
  if (blocks_.empty()) blocks_.emplace_back();
  size_t b = blockFor(e);
  auto& block = blocks_[b];
  block.insert(std::lower_bound(block.begin(), block.end(), e, before), e);
  ++size_;
  // A block of 2 * kBlock + 1 entries keeps the first kBlock; the other kBlock + 1 become a new
  // block right behind it.
  if (block.size() > 2 * kBlock) {
    std::vector<Entry> upper(block.begin() + kBlock, block.end());
    block.resize(kBlock);
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1, std::move(upper));
  }
}

// e must carry the value the id is stored with, not its new one, or the search looks in the wrong
// place.
void RankingOrder::eraseLocked(const Entry& e) {
  size_t b = blockFor(e);
  auto& block = blocks_[b];
  auto it = std::lower_bound(block.begin(), block.end(), e, before);
  if (it == block.end() || it->id != e.id) return;  // not reached: values_ mirrors the blocks
  block.erase(it);
  --size_;
  // The last block stays even when empty, the one case blockFor allows for.
  if (block.empty() && blocks_.size() > 1) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
  } else if (block.size() < kBlock / 4 && b + 1 < blocks_.size() &&
             block.size() + blocks_[b + 1].size() <= 2 * kBlock) {
    // Small neighbours merge, so the count of blocks stays near size / kBlock.
    block.insert(block.end(), blocks_[b + 1].begin(), blocks_[b + 1].end());
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b) + 1);
  }
}

bool RankingOrder::set(int64_t id, double value) {
  if (id < 0 || std::isnan(value)) return false;
  std::unique_lock<std::shared_mutex> lock(mutex_);
  size_t slot = static_cast<size_t>(id);
  if (slot >= values_.size()) values_.resize(slot + 1, kAbsent);
  double old = values_[slot];
  if (old == value) return false;
  // The old entry goes while values_ still tells where it lies.
  if (!std::isnan(old)) eraseLocked({old, id});
  insertLocked({value, id});
  values_[slot] = value;
  return true;
}

// For an entry on the list: whether fewer than n are ahead of it. The n-th entry lies
// in the first block or the few after it.
bool RankingOrder::amongFirstLocked(const Entry& listed, size_t n) const {
  if (n == 0) return false;
  if (size_ <= n) return true;
  // With blocks of 3 and 4 entries and n = 5, index 4 becomes 1 in the second block; the listed
  // entry counts unless the one found there is ahead of it.
  size_t index = n - 1;
  for (const auto& block : blocks_) {
    if (index < block.size()) return !before(block[index], listed);
    index -= block.size();
  }
  return true;
}

// Without a value the id is taken off the list. nearTop tells whether the entry stood among the
// first n before the change or does after it, so a caller knows if those n may have changed.
bool RankingOrder::place(int64_t id, std::optional<double> value, size_t n, bool& nearTop) {
  nearTop = false;
  if (id < 0 || (value && std::isnan(*value))) return false;
  std::unique_lock<std::shared_mutex> lock(mutex_);
  size_t slot = static_cast<size_t>(id);
  double old = slot < values_.size() ? values_[slot] : kAbsent;
  if (value ? old == *value : std::isnan(old)) return false;
  if (!std::isnan(old)) {
    // Asked before the erase, as amongFirstLocked expects an entry that is still on the list.
    nearTop = amongFirstLocked({old, id}, n);
    eraseLocked({old, id});
  }
  if (value) {
    if (slot >= values_.size()) values_.resize(slot + 1, kAbsent);
    insertLocked({*value, id});
    nearTop = nearTop || amongFirstLocked({*value, id}, n);
  }
  // The slot exists here: a given value has resized the vector, and a removal got this far only
  // because an old value was found.
  values_[slot] = value ? *value : kAbsent;
  return true;
}

bool RankingOrder::erase(int64_t id) {
  std::unique_lock<std::shared_mutex> lock(mutex_);
  size_t slot = static_cast<size_t>(id);
  if (id < 0 || slot >= values_.size() || std::isnan(values_[slot])) return false;
  eraseLocked({values_[slot], id});
  values_[slot] = kAbsent;
  return true;
}

std::optional<double> RankingOrder::valueOf(int64_t id) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  size_t slot = static_cast<size_t>(id);
  if (id < 0 || slot >= values_.size() || std::isnan(values_[slot])) return std::nullopt;
  return values_[slot];
}

// Counts the others ahead of id if it had this value. Its own stored entry must not count: with
// five entries ahead, one of them its own, the answer is 4.
int64_t RankingOrder::ahead(int64_t id, double value) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  const Entry me{value, id};
  int64_t n = aheadLocked(me);
  size_t slot = static_cast<size_t>(id);
  if (id >= 0 && slot < values_.size() && !std::isnan(values_[slot]) && before({values_[slot], id}, me)) --n;
  return n;
}

// Returns copies, so the result stays usable after the lock is gone; a shorter list gives fewer
// than n.
std::vector<RankingOrder::Entry> RankingOrder::top(size_t n) const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  std::vector<Entry> out;
  out.reserve(std::min(n, size_));
  for (const auto& block : blocks_) {
    for (const Entry& e : block) {
      if (out.size() >= n) return out;
      out.push_back(e);
    }
  }
  return out;
}

size_t RankingOrder::size() const {
  std::shared_lock<std::shared_mutex> lock(mutex_);
  return size_;
}

}  // namespace gameserver
