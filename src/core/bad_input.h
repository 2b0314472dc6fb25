// One line about stored or received input that could not be used as it stands (a damaged
// cache, a reply of the wrong shape): in the debug log and, since a normal run switches
// that log off, in the trace too (--trace).
#pragma once

#include <string>

namespace BadInput {
void Report(const std::string& line);
}  // namespace BadInput
