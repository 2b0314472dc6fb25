// The cross-promotion module's vocabulary: request addresses, the JSON keys of the server's
// answers, the records parsed from them, and the state the controller shares with the panels.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The two requests. Only the release server is ever asked.
struct API {
  static constexpr bool isRelease = true;
  // base has no trailing slash.
  static std::string LoadConfig(const std::string& base);
  // The API key is appended when the request is sent.
  static std::string LoadPromoList(const std::string& base);
};

// The keys of the server's JSON.
struct MessageKey {
  static constexpr const char* code = "code";
  static constexpr const char* message = "msg";
  static constexpr const char* status = "status";
  static constexpr const char* refreshImmediatly = "refreshImmediatly";
  static constexpr const char* timeToRefresh = "timeToRefresh";
  static constexpr const char* lastTimeCall = "lastTimeCall";
  static constexpr const char* data = "data";
  static constexpr const char* popup = "popup";
  static constexpr const char* feature = "feature";
  static constexpr const char* list = "list";
  static constexpr const char* config = "config";
  static constexpr const char* start_promo = "start_promo";
  static constexpr const char* time_delay = "time_delay";
  static constexpr const char* show_times = "show_times";
  static constexpr const char* id = "id";
  static constexpr const char* name = "name";
  static constexpr const char* img = "img";
  static constexpr const char* imgFeature = "feature_image";
  static constexpr const char* pkg = "pkg";
  static constexpr const char* des = "des";
  static constexpr const char* url = "url";
  static constexpr const char* category = "category";
  static constexpr const char* priority = "priority";
  static constexpr const char* package_name = "package_name";
  static constexpr const char* SHA1 = "SHA1";
  static constexpr const char* api_key = "api_key";
  static constexpr const char* popupPromoAmount = "popupPromoAmount";
  static constexpr const char* listPromoAmount = "listPromoAmount";
};

// Records read from answers. A field is read only when its key is there with a value of the
// right kind; otherwise it keeps its default.
struct BINGeneric {
  int code = 0;
  std::string message;
};

// The refresh policy.
struct LoadConfig : BINGeneric {
  int refreshImmediatly = 0;
  int timeToRefresh = 0;     // minutes
  std::string lastTimeCall;  // only in the saved copy
  static LoadConfig Parse(const nlohmann::json& j);
};

// When and how often the promotion shows.
struct BINConfig {
  std::optional<std::string> expiryDate;  // "start_promo"
  int timeDelay = 0;                      // seconds
  int showTimes = 0;
  static BINConfig Parse(const nlohmann::json& j);
};

// One promoted app.
struct BINAppPromo {
  int id = 0;
  std::string name, img, imgFeature, pkg, des, url;
  bool priority = false;
  std::optional<std::string> category;    // none: the entry has no "category" key
  std::optional<std::string> expiryDate;  // "start_promo"; none: shown from the start
  static BINAppPromo Parse(const nlohmann::json& j);
};
using AppList = std::vector<BINAppPromo>;

// The promo list.
struct BINMoreAppsResponse : BINGeneric {
  std::optional<BINConfig> config;
  std::optional<AppList> popup, feature, listpromo;
  int status = 0;  // 404: nothing to promote for this app
  std::string msg;
  // Throws std::invalid_argument for JSON that is not an object.
  static BINMoreAppsResponse Parse(const nlohmann::json& j);
};
using PromoAnswer = std::shared_ptr<const BINMoreAppsResponse>;

// Class-wide settings and state shared by the controller and the panels for one run.
struct Constant {
  static inline int popupPromoAmount = 50;
  static inline int listPromoAmount = 50;
  static constexpr const char* kDefaultTimeToFire = "07/30/2021 07:40:00";
  static inline std::string TIME_TO_FIRE = kDefaultTimeToFire;
  static inline bool isVertical = true;
};

struct Save {
  static inline bool isPass = false;
  static inline int timeDelay = 0;
  static inline int showTimes = 0;
  static inline bool checkShowPriority = false;
  // A new run starts from the defaults (the first controller of a run calls it).
  static void ResetForRun();
};
