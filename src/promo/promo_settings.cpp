/*
 * Builds the promotion settings from a JSON file. Load finds and reads the file, FromJson
 * interprets it; error is written only when a problem is reported, so callers should pass in an
 * empty string.
 */
#include "promo/promo_settings.h"

#include <nlohmann/json.hpp>

#include "platform/device.h"
#include "platform/files.h"

PromoSettings PromoSettings::FromJson(const std::string& text, std::string* error) {
  PromoSettings s;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "the promotion settings are not a JSON object";
    return s;
  }
  auto text_of = [&](const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  std::string server = text_of("server");
  while (!server.empty() && server.back() == '/') server.pop_back();
  // An absent address is a valid idle setup and raises no error. An unsuitable one is cleared, yet
  // the other fields are still read.
  if (!server.empty() && !Device::IsWebAddress(server)) {
    if (error) *error = "the promotion server must be an http or https address";
    server.clear();
  }
  s.server = server;
  s.package_name = text_of("package_name");
  s.SHA1 = text_of("SHA1");
  s.api_key = text_of("api_key");
  return s;
}

PromoSettings PromoSettings::Load(const Files& files, std::string* error) {
  if (files.dataPath().empty()) return {};
  std::string path = files.dataPath() + "/" + kFileName;
  std::string text;
  // A file that exists but cannot be read counts as missing: idle settings, error untouched.
  if (!files.Exists(path) || !files.ReadAllText(path, text)) return {};
  return FromJson(text, error);
}
