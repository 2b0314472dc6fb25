#include "platform/device.h"

#include <cctype>
#include <cstdlib>
#include <ctime>

namespace {
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

LocalDateTime LocalDateTime::FromUnix(int64_t unixSeconds, int utcOffsetSeconds) {
  LocalDateTime t;
  t.unixSeconds = unixSeconds;
  t.utcOffsetSeconds = utcOffsetSeconds;
  int64_t local = unixSeconds + utcOffsetSeconds;
  int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  int64_t secs = local - days * 86400;
  t.hour = static_cast<int>(secs / 3600);
  t.minute = static_cast<int>(secs % 3600 / 60);
  t.second = static_cast<int>(secs % 60);
  t.dayOfWeek = static_cast<int>(days >= -4 ? (days + 4) % 7 : (days + 5) % 7 + 6);
  // Civil date from day count (Howard Hinnant's algorithm).
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (t.month <= 2));
  return t;
}

int64_t LocalDateTime::ToUnix(int year, int month, int day, int hour, int minute, int second, int utcOffsetSeconds) {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
         minute * 60 + second - utcOffsetSeconds;
}

LocalDateTime Device::SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  int offset = static_cast<int>(
      LocalDateTime::ToUnix(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec) -
      static_cast<int64_t>(now));
  return LocalDateTime::FromUnix(static_cast<int64_t>(now), offset);
}

SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (code.empty() || code == "c" || code == "posix") return SystemLanguage::Unknown;
  struct Pair {
    const char* code;
    SystemLanguage lang;
  };
  static const Pair table[] = {
      {"en", SystemLanguage::English},    {"pl", SystemLanguage::Polish},     {"ru", SystemLanguage::Russian},
      {"be", SystemLanguage::Belarusian}, {"uk", SystemLanguage::Ukrainian},  {"es", SystemLanguage::Spanish},
      {"de", SystemLanguage::German},     {"fr", SystemLanguage::French},     {"it", SystemLanguage::Italian},
      {"vi", SystemLanguage::Vietnamese}, {"pt", SystemLanguage::Portuguese}, {"ja", SystemLanguage::Japanese},
      {"zh", SystemLanguage::Chinese},
  };
  for (const Pair& p : table)
    if (code == p.code) return p.lang;
  return SystemLanguage::Other;
}

SystemLanguage Device::LanguageFromEnvironment() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageFromLocale(v);
  }
  return SystemLanguage::Unknown;
}

const char* Device::LanguageName(SystemLanguage l) {
  switch (l) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Polish: return "Polish";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Belarusian: return "Belarusian";
    case SystemLanguage::Ukrainian: return "Ukrainian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::German: return "German";
    case SystemLanguage::French: return "French";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Vietnamese: return "Vietnamese";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::Other: return "Other";
  }
  return "Unknown";
}

bool Device::IsWebAddress(const std::string& url) {
  auto starts = [&](const char* p) {
    size_t n = std::char_traits<char>::length(p);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  if (!starts("http://") && !starts("https://")) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Device::OpenURL(const std::string& url) {
  if (!IsWebAddress(url)) return false;
  opened_.push_back(url);
  return Launch(url);
}

void Device::OpenTextKeyboard(const std::string& text, int characterLimit) {
  keyboardOpen_ = true;
  keyboardText_ = text;
  keyboardLimit_ = characterLimit;
  ++keyboardOpens_;
  ShowTextKeyboard(text, characterLimit);
}

void Device::SetTextKeyboardText(const std::string& text) {
  if (!keyboardOpen_) return;
  keyboardText_ = text;
  ReplaceTextKeyboardText(text);
}

void Device::CloseTextKeyboard() {
  if (!keyboardOpen_) return;
  keyboardOpen_ = false;
  HideTextKeyboard();
}
