#pragma once
// The players of one ranking list in order (highest value first, ties to the lower id),
// held in memory in sorted blocks of one to two hundred: moving a player, his place and the
// best of the list cost about the number of blocks, never the number of players.
// Safe to use from several threads.

#include <cstdint>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace gameserver {

class RankingOrder {
 public:
  struct Entry {
    double value;
    int64_t id;
  };
  // Best first; ties go to the lower id.
  static bool before(const Entry& a, const Entry& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; }

  // Replaces everything; entries in any order, one per id.
  void assign(std::vector<Entry> entries);
  // Lists the player at value, moving him if listed; false when nothing changed.
  bool set(int64_t id, double value);
  // Takes the player off the list; false when he was not on it.
  bool erase(int64_t id);
  // Lists the player at value (or, without one, takes him off) in one step: false when
  // nothing changed. nearTop tells whether he was, or now is, among the first n, which
  // is found without counting the players ahead.
  bool place(int64_t id, std::optional<double> value, size_t n, bool& nearTop);
  std::optional<double> valueOf(int64_t id) const;
  // Players ahead of a player with this value; his own entry is not counted.
  int64_t ahead(int64_t id, double value) const;
  // The first n, best first.
  std::vector<Entry> top(size_t n) const;
  size_t size() const;

 private:
  // Blocks hold kBlock to 2 * kBlock entries: small enough that a move shifts little
  // within its block, few enough that counting the players ahead stays cheap.
  static constexpr size_t kBlock = 128;
  size_t blockFor(const Entry& e) const;  // the block that holds or would hold e
  int64_t aheadLocked(const Entry& e) const;
  void insertLocked(const Entry& e);
  void eraseLocked(const Entry& e);
  bool amongFirstLocked(const Entry& listed, size_t n) const;

  mutable std::shared_mutex mutex_;
  std::vector<std::vector<Entry>> blocks_;
  std::vector<double> values_;  // by id; NaN: not listed (ids are dense from 1)
  size_t size_ = 0;
};

}  // namespace gameserver
