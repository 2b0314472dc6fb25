// The look of every kind of fish, as data: body proportions, fins, colours and pattern.
// Fish kinds are addressed by their position in the fish catalog; the table follows it.
#pragma once

#include <string>

#include "platform/math.h"

enum class FishPattern { Plain, Bars, LightSpots, DarkSpots, RedSpots, Mottled, Scales, Scutes };
enum class TailShape { Forked, Notched, Square, Rounded, EelTip, Shark };
enum class DorsalKind { Soft, Spiny, Sail, Small };

struct FishLook {
  const char* key;  // English name, lower case ("perch")
  // Body, relative to a body length of 1 along +Z (tail at -0.5, snout at +0.5).
  float height;    // deepest body height
  float width;     // thickest body width
  float peakAt;    // where the body is deepest, 0 = tail .. 1 = snout
  float snout;     // 0 blunt and round .. 1 long and pointed
  float stalk;     // height of the tail stalk relative to the deepest height
  float flatHead;  // 0 round .. 1 wide and flat (catfish, pike)
  Color back, side, belly, fins;
  FishPattern pattern;
  int patternCount;
  Color patternColor;
  TailShape tail;
  float tailSize;  // 1 normal
  DorsalKind dorsal;
  float dorsalFrom, dorsalTo, dorsalHeight;  // along the body (0 tail .. 1 snout), height / body height
  bool secondDorsal;                        // spiny first + soft second (perch, zander, burbot)
  bool adipose;                             // small fatty fin (trout, salmon, grayling)
  float analFrom, analTo;                   // anal fin span
  Color lowerFins;                          // pelvic and anal fins (red on perch, roach, rudd)
  int barbels;
  float barbelLength;
  Color eye;
};

namespace FishKinds {
// Number of fish kinds with a look of their own; ids beyond it reuse the table cyclically.
int Count();
// The look of a fish kind id (any id, negative ids give fish kind 0).
const FishLook& Look(int fishId);
// The id of a fish kind by its key, or -1.
int IdOf(const std::string& key);
}  // namespace FishKinds
