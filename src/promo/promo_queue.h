// A class-wide queue of parsed promo lists: each answer is put on the queue of every
// consumer (the controller, the banner, the app list) and taken by the first of them to run.
#pragma once

#include <deque>

#include "promo/cross_promo_types.h"

class PromoQueue {
 public:
  void Enqueue(PromoAnswer a) { items_.push_back(std::move(a)); }
  // The oldest entry, or none when the queue is empty.
  PromoAnswer Dequeue() {
    if (items_.empty()) return nullptr;
    PromoAnswer a = std::move(items_.front());
    items_.pop_front();
    return a;
  }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  void Clear() { items_.clear(); }

 private:
  std::deque<PromoAnswer> items_;
};
