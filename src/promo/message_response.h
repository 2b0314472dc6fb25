// Hands a promo list to the module: parsed once, the same record put on the three queues.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct MessageResponse {
  // False (logged, nothing queued) when data is no promo list.
  static bool Receiver(const nlohmann::json& data);
  static bool Receiver(const std::string& text);
  // Empties the three queues (a new run).
  static void ClearQueues();
};
