/*
 * Sends the promotion's GET requests and passes usable answers on. GetAPIData builds the address
 * and headers from one parameter object, starts the request and returns; the lambda given to the
 * HTTP system later checks status, size and JSON in that order, and only an answer that passes all
 * three reaches the callback.
 */
#include "promo/promo_http_request.h"

#include <cctype>

#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"

const char* PlatformName(Platform p) { return p == Platform::IOS ? "IOS" : "ANDROID"; }

// Headers and GetAPIData look these values up by the same key spellings, so a key renamed here
// must be renamed there too.
nlohmann::json BusinessMessage::InputValue(const std::string& package_name, const std::string& SHA1,
                                           const std::string& api_key, int popupPromoAmount, int listPromoAmount) {
  return nlohmann::json{{"package_name", package_name},
                        {"SHA1", SHA1},
                        {"api_key", api_key},
                        {"popupPromoAmount", popupPromoAmount},
                        {"listPromoAmount", listPromoAmount}};
}

namespace {

// A missing key or a value of another type gives an empty string; find is used because it neither
// throws nor inserts for an absent key.
std::string TextOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only whole numbers count: 50 becomes "50", while 50.5, the string "50" or a missing key becomes
// "0".
std::string NumberOf(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? std::to_string(it->get<long long>()) : std::string("0");
}
// "AB:CD:..." as the server wants it: the hexadecimal digits alone, lower case.
std::string CertHeader(const std::string& fingerprint) {
  // For example, "AB:CD" becomes "abcd".
  std::string out;
  for (char c : fingerprint)
    if (c != ':') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

namespace promo {

std::vector<std::pair<std::string, std::string>> HttpRequest::Headers(const std::optional<nlohmann::json>& json,
                                                                       Platform platform) {
  // The platform header is sent even without parameters; the others need a JSON object.
  std::vector<std::pair<std::string, std::string>> h = {{"X-Platform", PlatformName(platform)}};
  if (json && json->is_object()) {
    h.push_back({"X-Package", TextOf(*json, "package_name")});
    h.push_back({"X-Cert", CertHeader(TextOf(*json, "SHA1"))});
    h.push_back({"X-Popup-Amount", NumberOf(*json, "popupPromoAmount")});
    h.push_back({"X-List-Amount", NumberOf(*json, "listPromoAmount")});
  }
  return h;
}

void HttpRequest::GetAPIData(Behaviour* owner, const std::string& uri, const std::optional<nlohmann::json>& json,
                             Callback callback, Platform platform) {
  std::string url = uri;
  // The key goes at the very end of the address, so uri must already finish where the value
  // belongs. Escaping keeps reserved characters in the key from changing the address.
  if (json && json->is_object()) url += HttpForm::Escape(TextOf(*json, "api_key"));
  std::vector<HttpHeader> headers;
  for (auto& [name, value] : Headers(json, platform)) headers.push_back({name, value});
  // Without an owner the request runs on the current engine, so one must exist then.
  Engine& engine = owner ? owner->engine() : Engine::Current();
  engine.System<HttpSystem>().Get(
      owner, url,
      [callback](const HttpResponse& r) {
        if (!r.ok()) {
          std::string why = !r.error.empty() ? r.error : "HTTP " + std::to_string(r.status);
          Debug::Log("==== err ====" + why);
          return;
        }
        // The size is checked before the body is logged or parsed, so an oversized answer costs
        // neither.
        if (r.body.size() > kMaxAnswerBytes) {
          Debug::Log("==== err ====the answer is too large");
          return;
        }
        Debug::Log("-- received GET --" + r.body);
        nlohmann::json answer = nlohmann::json::parse(r.body, nullptr, false);
        if (answer.is_discarded()) {
          Debug::LogWarning("the promotion server's answer is not JSON");
          return;
        }
        // An exception from the callback, such as a JSON type error, ends here as a warning
        // instead of passing into the HTTP system.
        try {
          if (callback) callback(answer, r.body);
        } catch (const std::exception& e) {
          Debug::LogWarning(std::string("the promotion server's answer could not be used: ") + e.what());
        }
      },
      kTimeoutSeconds, headers);
}

}  // namespace promo
