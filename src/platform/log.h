// Two logs: the game's own debug log (which a component may switch off for the rest
// of the run) and the engine trace (scene loads, HTTP requests), shown with --trace.
#pragma once

#include <functional>
#include <string>

namespace Debug {
// Writes one line to the debug log, unless the log has been switched off.
void Log(const std::string& line);
void LogWarning(const std::string& line);
void LogError(const std::string& line);
// Switches the debug log on or off for the rest of the run.
void SetEnabled(bool on);
bool Enabled();
// Routes debug lines somewhere else (tests); an empty sink restores stderr.
void SetSink(std::function<void(const std::string&)> sink);
}  // namespace Debug

namespace Trace {
// Engine events on stderr, only when tracing is on.
void Log(const std::string& line);
void SetEnabled(bool on);
bool Enabled();
void SetSink(std::function<void(const std::string&)> sink);
}  // namespace Trace
