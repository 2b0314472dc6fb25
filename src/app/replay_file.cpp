/*
 * Turns a recorded session into text and back. Write puts out the starting state, then the inputs
 * grouped under frame lines with the state checks merged between them, and closes with an end
 * line. Parse reads such lines one by one into the same fields and stops with a line number at the
 * first it cannot accept. Both use one table of input names and one escaping, which keeps each
 * text a single word, since lines are split at spaces. The order of the words on a line exists
 * only in these two methods, so they must change together.
 */
#include "app/replay_file.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {
const char* kMagic = "fishing-replay";

// Floats travel as C hex floats so they come back bit for bit.
std::string HexFloat(float v) {
  // A float widens to double without loss, and %a writes its exact binary value: 0.5 becomes
  // 0x1p-1. A rounded decimal would let a replay drift away from the recording.
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
  return buf;
}

// strtod also reads the hex form that HexFloat writes. Infinity and NaN are refused, and out
// changes only on success.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double d = std::strtod(s.c_str(), &end);
  if (errno != 0 || !end || *end != '\0' || !std::isfinite(d)) return false;
  out = static_cast<float>(d);
  return true;
}

// Negative numbers pass, since a UTC offset or a saved whole number can be below zero. Callers
// check the range before they narrow the result.
bool ParseInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0') return false;
  out = v;
  return true;
}

bool ParseUnsigned(const std::string& s, uint64_t& out) {
  // strtoull accepts a minus sign and wraps, so "-1" would turn into the largest 64-bit number
  // without this test. ParseInt cannot serve for seeds because it refuses the upper half of the
  // unsigned range.
  if (s.empty() || s[0] == '-') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0') return false;
  out = v;
  return true;
}

// Runs of spaces count as one, so an empty word never comes out. That is why an empty text has to
// be written as a mark of its own, "-" or "%".
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

struct KindName {
  ReplayInput::Kind kind;
  const char* name;
};
// Serves both directions. A new kind needs a row here: Write falls back to "dt" for a kind it
// cannot find, and Parse refuses a tag that is not listed. Changing a name makes existing
// recordings unreadable.
const KindName kKinds[] = {
    {ReplayInput::FrameTime, "dt"},      {ReplayInput::Down, "down"},           {ReplayInput::Move, "move"},
    {ReplayInput::Up, "up"},             {ReplayInput::Text, "text"},           {ReplayInput::Key, "key"},
    {ReplayInput::KeyboardText, "kbtext"}, {ReplayInput::KeyboardClose, "kbclose"}, {ReplayInput::Back, "back"},
    {ReplayInput::Focus, "focus"},       {ReplayInput::Keys, "keys"},           {ReplayInput::Size, "size"},
    {ReplayInput::Send, "send"},         {ReplayInput::Reply, "reply"},
};
}  // namespace

