#include "art/fish_kinds.h"

namespace {

constexpr Color Hex(unsigned v) {
  return Color{((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

using P = FishPattern;
using T = TailShape;
using D = DorsalKind;

// One entry per catalog species, in catalog order.
const FishLook kLooks[] = {
    // Silver, blue-green back, red eye, orange-red pelvic and anal fins; dorsal right above the pelvics.
    {.key = "roach", .name = "Roach", .height = 0.28f, .width = 0.1f, .backShare = 0.55f,
     .back = Hex(0x36505e), .side = Hex(0xc8ced4), .belly = Hex(0xf4f4f0), .fins = Hex(0x9a8c84),
     .pattern = P::Scales, .patternColor = Hex(0x98a0a8), .dorsalFrom = 0.42f, .dorsalTo = 0.58f,
     .analFrom = 0.2f, .analTo = 0.32f, .pelvicAt = 0.5f, .lowerFins = Hex(0xd8502e), .eye = Hex(0xd8301e)},
    // Brassy gold with blood-red fins, keeled belly, upturned mouth, dorsal set behind the pelvics.
    {.key = "rudd", .name = "Rudd", .height = 0.32f, .width = 0.1f, .backShare = 0.47f, .mouth = 0.7f,
     .back = Hex(0x4e5a34), .side = Hex(0xd8c278), .belly = Hex(0xf4ecd0), .fins = Hex(0xc8442a),
     .pattern = P::Scales, .patternColor = Hex(0xa89650), .dorsalFrom = 0.33f, .dorsalTo = 0.47f,
     .analFrom = 0.18f, .analTo = 0.3f, .pelvicAt = 0.53f, .lowerFins = Hex(0xe8301a), .eye = Hex(0xe0a030)},
    // Olive with dark bars, spiny first dorsal with a black spot, red lower fins.
    {.key = "perch", .name = "Perch", .height = 0.28f, .width = 0.12f, .peakAt = 0.58f, .snout = 0.55f,
     .backShare = 0.58f, .mouthSize = 1.3f, .back = Hex(0x485a26), .side = Hex(0xa0aa4c), .belly = Hex(0xeee6c4),
     .fins = Hex(0x8c8a62), .pattern = P::Bars, .patternCount = 6, .patternColor = Hex(0x2b3216),
     .dorsal = D::Spiny, .dorsalFrom = 0.5f, .dorsalTo = 0.74f, .dorsalHeight = 0.55f, .secondFrom = 0.3f,
     .secondTo = 0.47f, .secondHeight = 0.45f, .analFrom = 0.18f, .analTo = 0.29f, .pelvicAt = 0.7f,
     .lowerFins = Hex(0xe0542a), .dorsalBlotch = true, .eye = Hex(0xd8b030)},
    // Very deep and flat, bronze, dark fins, long anal fin, lower tail lobe the longer.
    {.key = "common bream", .name = "Common bream", .height = 0.42f, .width = 0.08f, .peakAt = 0.54f, .snout = 0.55f,
     .stalk = 0.17f, .backShare = 0.6f, .mouth = -0.3f, .back = Hex(0x3a3226), .side = Hex(0xa88c4e),
     .belly = Hex(0xdccfa2), .fins = Hex(0x4a423c), .pattern = P::Scales, .patternColor = Hex(0x6a5a34),
     .tailSize = 1.15f, .lowerLobe = 1.25f, .dorsalFrom = 0.46f, .dorsalTo = 0.6f, .dorsalHeight = 0.5f,
     .analFrom = 0.1f, .analTo = 0.46f, .analHeight = 0.22f, .pelvicAt = 0.52f, .eye = Hex(0xb8a888)},
    // A small silvery bream with a big eye and reddish paired fins.
    {.key = "silver bream", .name = "Silver bream", .height = 0.37f, .width = 0.085f, .peakAt = 0.54f,
     .stalk = 0.2f, .backShare = 0.58f, .back = Hex(0x4e5c6a), .side = Hex(0xd2d6da), .belly = Hex(0xfafafa),
     .fins = Hex(0x8a8e94), .pattern = P::Scales, .patternColor = Hex(0xa8b0b6), .tailSize = 1.1f,
     .lowerLobe = 1.1f, .dorsalFrom = 0.46f, .dorsalTo = 0.6f, .dorsalHeight = 0.55f, .analFrom = 0.12f,
     .analTo = 0.42f, .analHeight = 0.22f, .pelvicAt = 0.52f, .lowerFins = Hex(0xd86a4a), .eyeSize = 1.4f,
     .eye = Hex(0xe8e4d8)},
    // Round and golden with a long convex dorsal and an almost straight tail.
    {.key = "crucian carp", .name = "Crucian carp", .height = 0.45f, .width = 0.13f, .peakAt = 0.5f, .snout = 0.4f,
     .stalk = 0.3f, .backShare = 0.57f, .back = Hex(0x4e4418), .side = Hex(0xc8a03a), .belly = Hex(0xeed494),
     .fins = Hex(0x9a6a2e), .pattern = P::Scales, .patternColor = Hex(0x8a6a28), .tail = T::Notched,
     .dorsal = D::Rounded, .dorsalFrom = 0.28f, .dorsalTo = 0.62f, .dorsalHeight = 0.35f, .analFrom = 0.2f,
     .analTo = 0.29f, .lowerFins = Hex(0xb07230), .eye = Hex(0xd0a040)},
    // Thick olive-green body, tiny scales, rounded dark fins, thick tail stalk, small red eye.
    {.key = "tench", .name = "Tench", .height = 0.27f, .width = 0.15f, .peakAt = 0.5f, .snout = 0.3f,
     .stalk = 0.42f, .back = Hex(0x22321a), .side = Hex(0x66722c), .belly = Hex(0xc0a650), .fins = Hex(0x2a3420),
     .pattern = P::Plain, .tail = T::Square, .dorsal = D::Rounded, .dorsalFrom = 0.4f, .dorsalTo = 0.56f,
     .dorsalHeight = 0.45f, .analFrom = 0.2f, .analTo = 0.31f, .analHeight = 0.34f, .pelvicAt = 0.52f,
     .pectoralSize = 1.1f, .barbels = 2, .barbelLength = 0.025f, .eyeSize = 0.8f, .eye = Hex(0xc8301e)},
    // Round in section with a broad blunt head and a wide mouth; net of dark-edged scales, orange lower fins.
    {.key = "chub", .name = "Chub", .height = 0.22f, .width = 0.14f, .peakAt = 0.6f, .snout = 0.25f, .stalk = 0.32f,
     .flatHead = 0.25f, .mouthSize = 1.5f, .back = Hex(0x343e40), .side = Hex(0xbcb8a4), .belly = Hex(0xf4f0e4),
     .fins = Hex(0x5a5850), .pattern = P::Net, .patternColor = Hex(0x3a3e3e), .dorsalFrom = 0.42f,
     .dorsalTo = 0.56f, .analFrom = 0.18f, .analTo = 0.3f, .lowerFins = Hex(0xe0702e), .finEdge = Hex(0x2a2a28),
     .eye = Hex(0xd8c8a0)},
    // Deeper than the chub with a smaller head, silvery gold flank and rosy fins.
    {.key = "ide", .name = "Ide", .height = 0.27f, .width = 0.11f, .peakAt = 0.56f, .snout = 0.42f,
     .back = Hex(0x40485e), .side = Hex(0xc8bc94), .belly = Hex(0xf6f4ec), .fins = Hex(0xc0704a),
     .pattern = P::Scales, .patternColor = Hex(0x8a8470), .dorsalFrom = 0.42f, .dorsalTo = 0.56f,
     .analFrom = 0.18f, .analTo = 0.32f, .lowerFins = Hex(0xe86a3a), .eye = Hex(0xe0c070)},
    // Long and silver with a big jutting lower jaw and a large forked tail.
    {.key = "asp", .name = "Asp", .height = 0.21f, .width = 0.095f, .peakAt = 0.55f, .snout = 0.62f,
     .backShare = 0.55f, .mouth = 0.45f, .mouthSize = 1.7f, .back = Hex(0x2e4262), .side = Hex(0xd4d8de),
     .belly = Hex(0xfafafa), .fins = Hex(0x6a7078), .pattern = P::Scales, .patternColor = Hex(0xb0b6c0),
     .tailSize = 1.25f, .dorsalFrom = 0.44f, .dorsalTo = 0.56f, .dorsalHeight = 0.6f, .analFrom = 0.14f,
     .analTo = 0.3f, .lowerFins = Hex(0xc88070), .finEdge = Hex(0x3a3e46), .eye = Hex(0xe0d8b0)},
    // Golden-bronze and fully scaled, long dorsal, four barbels.
    {.key = "common carp", .name = "Common carp", .height = 0.31f, .width = 0.16f, .peakAt = 0.56f, .snout = 0.42f,
     .flatHead = 0.1f, .backShare = 0.57f, .mouth = -0.2f, .back = Hex(0x4a3c18), .side = Hex(0xc09440),
     .belly = Hex(0xe8d092), .fins = Hex(0x7a5a34), .pattern = P::Net, .patternColor = Hex(0x5a4218),
     .dorsal = D::Long, .dorsalFrom = 0.25f, .dorsalTo = 0.66f, .dorsalHeight = 0.45f, .analFrom = 0.16f,
     .analTo = 0.26f, .lowerFins = Hex(0xb06a34), .barbels = 4, .barbelLength = 0.05f, .eye = Hex(0xd0a040)},
    // Heavier, leathery olive skin with a few big golden mirror scales along the back and flank.
    {.key = "mirror carp", .name = "Mirror carp", .height = 0.35f, .width = 0.17f, .peakAt = 0.55f, .snout = 0.4f,
     .flatHead = 0.1f, .backShare = 0.6f, .mouth = -0.2f, .back = Hex(0x3a3420), .side = Hex(0x8a7a48),
     .belly = Hex(0xdcc898), .fins = Hex(0x5e4a2e), .pattern = P::Mirror, .patternCount = 11,
     .patternColor = Hex(0xe8c060), .dorsal = D::Long, .dorsalFrom = 0.25f, .dorsalTo = 0.66f,
     .dorsalHeight = 0.42f, .analFrom = 0.16f, .analTo = 0.26f, .lowerFins = Hex(0x9a5a30), .barbels = 4,
     .barbelLength = 0.05f, .eye = Hex(0xc89838)},
    // Long, cylindrical and broad-headed, olive-silver with large dark-edged scales, small dorsal.
    {.key = "grass carp", .name = "Grass carp", .height = 0.2f, .width = 0.14f, .peakAt = 0.6f, .snout = 0.35f,
     .stalk = 0.34f, .flatHead = 0.35f, .backShare = 0.5f, .back = Hex(0x3e4636), .side = Hex(0xa8ac98),
     .belly = Hex(0xe6e2cc), .fins = Hex(0x4e5448), .pattern = P::Net, .patternColor = Hex(0x3c4234),
     .dorsalFrom = 0.44f, .dorsalTo = 0.55f, .dorsalHeight = 0.45f, .analFrom = 0.18f, .analTo = 0.28f,
     .pelvicAt = 0.47f, .eyeSize = 0.85f, .eye = Hex(0xc8c0a0)},
    // Long, duck-billed, green with rows of pale spots; dorsal and anal far back by the tail.
    {.key = "pike", .name = "Pike", .height = 0.15f, .width = 0.11f, .peakAt = 0.42f, .snout = 0.9f, .stalk = 0.45f,
     .flatHead = 0.7f, .mouthSize = 2.2f, .back = Hex(0x30422a), .side = Hex(0x6a7a38), .belly = Hex(0xe8e6c4),
     .fins = Hex(0x8e6432), .pattern = P::LightSpots, .patternCount = 40, .patternColor = Hex(0xd6d27a),
     .tailSize = 0.85f, .dorsal = D::Rounded, .dorsalFrom = 0.1f, .dorsalTo = 0.24f, .dorsalHeight = 0.8f,
     .analFrom = 0.1f, .analTo = 0.22f, .analHeight = 0.5f, .pelvicAt = 0.38f, .lowerFins = Hex(0xb0602e),
     .finSpots = true, .eye = Hex(0xe0c040)},
    // Grey-green with faint bars, spotted spiny dorsal, big glassy eye, long jaw.
    {.key = "zander", .name = "Zander", .height = 0.19f, .width = 0.11f, .peakAt = 0.6f, .snout = 0.72f, .stalk = 0.3f,
     .flatHead = 0.1f, .mouthSize = 1.6f, .back = Hex(0x3e4a44), .side = Hex(0xa4aca4), .belly = Hex(0xf2f2ee),
     .fins = Hex(0x9a9c90), .pattern = P::Bars, .patternCount = 8, .patternColor = Hex(0x5a625a),
     .dorsal = D::Spiny, .dorsalFrom = 0.48f, .dorsalTo = 0.72f, .dorsalHeight = 0.6f, .secondFrom = 0.28f,
     .secondTo = 0.45f, .secondHeight = 0.5f, .analFrom = 0.16f, .analTo = 0.3f, .pelvicAt = 0.7f,
     .lowerFins = Hex(0xc4c2b6), .finSpots = true, .eyeSize = 1.3f, .eye = Hex(0xe8e8dc)},
    // Huge wide flat head, long whiskers, tiny dorsal, an anal fin running nearly to the small round tail.
    {.key = "wels catfish", .name = "Wels catfish", .height = 0.15f, .width = 0.17f, .peakAt = 0.74f, .snout = 0.12f,
     .stalk = 0.22f, .flatHead = 1.0f, .backShare = 0.55f, .flatBelly = 0.4f, .mouthSize = 2.4f, .tailTaper = 1.1f,
     .back = Hex(0x24282a), .side = Hex(0x54584a), .belly = Hex(0xd6d2c2), .fins = Hex(0x34382e),
     .pattern = P::Mottled, .patternCount = 34, .patternColor = Hex(0x2a2c26), .tail = T::Rounded,
     .tailSize = 0.75f, .dorsal = D::Small, .dorsalFrom = 0.64f, .dorsalTo = 0.7f, .dorsalHeight = 0.45f,
     .analFrom = 0.03f, .analTo = 0.6f, .analHeight = 0.36f, .pelvicAt = 0.48f, .pectoralSize = 1.2f,
     .barbels = 6, .barbelLength = 0.28f, .eyeSize = 0.55f, .eye = Hex(0x8a8a70)},
    // Long and snake-like, round in front and flattened behind, one soft fringe from the back round
    // the pointed tail to the belly, small round pectorals, a jutting lower jaw.
    {.key = "eel", .name = "Eel", .height = 0.07f, .width = 0.06f, .peakAt = 0.74f, .snout = 0.3f, .stalk = 0.02f,
     .flatHead = 0.25f, .backShare = 0.52f, .mouthSize = 1.3f, .sway = 0.035f, .tailTaper = 0.75f,
     .back = Hex(0x262c16), .side = Hex(0x625e2c), .belly = Hex(0xdcc47a), .fins = Hex(0x56522e),
     .pattern = P::Plain, .tail = T::Fringe, .dorsal = D::Fringe, .dorsalFrom = 0.0f, .dorsalTo = 0.62f,
     .dorsalHeight = 0.55f, .analFrom = 0.0f, .analTo = 0.48f, .analHeight = 0.45f, .pelvicAt = -1.0f,
     .pectoralSize = 0.55f, .lowerFins = Hex(0x7a6e38), .finEdge = Hex(0x2a2c1c), .eyeSize = 0.45f,
     .eye = Hex(0xc0b070)},
    // Long, flat-bellied river fish with a pointed underslung snout, four barbels and orange lower fins.
    {.key = "barbel", .name = "Barbel", .height = 0.2f, .width = 0.12f, .peakAt = 0.58f, .snout = 0.75f, .stalk = 0.3f,
     .flatHead = 0.2f, .backShare = 0.62f, .flatBelly = 0.7f, .mouth = -1.0f, .back = Hex(0x4a4224),
     .side = Hex(0xb0985a), .belly = Hex(0xece0bc), .fins = Hex(0x7a6438), .pattern = P::DarkSpots,
     .patternCount = 22, .patternColor = Hex(0x5a4a2a), .lowerLobe = 1.15f, .dorsalFrom = 0.46f, .dorsalTo = 0.58f,
     .dorsalHeight = 0.7f, .analFrom = 0.18f, .analTo = 0.28f, .analHeight = 0.4f, .pelvicAt = 0.48f,
     .lowerFins = Hex(0xd0703a), .barbels = 4, .barbelLength = 0.07f, .eyeSize = 0.85f, .eye = Hex(0xd0b060)},
    // Golden brown with black and red ringed spots, square tail, an orange-tipped fatty fin.
    {.key = "brown trout", .name = "Brown trout", .height = 0.23f, .width = 0.11f, .peakAt = 0.55f, .snout = 0.58f,
     .stalk = 0.33f, .mouthSize = 1.4f, .back = Hex(0x54482a), .side = Hex(0xb8a260), .belly = Hex(0xf2e2b4),
     .fins = Hex(0x8a7448), .pattern = P::RedSpots, .patternCount = 46, .patternColor = Hex(0x2a1e18),
     .tail = T::Square, .dorsalFrom = 0.45f, .dorsalTo = 0.6f, .adipose = true, .analFrom = 0.18f, .analTo = 0.28f,
     .pelvicAt = 0.46f, .lowerFins = Hex(0xc8a060), .finEdge = Hex(0xd88a40), .finSpots = true,
     .eye = Hex(0xe0c050)},
    // Olive-blue back, silver flank with a pink band, black speckles over body, dorsal and tail.
    {.key = "rainbow trout", .name = "Rainbow trout", .height = 0.24f, .width = 0.12f, .peakAt = 0.55f,
     .snout = 0.52f, .stalk = 0.32f, .mouthSize = 1.3f, .back = Hex(0x3a5446), .side = Hex(0xc8ccc0),
     .belly = Hex(0xf4f2ea), .fins = Hex(0x8a8a76), .pattern = P::Stripe, .patternCount = 70,
     .patternColor = Hex(0xd8607a), .tail = T::Notched, .tailSize = 1.05f, .dorsalFrom = 0.45f, .dorsalTo = 0.6f,
     .adipose = true, .analFrom = 0.18f, .analTo = 0.28f, .pelvicAt = 0.46f, .lowerFins = Hex(0xd0a8a0),
     .finSpots = true, .eye = Hex(0xd8c890)},
    // Grey-silver, small head, a huge purple sail of a dorsal fin with a red rim.
    {.key = "grayling", .name = "Grayling", .height = 0.21f, .width = 0.1f, .peakAt = 0.55f, .snout = 0.62f,
     .mouthSize = 0.6f, .back = Hex(0x40424c), .side = Hex(0xaaaab4), .belly = Hex(0xf4f4f4), .fins = Hex(0x7a4a68),
     .pattern = P::DarkSpots, .patternCount = 14, .patternColor = Hex(0x26262c), .dorsal = D::Sail,
     .dorsalFrom = 0.36f, .dorsalTo = 0.72f, .dorsalHeight = 1.05f, .adipose = true, .analFrom = 0.16f,
     .analTo = 0.28f, .pelvicAt = 0.46f, .lowerFins = Hex(0x9a5a6a), .finEdge = Hex(0xc83a44), .finSpots = true,
     .eye = Hex(0xd0c8b0)},
    // Tiny, slim and mirror-bright with a big eye and an upturned mouth.
    {.key = "bleak", .name = "Bleak", .height = 0.19f, .width = 0.07f, .peakAt = 0.56f, .snout = 0.55f, .stalk = 0.22f,
     .backShare = 0.5f, .mouth = 0.85f, .back = Hex(0x4e8484), .side = Hex(0xe4e8ec), .belly = Hex(0xffffff),
     .fins = Hex(0xccd0d4), .pattern = P::Scales, .patternColor = Hex(0xc0c8d0), .tailSize = 1.1f,
     .dorsalFrom = 0.36f, .dorsalTo = 0.47f, .dorsalHeight = 0.45f, .analFrom = 0.14f, .analTo = 0.34f,
     .analHeight = 0.25f, .pelvicAt = 0.5f, .lowerFins = Hex(0xdcdad6), .eyeSize = 1.4f, .eye = Hex(0xe8e8e0)},
    // A small round bottom fish with a flat belly, two barbels and a row of dark blotches.
    {.key = "gudgeon", .name = "Gudgeon", .height = 0.19f, .width = 0.12f, .peakAt = 0.62f, .snout = 0.3f,
     .stalk = 0.3f, .flatHead = 0.2f, .backShare = 0.6f, .flatBelly = 0.6f, .mouth = -0.6f, .back = Hex(0x55523a),
     .side = Hex(0xa8a282), .belly = Hex(0xeee8d6), .fins = Hex(0xa09a7a), .pattern = P::Blotches,
     .patternCount = 8, .patternColor = Hex(0x34322a), .dorsalFrom = 0.46f, .dorsalTo = 0.58f,
     .dorsalHeight = 0.6f, .analFrom = 0.18f, .analTo = 0.28f, .pelvicAt = 0.5f, .finSpots = true, .barbels = 2,
     .barbelLength = 0.045f, .eyeSize = 1.25f, .eye = Hex(0xd8c890)},
    // Armoured with rows of pale bony plates, a long pointed snout with barbels underneath, a shark tail.
    {.key = "sturgeon", .name = "Sturgeon", .height = 0.13f, .width = 0.14f, .peakAt = 0.66f, .snout = 1.0f,
     .stalk = 0.28f, .flatHead = 0.4f, .backShare = 0.56f, .flatBelly = 0.65f, .mouth = -1.0f,
     .back = Hex(0x44463c), .side = Hex(0x7c7e6e), .belly = Hex(0xe2dac4), .fins = Hex(0x56564c),
     .pattern = P::Scutes, .patternCount = 11, .patternColor = Hex(0xdcd6bc), .tail = T::Shark, .tailSize = 1.1f,
     .lowerLobe = 0.55f, .dorsalFrom = 0.16f, .dorsalTo = 0.28f, .dorsalHeight = 0.55f, .analFrom = 0.14f,
     .analTo = 0.23f, .pelvicAt = 0.3f, .pectoralSize = 1.35f, .lowerFins = Hex(0x66665a), .barbels = 4,
     .barbelLength = 0.045f, .barbelsUnderSnout = true, .eyeSize = 0.7f, .eye = Hex(0xc0b890)},
    // Bright silver, steel-blue back with sparse black crosses, a thin tail wrist and a slightly forked tail.
    {.key = "atlantic salmon", .name = "Atlantic salmon", .height = 0.22f, .width = 0.11f, .peakAt = 0.56f,
     .snout = 0.66f, .stalk = 0.24f, .mouthSize = 1.4f, .back = Hex(0x34485e), .side = Hex(0xd4dce4),
     .belly = Hex(0xffffff), .fins = Hex(0x5e6874), .pattern = P::DarkSpots, .patternCount = 18,
     .patternColor = Hex(0x1e2630), .tail = T::Notched, .tailSize = 1.1f, .dorsalFrom = 0.46f, .dorsalTo = 0.6f,
     .adipose = true, .analFrom = 0.18f, .analTo = 0.28f, .pelvicAt = 0.45f, .lowerFins = Hex(0xa8b0b8),
     .eye = Hex(0xd8d8c8)},
};

constexpr int kCount = static_cast<int>(sizeof(kLooks) / sizeof(kLooks[0]));

}  // namespace

namespace FishKinds {
int Count() { return kCount; }
const FishLook& Look(int fishId) { return kLooks[fishId < 0 ? 0 : fishId % kCount]; }
int IdOf(const std::string& key) {
  for (int i = 0; i < kCount; ++i)
    if (key == kLooks[i].key) return i;
  return -1;
}
}  // namespace FishKinds
