/*
 * Routes text requests through one replaceable function, held in a function-local static so it
 * exists before first use.
 */
#include "core/text_lookup.h"

namespace TextLookup {
namespace {
Function& Slot() {
  static Function fn;
  return fn;
}
}  // namespace

std::string GetText(const std::string& key) {
  const Function& fn = Slot();
  return fn ? fn(key) : key;
}
void Install(Function lookup) { Slot() = std::move(lookup); }
void Reset() { Slot() = nullptr; }
bool IsStandIn() { return !Slot(); }
}  // namespace TextLookup
