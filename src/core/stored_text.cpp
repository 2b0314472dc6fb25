/*
 * Converts the profile's lists to compact separator-joined texts and back. The item and fish
 * parsers skip and count records that break the rules, so one damaged record does not cost its
 * neighbours; the flag parsers keep every position and read anything but "1" as false. Weights try
 * integer-based fast paths first and fall back to streams in the classic locale, so the device's
 * locale has no say. FormatWeight checks its candidates through ParseWeight, which means the two
 * must change together. Nothing is kept between calls.
 */
#include "core/stored_text.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <cmath>
#include <iomanip>
#include <locale>
#include <set>
#include <sstream>

namespace StoredText {

// Gives one piece more than there are separators, empty ones included: "a;;b" makes three, and an
// empty text makes one empty piece. Parsers for which empty means no records therefore test for
// that first.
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

// The whole text must be a number in range: "12x", " 12", "+12" and 2147483648 all fail, and out
// then keeps its old value.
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

namespace {

void AppendInt(std::string& out, int64_t v) {
  // The longest int64_t takes 20 characters with its sign. to_chars writes no terminator, hence
  // the append up to r.ptr.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// The slow, exact path of the number texts: the C library's conversions through a stream
// in the classic locale. Only texts the fast paths below do not cover come here (an
// exponent, twenty digits, a weight beyond any fish's), so their results stay the same.
bool StreamParseWeight(const std::string& t, float& out) {
  std::istringstream in(t);
  in.imbue(std::locale::classic());
  float value = 0;
  in >> value;
  // Reading must also have reached the end, otherwise a number followed by leftovers would pass.
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) return false;
  out = value;
  return true;
}

std::string StreamFormat(float kilograms, bool fixed, int precision) {
  std::ostringstream o;
  o.imbue(std::locale::classic());
  if (fixed) o << std::fixed;
  o << std::setprecision(precision) << kilograms;
  return o.str();
}

// 1e22 is the last power of ten a double holds exactly, which is why FastParse stops at a scale of
// 22.
const double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal ("12", "-0.5", "3.", ".25", an optional exponent) read exactly as the C
// library reads it: one correctly rounded step to double, and a check of the one case
// where going on to float could round twice. False for anything it does not cover.
bool FastParse(const char* p, const char* end, float& out) {
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  uint64_t n = 0;
  int digits = 0, scale = 0;
  bool any = false;
  for (; p < end && *p >= '0' && *p <= '9'; ++p) {
    any = true;
    if (n == 0 && *p == '0') continue;
    // Nineteen digits fit in uint64_t, twenty may not. Leading zeros are skipped above and do not
    // count.
    if (++digits > 19) return false;
    n = n * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (p < end && *p == '.') {
    for (++p; p < end && *p >= '0' && *p <= '9'; ++p) {
      any = true;
      // A zero right after the point adds no digit but still moves the scale: ".05" ends with n =
      // 5 and scale = -2.
      if (n == 0 && *p == '0') {
        --scale;
        continue;
      }
      if (++digits > 19) return false;
      n = n * 10 + static_cast<uint64_t>(*p - '0');
      --scale;
    }
  }
  if (!any) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool eneg = false;
    if (p < end && (*p == '+' || *p == '-')) eneg = *p++ == '-';
    int e = 0;
    bool edigit = false;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
      edigit = true;
      // Stops growing at five digits, so a long exponent cannot overflow the int. Such a scale
      // then fails the range test below.
      if (e < 10000) e = e * 10 + (*p - '0');
    }
    if (!edigit) return false;
    scale += eneg ? -e : e;
  }
  if (p != end) return false;
  // Has to come before the range test, so that zero with any exponent, such as "0e500", is still
  // zero.
  if (n == 0) {
    out = negative ? -0.0f : 0.0f;
    return true;
  }
  // Within these limits both n and the power of ten are exact doubles, so the single division or
  // multiplication below rounds just once.
  if (n > (uint64_t{1} << 53) || scale < -22 || scale > 22) return false;
  const double nd = static_cast<double>(n), pw = kPow10[scale < 0 ? -scale : scale];
  const double d = scale < 0 ? nd / pw : nd * pw;
  if (d > static_cast<double>(FLT_MAX) || d < static_cast<double>(FLT_MIN)) return false;
  float f = static_cast<float>(d);
  if (static_cast<double>(f) != d) {
    // d halfway between two floats may stand for a value just off the middle.
    float other = std::nextafter(f, static_cast<double>(f) < d ? FLT_MAX : 0.0f);
    double mid = (static_cast<double>(f) + static_cast<double>(other)) / 2;
    // Only a d exactly midway is in doubt. For 16777217 the neighbours are 16777216 and 16777218,
    // side is 0, and the cast's tie to even, 16777216, stands.
    if (mid == d) {
      // fma rounds only once, so the sign survives even where a separate product would round the
      // difference away.
      double side = scale < 0 ? std::fma(-d, pw, nd) : std::fma(nd, pw, -d);  // sign of (value - d)
      float above = std::max(f, other), below = std::min(f, other);
      if (side > 0) f = above;
      else if (side < 0) f = below;
    }
  }
  out = negative ? -f : f;
  return true;
}

// The kilograms with exactly `decimals` digits after the point, rounded as printf rounds
// (to nearest, ties to even); "" where the value is beyond the fast path.
std::string FastFixed(float kilograms, int decimals) {
  // Takes the float apart so that its size is m * 2^e: 1.5 gives m = 12582912 and e = -23. A zero
  // exponent field marks a subnormal, which has no hidden top bit.
  uint32_t bits;
  std::memcpy(&bits, &kilograms, sizeof bits);
  const uint32_t field = (bits >> 23) & 0xff;
  uint64_t m = bits & 0x7fffff;
  int e = -149;
  if (field != 0) {
    m |= 0x800000;
    e = static_cast<int>(field) - 150;
  }
  uint64_t pow = 1;
  for (int i = 0; i < decimals; ++i) pow *= 10;
  uint64_t q;
  if (e >= 0) {
    // m is below 2^24, so a shift of up to 39 fits in 64 bits. Infinity and NaN have larger
    // exponents and leave here too.
    if (e > 39) return "";
    q = (m << e) * pow;
    // Unsigned multiplication wraps silently; dividing back reveals it.
    if (q / pow != (m << e)) return "";
  } else {
    const uint64_t p = m * pow;  // below 2^54
    const int s = -e;
    // Shifting a 64-bit value by 64 or more is undefined, so this case must stay apart.
    if (s >= 64) {
      q = 0;  // far below half a unit of the last digit
    } else {
      q = p >> s;
      const uint64_t rest = p & ((uint64_t{1} << s) - 1), half = uint64_t{1} << (s - 1);
      // 2.5 without decimals leaves q = 2 and rest equal to half; q is even, so the result is "2".
      if (rest > half || (rest == half && (q & 1))) ++q;
    }
  }
  std::string out;
  if (bits >> 31) out += '-';
  AppendInt(out, static_cast<int64_t>(q / pow));
  if (decimals > 0) {
    char frac[16];
    uint64_t f = q % pow;
    // Filled from the right so that inner zeros survive: q = 105 with two decimals gives "1.05".
    for (int i = decimals - 1; i >= 0; --i, f /= 10) frac[i] = static_cast<char>('0' + f % 10);
    out += '.';
    out.append(frac, static_cast<size_t>(decimals));
  }
  return out;
}

}  // namespace

