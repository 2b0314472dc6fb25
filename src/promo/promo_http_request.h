// The promotion's requests: a GET with the app's identity in headers, its JSON answer parsed
// and handed to a callback. The call returns at once; the answer comes in a later frame
// (the game never stalls on the promotion server). The API key travels only in the address
// and is never logged.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

class Behaviour;

enum class Platform { ANDROID = 0, IOS = 1 };
const char* PlatformName(Platform p);

// The request parameters: a JSON object with "package_name", "SHA1", "api_key",
// "popupPromoAmount" and "listPromoAmount".
struct BusinessMessage {
  static nlohmann::json InputValue(const std::string& package_name, const std::string& SHA1, const std::string& api_key,
                                   int popupPromoAmount, int listPromoAmount);
};

namespace promo {
class HttpRequest {
 public:
  static constexpr float kTimeoutSeconds = 12.0f;
  static constexpr size_t kMaxAnswerBytes = 1 << 20;  // a promo list is a few kilobytes
  // Gets the answer's JSON and its text as it came.
  using Callback = std::function<void(const nlohmann::json& answer, const std::string& text)>;

  // One GET of uri; with parameters the API key is appended to uri and the app's identity goes
  // in headers. A failed request or an answer that is not JSON is logged and calls nothing.
  static void GetAPIData(Behaviour* owner, const std::string& uri, const std::optional<nlohmann::json>& json,
                         Callback callback, Platform platform = Platform::ANDROID);
  // The headers sent for the parameters (X-Platform, X-Package, X-Cert, X-Popup-Amount,
  // X-List-Amount).
  static std::vector<std::pair<std::string, std::string>> Headers(const std::optional<nlohmann::json>& json,
                                                                  Platform platform);
};
}  // namespace promo
