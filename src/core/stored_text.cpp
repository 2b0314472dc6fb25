#include "core/stored_text.h"

#include <charconv>
#include <cmath>
#include <iomanip>
#include <locale>
#include <set>
#include <sstream>

namespace StoredText {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t pos = text.find(separator, start);
    if (pos == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, pos - start));
    start = pos + 1;
  }
}

bool ParseInt(const std::string& text, int32_t& out) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return false;
  out = value;
  return true;
}

bool ParseWeight(const std::string& text, float& out) {
  if (text.empty() || text.size() > 64) return false;
  std::string t = text;
  for (char& ch : t) {
    if (ch == ',') ch = '.';  // written on a device whose locale uses a decimal comma
    bool ok = (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
    if (!ok) return false;
  }
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  float value = 0;
  in >> value;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  if (!std::isfinite(value) || value < 0) return false;
  out = value;
  return true;
}

std::string FormatWeight(float kilograms) {
  // Fewest decimals that read back exactly; plain digits, never an exponent, for any
  // weight a fish can have.
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << std::fixed << std::setprecision(decimals) << kilograms;
    float back = 0;
    if (ParseWeight(o.str(), back) && back == kilograms) return o.str();
  }
  std::ostringstream o;
  o.imbue(std::locale::classic());
  o << std::setprecision(9) << kilograms;
  return o.str();
}

std::vector<Count> ParseCounted(const std::string& text, int idLimit, int* skipped) {
  std::vector<Count> out;
  int bad = 0;
  if (!text.empty()) {
    std::set<int32_t> seen;
    for (const std::string& piece : Split(text, '*')) {
      auto parts = Split(piece, ';');
      Count c;
      bool ok = parts.size() == 2 && ParseInt(parts[0], c.ID) && ParseInt(parts[1], c.Ilosc) && c.ID >= 0 &&
                (idLimit < 0 || c.ID < idLimit) && c.Ilosc != 0 && c.Ilosc >= -1 && !seen.count(c.ID);
      if (!ok) {
        ++bad;
        continue;
      }
      seen.insert(c.ID);
      out.push_back(c);
    }
  }
  if (skipped) *skipped = bad;
  return out;
}

std::string JoinCounted(const std::vector<Count>& records) {
  std::string out;
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) out += '*';
    out += std::to_string(records[i].ID) + ";" + std::to_string(records[i].Ilosc);
  }
  return out;
}

std::vector<Fish> ParseKeepnet(const std::string& text, int speciesLimit, int* skipped) {
  std::vector<Fish> out;
  int bad = 0;
  if (!text.empty()) {
    for (const std::string& piece : Split(text, '*')) {
      auto parts = Split(piece, ';');
      Fish f;
      bool ok = parts.size() == 2 && ParseInt(parts[0], f.ID) && ParseWeight(parts[1], f.weight) && f.ID >= 0 &&
                (speciesLimit < 0 || f.ID < speciesLimit);
      if (!ok) {
        ++bad;
        continue;
      }
      out.push_back(f);
    }
  }
  if (skipped) *skipped = bad;
  return out;
}

std::string JoinKeepnet(const std::vector<Fish>& fish) {
  std::string out;
  for (size_t i = 0; i < fish.size(); ++i) {
    if (i) out += '*';
    out += std::to_string(fish[i].ID) + ";" + FormatWeight(fish[i].weight);
  }
  return out;
}

std::vector<bool> ParseLicences(const std::string& text) {
  std::vector<bool> out;
  if (text.empty()) return out;
  for (const std::string& piece : Split(text, ';')) out.push_back(piece == "1");
  return out;
}

std::string JoinLicences(const std::vector<bool>& flags) {
  std::string out;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (i) out += ';';
    out += flags[i] ? '1' : '0';
  }
  return out;
}

std::vector<std::vector<bool>> ParseQuestProgress(const std::string& text) {
  std::vector<std::vector<bool>> out;
  if (text.empty()) return out;
  for (const std::string& group : Split(text, ';')) {
    std::vector<bool> flags;
    for (const std::string& flag : Split(group, '*')) flags.push_back(flag == "1");
    out.push_back(std::move(flags));
  }
  return out;
}

std::string JoinQuestProgress(const std::vector<std::vector<bool>>& groups) {
  std::string out;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (g) out += ';';
    for (size_t i = 0; i < groups[g].size(); ++i) {
      if (i) out += '*';
      out += groups[g][i] ? '1' : '0';
    }
  }
  return out;
}

}  // namespace StoredText
