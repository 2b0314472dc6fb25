/*
 * Turns the command line into an AppOptions and holds the help text. ParseOptions goes through the
 * words once from left to right, takes the next word as a value where a flag needs one, and stops
 * at the first fault with a message in error. Number values go through two strict helpers that
 * accept a word only if the whole of it is a number of at least zero. Settings made before a fault
 * stay in the struct, so its content counts only after a true result. A repeated flag replaces its
 * earlier value, but taps and extra pictures add up.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/device.h"

namespace {
// The end pointer must reach the closing NUL, so "1.5" passes and "1.5s" is refused. out is
// written even when the result is false, so callers must not use it then.
bool ToDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  // errno catches numbers beyond the range of a double, such as 1e999. NaN compares false with
  // zero and is refused here too.
  return errno == 0 && end && *end == '\0' && out >= 0;
}
bool ToInt(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || !end || *end != '\0' || v < 0) return false;
  out = v;
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage: fishing [options]\n"
         "  --help             show this help\n"
         "  --headless         no window and no sound device; fixed frame time of 1/30 s\n"
         "  --seconds S        length of a headless run in seconds\n"
         "  --frames N         length of a headless run in frames\n"
         "  --seed N           seed of the run's random numbers\n"
         "  --data-dir DIR     folder for the saved game (default: the user's data folder)\n"
         "  --scene NAME       start in the named scene\n"
         "  --screen WxH       headless screen size in pixels (default 1280x720)\n"
         "  --tap X,Y@S        tap the screen at pixel X,Y (from the top-left) S seconds into the run\n"
         "  --screenshot FILE  write the last frame as a PNG when the run ends (headless: one\n"
         "                     frame unless --frames or --seconds say otherwise)\n"
         "  --shot-at S        with --screenshot: also a picture S seconds into the run, in\n"
         "                     FILE-S.png beside FILE (repeatable)\n"
         "  --trace            print engine events (scene loads, requests) on stderr\n"
         "  --content-dir DIR  read the game's content from DIR\n"
         "  --check-content    check the content, print what it holds and any fault, exit\n"
         "  --content-keys     print every language key the content names with its English text\n"
         "  --bot fish         a bot fishes the location through touches and prints a summary line\n"
         "  --bot fish-greedy  the same with an impatient player: drag at full, winding nonstop\n"
         "  --bot tour         a bot plays a new player's whole game through touches; one line per run\n"
         "  --clock YYYY-MM-DDTHH:MM  start the device's local clock at this moment (it then runs\n"
         "                     with the game), for runs that must not depend on today's date\n"
         "  --server URL|off   the game server to use (default: the game's own, started in-process\n"
         "                     on a loopback port with its file in the data folder); off plays without one\n"
         "  --export-save FILE write every value of the data folder's saved game to FILE (JSON), exit\n"
         "  --import-save FILE check FILE and make it the data folder's saved game, exit; a damaged or\n"
         "                     foreign file changes nothing\n"
         "  --record FILE      record the session (inputs, server replies) into FILE when the run ends\n"
         "  --replay FILE      play a recorded session back (in a fresh data folder unless --data-dir\n"
         "                     names an empty one) and print its final state hash\n";
}

// args must begin with the first real argument, because a program name at index 0 would end as an
// unknown option. Callers pass a fresh struct, as a flag that is absent leaves its field
// unchanged.
bool ParseOptions(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following word whatever it looks like, so "--scene --trace" names a scene
    // "--trace". The ++i keeps the loop from reading the value as a flag. a stays bound to the
    // flag's own word, so later messages still name the flag.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--seconds") {
      double d;
      if (!value(v)) return false;
      // Assignment binds tighter than the comma: the message is stored first, then false is
      // returned. The other branches use the same form.
      if (!ToDouble(v, d)) return error = "--seconds needs a number of seconds, got '" + v + "'", false;
      o.seconds = d;
    } else if (a == "--frames") {
      int64_t n;
      if (!value(v)) return false;
      if (!ToInt(v, n)) return error = "--frames needs a whole number, got '" + v + "'", false;
      o.frames = n;
    } else if (a == "--seed") {
      int64_t n;
      if (!value(v)) return false;
      if (!ToInt(v, n)) return error = "--seed needs a whole number, got '" + v + "'", false;
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--content-dir") {
      if (!value(o.contentDir)) return false;
    } else if (a == "--check-content") {
      o.checkContent = true;
    } else if (a == "--content-keys") {
      o.contentKeys = true;
    } else if (a == "--bot") {
      if (!value(o.bot)) return false;
      if (o.bot != "fish" && o.bot != "fish-greedy" && o.bot != "tour")
        return error = "--bot knows 'fish', 'fish-greedy' and 'tour', got '" + o.bot + "'", false;
    } else if (a == "--server") {
      if (!value(o.server)) return false;
      // rfind with position 0 can match only at the start, which makes it a prefix test. An empty
      // address is refused, so the default server is chosen by leaving the flag out.
      if (o.server != "off" && o.server.rfind("http://", 0) != 0 && o.server.rfind("https://", 0) != 0)
        return error = "--server needs an http:// or https:// address or 'off', got '" + o.server + "'", false;
    } else if (a == "--export-save" || a == "--import-save") {
      std::string& file = a == "--export-save" ? o.exportSave : o.importSave;
      if (!value(file)) return false;
      if (file.empty()) return error = a + " needs a file name", false;
      // Runs for both flags, so the second of the two is refused in whichever order they come.
      if (!o.exportSave.empty() && !o.importSave.empty())
        return error = "--export-save and --import-save go one at a time", false;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--screen") {
      if (!value(v)) return false;
      // The split is at the first x: "1280x720" gives "1280" and "720". A second x lands in the
      // height, where ToInt refuses it.
      size_t x = v.find('x');
      int64_t w = 0, h = 0;
      if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > 8192 || h > 8192)
        return error = "--screen needs WIDTHxHEIGHT in pixels (16 to 8192), got '" + v + "'", false;
      o.screenWidth = static_cast<int>(w);
      o.screenHeight = static_cast<int>(h);
    } else if (a == "--tap") {
      if (!value(v)) return false;
      size_t comma = v.find(','), at = v.find('@');
      double x = 0, y = 0, t = 0;
      if (comma == std::string::npos || at == std::string::npos || at < comma || !ToDouble(v.substr(0, comma), x) ||
          !ToDouble(v.substr(comma + 1, at - comma - 1), y) || !ToDouble(v.substr(at + 1), t))
        return error = "--tap needs X,Y@SECONDS, got '" + v + "'", false;
      o.taps.push_back({static_cast<float>(x), static_cast<float>(y), t});
    } else if (a == "--clock") {
      if (!value(v)) return false;
      int y = 0, mo = 0, d = 0, h = 0, mi = 0;
      char tail = 0;
      // February has 29 here; the leap year test below takes the day away in other years.
      static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
      // Exactly 5 conversions are wanted: a character after the minutes fills tail and makes it 6.
      // The month is checked before it indexes kDays. The year 2100 divides by 100 but not by 400,
      // so its 29 February is refused.
      if (std::sscanf(v.c_str(), "%4d-%2d-%2dT%2d:%2d%c", &y, &mo, &d, &h, &mi, &tail) != 5 || y < 1970 ||
          y > 9999 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || h < 0 || mi < 0 ||
          (mo == 2 && d == 29 && !((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)))
        return error = "--clock needs YYYY-MM-DDTHH:MM, got '" + v + "'", false;
      o.clockStart = LocalDateTime::ToUnix(y, mo, d, h, mi, 0);
    } else if (a == "--record") {
      if (!value(o.record)) return false;
      if (o.record.empty()) return error = "--record needs a file name", false;
    } else if (a == "--replay") {
      if (!value(o.replay)) return false;
      if (o.replay.empty()) return error = "--replay needs a file name", false;
    } else if (a == "--shot-at") {
      double t = 0;
      if (!value(v)) return false;
      if (!ToDouble(v, t) || t < 0) return error = "--shot-at needs SECONDS, got '" + v + "'", false;
      o.shotsAt.push_back(t);
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
      if (o.screenshot.empty()) return error = "--screenshot needs a file name", false;
    } else {
      // A stray value without a flag in front of it ends here as well.
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}