namespace ReplayText {
// Each byte is treated alone, so "a b%" becomes "a%20b%25" and a two-byte UTF-8 letter becomes two
// escapes. Line breaks are escaped as well, which keeps a record on one line.
std::string Escape(const std::string& raw) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(raw.size());
  // Unsigned, so that a byte of 0x80 or more gives a shift result from 8 to 15 and not a negative
  // index into hex.
  for (unsigned char c : raw) {
    if (c <= 0x20 || c >= 0x7f || c == '%') {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  // An empty text still needs a word on its line.
  return out.empty() ? "%" : out;
}

// The inverse of Escape, which also takes lower-case digits. On a broken escape it returns false
// and out holds the part decoded so far.
bool Unescape(const std::string& escaped, std::string& out) {
  out.clear();
  // A lone percent sign marks the empty text. It cannot clash with a real one, which is written as
  // %25.
  if (escaped == "%") return true;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '%') {
      out += escaped[i];
      continue;
    }
    // Both digits must be there: for "%4" the size is 2 and i + 2 reaches it, so the text is
    // refused.
    if (i + 2 >= escaped.size()) return false;
    int hi = digit(escaped[i + 1]), lo = digit(escaped[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}
}  // namespace ReplayText

std::string ReplayFile::Write() const {
  using ReplayText::Escape;
  std::ostringstream o;
  o << kMagic << ' ' << version << '\n';
  // build, content and the state hashes go out unescaped and must each be one word. An empty one
  // leaves its line a word short, and Parse then refuses it.
  o << "build " << build << '\n';
  o << "content " << content << '\n';
  o << "seed " << seed << '\n';
  o << "clock " << clockStart << ' ' << utcOffset << '\n';
  o << "language " << Escape(language) << '\n';
  o << "screen " << screenWidth << ' ' << screenHeight << ' ' << HexFloat(dpi) << '\n';
  o << "scene " << (scene.empty() ? "-" : Escape(scene)) << '\n';
  o << "headless " << (headless ? 1 : 0) << '\n';
  o << "server " << (server.empty() ? "-" : Escape(server)) << '\n';
  // The type letter lets Parse restore the same alternative of the variant. The last branch takes
  // for granted that anything else is a string; std::get would throw for a further type.
  for (const auto& [key, value] : profile) {
    if (const auto* i = std::get_if<int32_t>(&value))
      o << "pref i " << Escape(key) << ' ' << *i << '\n';
    else if (const auto* f = std::get_if<float>(&value))
      o << "pref f " << Escape(key) << ' ' << HexFloat(*f) << '\n';
    else
      o << "pref s " << Escape(key) << ' ' << Escape(std::get<std::string>(value)) << '\n';
  }
  for (const auto& [name, bytes] : files) o << "file " << Escape(name) << ' ' << Escape(bytes) << '\n';
  int64_t frame = -1;
  size_t check = 0;
  // Writes the checks due up to frame f that are not out yet. checks must be in ascending order,
  // as the loop stops at the first later one. With inputs in frames 50 and 70 and a check at 60,
  // the lines run frame 50, check 60, frame 70.
  auto checksUpTo = [&](int64_t f) {
    for (; check < checks.size() && checks[check].first <= f; ++check)
      o << "check " << checks[check].first << ' ' << checks[check].second << '\n';
  };
  // Inputs must be sorted by frame. A step back would produce a frame line that Parse rejects.
  for (const ReplayInput& in : inputs) {
    if (in.frame != frame) {
      checksUpTo(in.frame);
      frame = in.frame;
      o << "frame " << frame << '\n';
    }
    const char* name = "dt";
    for (const KindName& k : kKinds)
      if (k.kind == in.kind) name = k.name;
    o << name;
    switch (in.kind) {
      case ReplayInput::FrameTime: o << ' ' << HexFloat(in.dt); break;
      case ReplayInput::Down:
      case ReplayInput::Move:
      case ReplayInput::Up: o << ' ' << in.id << ' ' << HexFloat(in.x) << ' ' << HexFloat(in.y); break;
      case ReplayInput::Text:
      case ReplayInput::KeyboardText: o << ' ' << Escape(in.text); break;
      case ReplayInput::KeyboardClose: break;
      case ReplayInput::Key:
      case ReplayInput::Back:
      case ReplayInput::Focus:
      case ReplayInput::Keys: o << ' ' << in.id; break;
      // The height travels in y, a float, which holds whole numbers of this size exactly.
      case ReplayInput::Size: o << ' ' << in.id << ' ' << static_cast<int>(in.y); break;
      case ReplayInput::Send: o << ' ' << in.id << ' ' << Escape(in.text); break;
      case ReplayInput::Reply:
        o << ' ' << in.id << ' ' << in.status << ' ' << (in.timedOut ? 1 : 0) << ' ' << Escape(in.error) << ' '
          << Escape(in.text);
        break;
    }
    o << '\n';
  }
  // Puts out the checks that come after the last input; those beyond frames are left out.
  checksUpTo(frames);
  o << "end " << frames << ' ' << stateHash << '\n';
  return o.str();
}

// Everything is reset first, so nothing of an earlier recording survives. After a failure the
// object holds what was read up to that line. error may be null.
bool ReplayFile::Parse(const std::string& text, std::string* error) {
  *this = ReplayFile();
  auto fail = [&](int line, const std::string& why) {
    if (error) *error = "line " + std::to_string(line) + ": " + why;
    return false;
  };
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  // The lowest value lets the first frame line pass the test for rising numbers.
  int64_t frame = std::numeric_limits<int64_t>::min();
  bool inFrames = false;
  bool ended = false;
  while (std::getline(in, line)) {
    ++lineNo;
    // Accepts files whose line ends were changed to CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> w = Words(line);
    const std::string& tag = w[0];
    auto need = [&](size_t n) { return w.size() == n; };
    auto str = [&](size_t i, std::string& out) { return ReplayText::Unescape(w[i], out); };
    if (lineNo == 1) {
      int64_t v = 0;
      if (tag != kMagic || !need(2) || !ParseInt(w[1], v)) return fail(lineNo, "not a session recording");
      // Only an exact match is read, so a change of the format needs a new kVersion.
      if (v != kVersion)
        return fail(lineNo, "recording version " + w[1] + ", this build reads version " + std::to_string(kVersion));
      continue;
    }
    if (ended) return fail(lineNo, "text after the end of the recording");
    int64_t a = 0, b = 0;
    // The word count is part of each condition. A known header tag with too many or too few words
    // therefore falls through to the last branch and is reported as an unknown line.
    if (tag == "build" && need(2)) {
      build = w[1];
    } else if (tag == "content" && need(2)) {
      content = w[1];
    } else if (tag == "seed" && need(2)) {
      if (!ParseUnsigned(w[1], seed)) return fail(lineNo, "bad seed");
    } else if (tag == "clock" && need(3)) {
      if (!ParseInt(w[1], clockStart) || !ParseInt(w[2], a)) return fail(lineNo, "bad clock");
      utcOffset = static_cast<int>(a);
    } else if (tag == "language" && need(2)) {
      if (!str(1, language)) return fail(lineNo, "bad language");
    } else if (tag == "screen" && need(4)) {
      if (!ParseInt(w[1], a) || !ParseInt(w[2], b) || a < 1 || b < 1 || a > 16384 || b > 16384 ||
          !ParseFloat(w[3], dpi))
        return fail(lineNo, "bad screen");
      screenWidth = static_cast<int>(a);
      screenHeight = static_cast<int>(b);
    } else if (tag == "scene" && need(2)) {
      scene.clear();
      if (w[1] != "-" && !str(1, scene)) return fail(lineNo, "bad scene");
    } else if (tag == "headless" && need(2)) {
      // Every word other than "1" counts as false.
      headless = w[1] == "1";
    } else if (tag == "server" && need(2)) {
      server.clear();
      if (w[1] != "-" && !str(1, server)) return fail(lineNo, "bad server");
    } else if (tag == "pref" && need(4)) {
      std::string key;
      if (!str(2, key)) return fail(lineNo, "bad key");
      if (w[1] == "i") {
        // The range is tested before the cast: 3000000000 fits int64_t but would change its value
        // in int32_t.
        if (!ParseInt(w[3], a) || a < INT32_MIN || a > INT32_MAX) return fail(lineNo, "bad whole number");
        profile[key] = static_cast<int32_t>(a);
      } else if (w[1] == "f") {
        float f = 0;
        if (!ParseFloat(w[3], f)) return fail(lineNo, "bad number");
        profile[key] = f;
      } else if (w[1] == "s") {
        std::string s;
        if (!str(3, s)) return fail(lineNo, "bad text");
        profile[key] = s;
      } else {
        return fail(lineNo, "unknown value type");
      }
    } else if (tag == "file" && need(3)) {
      std::string name, bytes;
      if (!str(1, name) || !str(2, bytes)) return fail(lineNo, "bad file");
      // Tested on the unescaped name, so a slash written as %2F is caught too.
      if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return fail(lineNo, "file name must be a plain name in the data folder");
      files[name] = bytes;
    } else if (tag == "frame" && need(2)) {
      // Numbers must rise strictly, so a frame has one line and inputs ends up in frame order.
      if (!ParseInt(w[1], a) || a <= frame) return fail(lineNo, "frames must go forward");
      frame = a;
      inFrames = true;
    } else if (tag == "check" && need(3)) {
      if (!ParseInt(w[1], a)) return fail(lineNo, "bad check");
      checks.emplace_back(a, w[2]);
    } else if (tag == "end" && need(3)) {
      // The total may equal the last frame number but not lie below it.
      if (!ParseInt(w[1], frames) || (inFrames && frames < frame)) return fail(lineNo, "bad end");
      stateHash = w[2];
      ended = true;
    } else {
      const KindName* kind = nullptr;
      for (const KindName& k : kKinds)
        if (tag == k.name) kind = &k;
      if (!kind) return fail(lineNo, "unknown line '" + tag + "'");
      if (!inFrames) return fail(lineNo, "input before the first frame line");
      ReplayInput r;
      r.kind = kind->kind;
      // Input lines carry no number of their own; they belong to the latest frame line.
      r.frame = frame;
      bool ok = true;
      // need comes first in each chain, and && stops there, so a short line never reads past the
      // end of w. A half-filled r does no harm because ok is tested before it is stored.
      switch (r.kind) {
        case ReplayInput::FrameTime: ok = need(2) && ParseFloat(w[1], r.dt) && r.dt >= 0; break;
        case ReplayInput::Down:
        case ReplayInput::Move:
        case ReplayInput::Up:
          ok = need(4) && ParseInt(w[1], a) && ParseFloat(w[2], r.x) && ParseFloat(w[3], r.y);
          r.id = static_cast<int>(a);
          break;
        case ReplayInput::Text:
        case ReplayInput::KeyboardText: ok = need(2) && str(1, r.text); break;
        case ReplayInput::KeyboardClose: ok = need(1); break;
        case ReplayInput::Key:
        case ReplayInput::Back:
        case ReplayInput::Focus:
        case ReplayInput::Keys:
          ok = need(2) && ParseInt(w[1], a) && a >= 0 && a < 1000000;
          r.id = static_cast<int>(a);
          break;
        case ReplayInput::Size:
          ok = need(3) && ParseInt(w[1], a) && ParseInt(w[2], b) && a > 0 && b > 0 && a <= 16384 && b <= 16384;
          r.id = static_cast<int>(a);
          r.y = static_cast<float>(b);
          break;
        case ReplayInput::Send:
          ok = need(3) && ParseInt(w[1], a) && str(2, r.text);
          r.id = static_cast<int>(a);
          break;
        case ReplayInput::Reply: {
          int64_t status = 0;
          ok = need(6) && ParseInt(w[1], a) && ParseInt(w[2], status) && str(4, r.error) && str(5, r.text);
          r.id = static_cast<int>(a);
          r.status = static_cast<int>(status);
          // This line runs even when the count was wrong, hence its own size test.
          r.timedOut = w.size() > 3 && w[3] == "1";
          break;
        }
      }
      if (!ok) return fail(lineNo, "bad '" + tag + "' line");
      inputs.push_back(std::move(r));
    }
  }
  if (lineNo == 0) return fail(1, "empty file");
  // A recording cut off part way has no end line and is refused here.
  if (!ended) return fail(lineNo, "the recording ends early (no end line)");
  return true;
}
