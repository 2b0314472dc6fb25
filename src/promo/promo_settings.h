// Where the promotion server is and how this app introduces itself to it. These are the
// operator's settings, never built into the game: they come from "promo.json" in the data
// folder, e.g. {"server": "https://promo.example.net", "package_name": "...", "SHA1":
// "AB:CD:...", "api_key": "..."}. Without a server address the promotion stays idle.
#pragma once

#include <string>

class Files;

struct PromoSettings {
  std::string server;        // http(s) address without a trailing slash; "" = idle
  std::string package_name;  // the app's store package name
  std::string SHA1;          // the signing certificate's fingerprint, "AB:CD:..." (59 characters)
  std::string api_key;
  bool enabled() const { return !server.empty(); }

  static constexpr const char* kFileName = "promo.json";
  // Reads the settings file of the data folder. A missing file gives idle settings; a
  // damaged one too, with the reason in error (never the key itself).
  static PromoSettings Load(const Files& files, std::string* error = nullptr);
  // Reads settings from JSON text (the file's content).
  static PromoSettings FromJson(const std::string& text, std::string* error = nullptr);
};
