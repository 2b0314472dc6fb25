// Browser touches carry identifiers of their own (any number, reused freely); the
// interface wants small pointer ids. Each new touch takes the smallest free id from 0, so
// one finger acts exactly like the mouse and a second finger held beside it gets 1.
// Header-only so desktop tests can check it.
#pragma once

#include <vector>

class WebTouchMap {
 public:
  // The pointer id of a new touch (an identifier already held keeps its id).
  int Press(long identifier) {
    if (int id = Find(identifier); id >= 0) return id;
    int id = 0;
    while (Taken(id)) ++id;
    held_.push_back({identifier, id});
    return id;
  }
  // The pointer id of a held touch, or -1.
  int Find(long identifier) const {
    for (const Entry& e : held_)
      if (e.identifier == identifier) return e.pointer;
    return -1;
  }
  // Frees the touch's id; returns it, or -1 when the touch was not held.
  int Release(long identifier) {
    for (size_t i = 0; i < held_.size(); ++i) {
      if (held_[i].identifier != identifier) continue;
      int id = held_[i].pointer;
      held_.erase(held_.begin() + static_cast<long>(i));
      return id;
    }
    return -1;
  }
  int heldCount() const { return static_cast<int>(held_.size()); }

 private:
  struct Entry {
    long identifier;
    int pointer;
  };
  bool Taken(int id) const {
    for (const Entry& e : held_)
      if (e.pointer == id) return true;
    return false;
  }
  std::vector<Entry> held_;
};
