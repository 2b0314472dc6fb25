// The look of every kind of fish, as data: body proportions, fins, colours and pattern.
// Fish kinds are addressed by their position in the fish catalog (content/fish.json); the
// table follows it entry for entry, one look per species.
#pragma once

#include <string>

#include "platform/math.h"

enum class FishPattern {
  Plain,
  Bars,        // dark vertical bands (perch, zander)
  LightSpots,  // pale bean-shaped spots on a dark flank (pike)
  DarkSpots,   // scattered dark spots, mostly above the lateral line (salmon, grayling)
  RedSpots,    // black and red spots with pale rings (brown trout)
  Mottled,     // large dark marbling (catfish, burbot)
  Scales,      // lateral line and a sheen band: a finely scaled silver or golden flank
  Net,         // dark-edged large scales in a net (chub, common carp, grass carp)
  Mirror,      // a few big shining plates on leathery skin (mirror carp)
  Stripe,      // pink band along the flank and fine black speckles (rainbow trout)
  Blotches,    // a row of dark blotches along the lateral line (gudgeon)
  Scutes,      // rows of bony plates (sturgeon)
};
enum class TailShape { Forked, Notched, Square, Rounded, Fringe, Shark };
enum class DorsalKind {
  Soft,     // short, high in front (roach, trout)
  Spiny,    // spines joined by membrane (perch, zander)
  Sail,     // long and tall (grayling)
  Long,     // high in front then long and low (carp, crucian, bream)
  Rounded,  // low and rounded (tench, burbot)
  Small,    // a tiny flag (wels catfish)
  Fringe,   // a continuous fringe running round the tail into the anal fin (eel)
};

// A colour with alpha 0 means "same as the fin colour".
inline constexpr Color kSameAsFins{0, 0, 0, 0};

struct FishLook {
  const char* key;   // catalog name, lower case ("common bream")
  const char* name;  // catalog name as written ("Common bream")
  // Body, relative to a body length of 1 along +Z (tail at -0.5, snout at +0.5).
  float height = 0.25f;    // deepest body height
  float width = 0.11f;     // thickest body width
  float peakAt = 0.56f;    // where the body is deepest, 0 = tail .. 1 = snout
  float snout = 0.5f;      // 0 blunt and round .. 1 long and pointed
  float stalk = 0.26f;     // height of the tail stalk relative to the deepest height
  float flatHead = 0.0f;   // 0 round .. 1 wide and flat (catfish, pike)
  float backShare = 0.53f; // share of the height above the body's axis (humped back > 0.5 > keeled belly)
  float flatBelly = 0.0f;  // 0 round .. 1 flat underside (barbel, gudgeon, sturgeon)
  float mouth = 0.0f;      // -1 underslung (barbel, sturgeon) .. 0 level .. 1 upturned (rudd, bleak)
  float mouthSize = 1.0f;  // length of the mouth cleft (big on chub, pike, catfish)
  float sway = 0.0f;       // sideways S-curve of the body, share of its length (eel)
  float tailTaper = 1.4f;  // how quickly the body narrows toward the tail (below 1: eel-like)
  Color back, side, belly, fins;
  FishPattern pattern = FishPattern::Plain;
  int patternCount = 0;
  Color patternColor{0, 0, 0, 1};
  TailShape tail = TailShape::Forked;
  float tailSize = 1.0f;   // 1 normal
  float lowerLobe = 1.0f;  // lower tail lobe against the upper (bream's is longer)
  DorsalKind dorsal = DorsalKind::Soft;
  float dorsalFrom = 0.42f, dorsalTo = 0.58f, dorsalHeight = 0.5f;  // along the body (0 tail .. 1 snout), height / body height
  DorsalKind secondDorsal = DorsalKind::Soft;  // a second dorsal fin behind the first when secondFrom < secondTo
  float secondFrom = 0.0f, secondTo = 0.0f, secondHeight = 0.4f;
  bool adipose = false;                     // small fatty fin (trout, salmon, grayling)
  float analFrom = 0.18f, analTo = 0.3f, analHeight = 0.3f;  // anal fin span and height / body height
  float pelvicAt = 0.5f;                    // pelvic fins along the body; below 0 none (eel)
  float pectoralSize = 1.0f;
  Color lowerFins = kSameAsFins;            // pelvic and anal fins (red on perch, roach, rudd)
  Color finEdge = kSameAsFins;              // fin tips and margins
  bool finSpots = false;                    // spotted dorsal and tail fins (trout, grayling, gudgeon)
  bool dorsalBlotch = false;                // a black spot at the rear of the first dorsal (perch)
  int barbels = 0;                          // 1 chin barbel, 2 .. 6 in pairs (longest pair first)
  float barbelLength = 0.0f;
  bool barbelsUnderSnout = false;           // a row under the snout in front of the mouth (sturgeon)
  float eyeSize = 1.0f;
  Color eye{0.85f, 0.75f, 0.4f, 1};
};

namespace FishKinds {
// Number of fish kinds with a look of their own (one per catalog species); ids beyond it reuse
// the table cyclically.
int Count();
// The look of a fish kind id (any id, negative ids give fish kind 0).
const FishLook& Look(int fishId);
// The id of a fish kind by its key, or -1.
int IdOf(const std::string& key);
}  // namespace FishKinds
