/*
 * Routes log lines through two channels, debug and trace, each holding an on/off switch and an
 * optional sink. The namespace functions read or change those shared objects, and Channel::Write
 * drops, redirects or prints the line.
 */
#include "platform/log.h"

#include <cstdio>

namespace {
struct Channel {
  bool enabled;
  std::function<void(const std::string&)> sink;
  void Write(const std::string& prefix, const std::string& line) const {
    if (!enabled) return;
    if (sink) {
      // The sink gets prefix and text without a newline; the stderr path adds one.
      sink(prefix + line);
    } else {
      std::fprintf(stderr, "%s%s\n", prefix.c_str(), line.c_str());
    }
  }
};
Channel& DebugChannel() {
  // Built on first use, so a static initialiser elsewhere can already log.
  static Channel c{true, {}};
  return c;
}
Channel& TraceChannel() {
  static Channel c{false, {}};
  return c;
}
}  // namespace

namespace Debug {
void Log(const std::string& line) { DebugChannel().Write("", line); }
void LogWarning(const std::string& line) { DebugChannel().Write("warning: ", line); }
void LogError(const std::string& line) { DebugChannel().Write("error: ", line); }
void SetEnabled(bool on) { DebugChannel().enabled = on; }
bool Enabled() { return DebugChannel().enabled; }
void SetSink(std::function<void(const std::string&)> sink) { DebugChannel().sink = std::move(sink); }
}  // namespace Debug

namespace Trace {
void Log(const std::string& line) { TraceChannel().Write("[trace] ", line); }
void SetEnabled(bool on) { TraceChannel().enabled = on; }
bool Enabled() { return TraceChannel().enabled; }
void SetSink(std::function<void(const std::string&)> sink) { TraceChannel().sink = std::move(sink); }
}  // namespace Trace
