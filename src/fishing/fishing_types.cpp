/*
 * Turns fish states and angler modes into fixed text for the log, one switch per enum, returning
 * string literals that callers must not free or modify.
 */
#include "fishing/fishing_types.h"

const char* FishStateName(FishState s) {
  switch (s) {
    case FishState::OnIdle: return "OnIdle";
    case FishState::OnWater: return "OnWater";
    case FishState::OnHook: return "OnHook";
    case FishState::OnHookView: return "OnHookView";
    case FishState::OnPodbierak: return "OnPodbierak";
    case FishState::OnGetingPodbierak: return "OnGetingPodbierak";
    case FishState::OnHands: return "OnHands";
  }
  // Reached when the value matches no enumerator, e.g. 7 cast to FishState, so the result is never
  // null.
  return "?";
}

const char* FishingModeName(FishingMode m) {
  switch (m) {
    case FishingMode::Idle: return "Idle";
    case FishingMode::Walking: return "Walking";
    case FishingMode::Throwing: return "Throwing";
    case FishingMode::ThrowingLeft: return "ThrowingLeft";
    case FishingMode::ThrowingRight: return "ThrowingRight";
    case FishingMode::Fishing: return "Fishing";
    case FishingMode::FishViewHook: return "FishViewHook";
    case FishingMode::FishViewHands: return "FishViewHands";
  }
  // A mode added to the enum without a case here prints as "?".
  return "?";
}
