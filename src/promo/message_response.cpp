/*
 * Turns one JSON answer into a read-only record that three consumers share, each taking it from
 * its own queue. The text overload ends in the JSON one, so both ways in pass the same checks.
 */
#include "promo/message_response.h"

#include <memory>

#include "platform/log.h"
#include "promo/banner_panel.h"
#include "promo/cross_link_popup.h"
#include "promo/cross_promo_control.h"

bool MessageResponse::Receiver(const nlohmann::json& data) {
  std::shared_ptr<const BINMoreAppsResponse> answer;
  try {
    // Parsing finishes before the first Enqueue, so a rejected answer reaches none of the queues.
    answer = std::make_shared<const BINMoreAppsResponse>(BINMoreAppsResponse::Parse(data));
  } catch (const std::exception& e) {
    Debug::LogWarning(std::string("not a promo list: ") + e.what());
    return false;
  }
  CrossPromoControl::queue.Enqueue(answer);
  BannerPanel::queue.Enqueue(answer);
  CrossLinkPopup::queue.Enqueue(answer);
  return true;
}

bool MessageResponse::Receiver(const std::string& text) {
  // With exceptions switched off, malformed text yields a discarded value rather than a throw.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    Debug::LogWarning("not a promo list: the text is not JSON");
    return false;
  }
  return Receiver(j);
}

void MessageResponse::ClearQueues() {
  CrossPromoControl::queue.Clear();
  BannerPanel::queue.Clear();
  CrossLinkPopup::queue.Clear();
}
