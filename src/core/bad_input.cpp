/*
 * Sends the same line to both the debug log and the trace.
 */
#include "core/bad_input.h"

#include "platform/log.h"

namespace BadInput {
void Report(const std::string& line) {
  Debug::LogWarning(line);
  Trace::Log(line);
}
}  // namespace BadInput