bool ParseWeight(const char* text, size_t length, float& out) {
  // The cap matches the local buffer. No terminator is written, so the text must be passed on with
  // its length.
  if (length == 0 || length > 64) return false;
  char t[65];
  for (size_t i = 0; i < length; ++i) {
    char ch = text[i];
    // A comma is always the decimal point, never a thousands mark: "1,234" reads as 1.234, and
    // "1,234.5" is refused for its second point.
    if (ch == ',') ch = '.';  // written on a device whose locale uses a decimal comma
    bool ok = (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
    if (!ok) return false;
    t[i] = ch;
  }
  float value = 0;
  // False from FastParse may only mean that the text is outside its range, so the stream has the
  // last word.
  if (!FastParse(t, t + length, value) && !StreamParseWeight(std::string(t, length), value)) return false;
  if (!std::isfinite(value) || value < 0) return false;
  out = value;
  return true;
}

bool ParseWeight(const std::string& text, float& out) { return ParseWeight(text.data(), text.size(), out); }

std::string FormatWeight(float kilograms) {
  // Fewest decimals that read back exactly; plain digits, never an exponent, for any
  // weight a fish can have.
  if (std::isfinite(kilograms) && !(kilograms < 0)) {
    // For 2.35f the texts with no decimals and with one read back as other floats, so "2.35" is
    // the first to match.
    for (int decimals = 0; decimals <= 9; ++decimals) {
      std::string text = FastFixed(kilograms, decimals);
      if (text.empty()) text = StreamFormat(kilograms, true, decimals);
      float back = 0;
      if (ParseWeight(text, back) && back == kilograms) return text;
    }
  }
  // Nine significant digits identify any float, here for weights too small for nine decimals.
  // Negative and non-finite values also arrive here, and ParseWeight refuses their texts.
  return StreamFormat(kilograms, false, 9);
}

std::vector<Count> ParseCounted(const std::string& text, int idLimit, int* skipped) {
  std::vector<Count> out;
  int bad = 0;
  if (!text.empty()) {
    std::set<int32_t> seen;
    for (const std::string& piece : Split(text, '*')) {
      auto parts = Split(piece, ';');
      Count c;
      // The size test must come first, as parts[1] may not exist. "0;-1*3;10*3;5*4;0" keeps the
      // first two records and skips two: a repeated id and a zero count. A negative idLimit lifts
      // the upper limit on ids.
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
    AppendInt(out, records[i].ID);
    out += ';';
    AppendInt(out, records[i].Ilosc);
  }
  return out;
}

std::vector<Fish> ParseKeepnet(const std::string& text, int speciesLimit, int* skipped, const KeepnetBound* bound) {
  std::vector<Fish> out;
  int bad = 0;
  double total = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  // Works on pointers into text to avoid a string per piece. The condition only keeps out an empty
  // text; the loop ends through its breaks.
  while (!text.empty()) {
    const char* star = static_cast<const char*>(std::memchr(p, '*', static_cast<size_t>(end - p)));
    const char* pieceEnd = star ? star : end;
    const char* semi = static_cast<const char*>(std::memchr(p, ';', static_cast<size_t>(pieceEnd - p)));
    Fish f;
    bool ok = semi && !std::memchr(semi + 1, ';', static_cast<size_t>(pieceEnd - semi - 1));
    if (ok) {
      auto r = std::from_chars(p, semi, f.ID);
      ok = r.ec == std::errc() && r.ptr == semi && semi > p && ParseWeight(semi + 1, static_cast<size_t>(pieceEnd - semi - 1), f.weight) &&
           f.ID >= 0 && (speciesLimit < 0 || f.ID < speciesLimit);
    }
    if (ok && bound && (out.size() >= bound->maxFish || total + f.weight > bound->maxWeight)) {
      // Beyond what any keepnet holds: the rest of the text is damage.
      bad += 1 + static_cast<int>(std::count(pieceEnd, end, '*'));
      break;
    }
    if (ok) {
      // Only accepted fish count towards the bound, so a damaged record uses up no room.
      total += f.weight;
      out.push_back(f);
    } else {
      ++bad;
    }
    if (!star) break;
    p = star + 1;
  }
  if (skipped) *skipped = bad;
  return out;
}

// Writes no separator: whoever extends an existing text must add the '*' first.
void AppendFish(std::string& out, const Fish& fish) {
  AppendInt(out, fish.ID);
  out += ';';
  out += FormatWeight(fish.weight);
}

std::string JoinKeepnet(const std::vector<Fish>& fish) {
  std::string out;
  out.reserve(fish.size() * 10);
  for (size_t i = 0; i < fish.size(); ++i) {
    if (i) out += '*';
    AppendFish(out, fish[i]);
  }
  return out;
}

std::vector<bool> ParseLicences(const std::string& text) {
  std::vector<bool> out;
  if (text.empty()) return out;
  // A damaged piece becomes false instead of being dropped, since dropping it would shift every
  // later licence to another index.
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

// Groups may differ in length: "1*0;1" gives two flags, then one. Check an index against its own
// group before using it.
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

// A group without flags writes nothing between its separators and reads back as a group with one
// false flag.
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
