#include "art/fish_kinds.h"

namespace {

constexpr Color Hex(unsigned v) {
  return Color{((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
}

using P = FishPattern;
using T = TailShape;
using D = DorsalKind;

// key, height, width, peak, snout, stalk, flatHead, back, side, belly, fins,
// pattern, count, pattern colour, tail, tail size, dorsal, from, to, height, second, adipose,
// anal from, to, lower fins, barbels, barbel length, eye.
const FishLook kLooks[] = {
    {"perch", 0.27f, 0.12f, 0.58f, 0.55f, 0.26f, 0.0f, Hex(0x4a5a2a), Hex(0x9fa94c), Hex(0xeee6c4), Hex(0x8c8a62),
     P::Bars, 6, Hex(0x2b3216), T::Forked, 1.0f, D::Spiny, 0.44f, 0.72f, 0.55f, true, false, 0.18f, 0.30f,
     Hex(0xe0542a), 0, 0, Hex(0xd8b030)},
    {"roach", 0.28f, 0.10f, 0.56f, 0.5f, 0.24f, 0.0f, Hex(0x3e5262), Hex(0xc6ccd2), Hex(0xf4f4f0), Hex(0x9a8c84),
     P::Scales, 0, Hex(0x9aa2aa), T::Forked, 1.0f, D::Soft, 0.42f, 0.6f, 0.5f, false, false, 0.2f, 0.33f,
     Hex(0xd84a30), 0, 0, Hex(0xd83a2a)},
    {"bream", 0.42f, 0.09f, 0.52f, 0.5f, 0.18f, 0.0f, Hex(0x40382a), Hex(0xa48c52), Hex(0xdccfa2), Hex(0x5a5048),
     P::Scales, 0, Hex(0x7a6a40), T::Forked, 1.15f, D::Soft, 0.45f, 0.62f, 0.55f, false, false, 0.12f, 0.45f,
     Hex(0x5a5048), 0, 0, Hex(0xc0b090)},
    {"carp", 0.31f, 0.16f, 0.56f, 0.42f, 0.26f, 0.1f, Hex(0x56461e), Hex(0xbc923e), Hex(0xe6cc92), Hex(0x8a6a40),
     P::Scales, 0, Hex(0x6a5020), T::Forked, 1.0f, D::Soft, 0.25f, 0.66f, 0.45f, false, false, 0.15f, 0.26f,
     Hex(0xa06a3a), 4, 0.05f, Hex(0xd0a040)},
    {"pike", 0.15f, 0.11f, 0.42f, 0.9f, 0.45f, 0.7f, Hex(0x34462a), Hex(0x6e7e3a), Hex(0xe8e6c4), Hex(0x8e6432),
     P::LightSpots, 40, Hex(0xd6d27a), T::Forked, 0.85f, D::Soft, 0.1f, 0.24f, 0.8f, false, false, 0.1f, 0.22f,
     Hex(0xa0602e), 0, 0, Hex(0xe0c040)},
    {"zander", 0.19f, 0.11f, 0.6f, 0.72f, 0.3f, 0.1f, Hex(0x46504a), Hex(0xa4aca4), Hex(0xf2f2ee), Hex(0x8a8c84),
     P::Bars, 8, Hex(0x5a625a), T::Forked, 1.0f, D::Spiny, 0.42f, 0.7f, 0.6f, true, false, 0.16f, 0.3f,
     Hex(0xbab8ac), 0, 0, Hex(0xd6d0c0)},
    {"tench", 0.27f, 0.14f, 0.5f, 0.3f, 0.38f, 0.0f, Hex(0x263618), Hex(0x6a722e), Hex(0xb8a650), Hex(0x2e3822),
     P::Plain, 0, Hex(0x000000), T::Square, 1.0f, D::Soft, 0.4f, 0.56f, 0.5f, false, false, 0.2f, 0.3f,
     Hex(0x2e3822), 2, 0.03f, Hex(0xd0402a)},
    {"catfish", 0.14f, 0.16f, 0.82f, 0.15f, 0.3f, 1.0f, Hex(0x2a2c28), Hex(0x5a5c4c), Hex(0xd4d2c2), Hex(0x3a3c34),
     P::Mottled, 30, Hex(0x3a3a30), T::Rounded, 0.8f, D::Small, 0.66f, 0.72f, 0.3f, false, false, 0.02f, 0.62f,
     Hex(0x3a3c34), 6, 0.22f, Hex(0x8a8a70)},
    {"trout", 0.23f, 0.11f, 0.55f, 0.58f, 0.32f, 0.0f, Hex(0x5a5030), Hex(0xb4a462), Hex(0xf2eac4), Hex(0x8a7a50),
     P::RedSpots, 46, Hex(0x2a1e18), T::Square, 1.0f, D::Soft, 0.45f, 0.6f, 0.5f, false, true, 0.18f, 0.28f,
     Hex(0xc0a060), 0, 0, Hex(0xe0c050)},
    {"crucian", 0.44f, 0.12f, 0.5f, 0.45f, 0.3f, 0.0f, Hex(0x5a4a1e), Hex(0xcaa23e), Hex(0xeed494), Hex(0xa06e30),
     P::Scales, 0, Hex(0x8a6a28), T::Notched, 1.0f, D::Soft, 0.3f, 0.62f, 0.4f, false, false, 0.18f, 0.28f,
     Hex(0xb07230), 0, 0, Hex(0xd0a040)},
    {"rudd", 0.31f, 0.10f, 0.55f, 0.5f, 0.24f, 0.0f, Hex(0x485a3c), Hex(0xd4c27e), Hex(0xf6f2e0), Hex(0xd8402a),
     P::Scales, 0, Hex(0xa49a60), T::Forked, 1.0f, D::Soft, 0.36f, 0.52f, 0.5f, false, false, 0.18f, 0.3f,
     Hex(0xe8361e), 0, 0, Hex(0xe0a030)},
    {"chub", 0.22f, 0.13f, 0.62f, 0.28f, 0.32f, 0.2f, Hex(0x34444a), Hex(0xbcbcb2), Hex(0xf4f2ea), Hex(0x9a8a6a),
     P::Scales, 0, Hex(0x5a6064), T::Forked, 1.0f, D::Soft, 0.42f, 0.56f, 0.5f, false, false, 0.18f, 0.3f,
     Hex(0xe0703a), 0, 0, Hex(0xd8c8a0)},
    {"ide", 0.27f, 0.11f, 0.56f, 0.42f, 0.26f, 0.0f, Hex(0x46506a), Hex(0xccc4a2), Hex(0xf6f4ec), Hex(0xd0764a),
     P::Scales, 0, Hex(0x9a9480), T::Forked, 1.0f, D::Soft, 0.42f, 0.56f, 0.5f, false, false, 0.18f, 0.32f,
     Hex(0xe07a44), 0, 0, Hex(0xe0c070)},
    {"asp", 0.22f, 0.10f, 0.56f, 0.62f, 0.24f, 0.0f, Hex(0x36485e), Hex(0xd2d6dc), Hex(0xfafafa), Hex(0x8a8a90),
     P::Plain, 0, Hex(0x000000), T::Forked, 1.2f, D::Soft, 0.42f, 0.56f, 0.55f, false, false, 0.14f, 0.3f,
     Hex(0xc88070), 0, 0, Hex(0xe0d8b0)},
    {"eel", 0.065f, 0.055f, 0.7f, 0.55f, 0.55f, 0.2f, Hex(0x283018), Hex(0x5c5c2a), Hex(0xd6c884), Hex(0x3a3c20),
     P::Plain, 0, Hex(0x000000), T::EelTip, 1.0f, D::Soft, 0.0f, 0.55f, 0.5f, false, false, 0.0f, 0.45f,
     Hex(0x3a3c20), 0, 0, Hex(0xc0b070)},
    {"burbot", 0.13f, 0.12f, 0.76f, 0.3f, 0.3f, 0.6f, Hex(0x3a3420), Hex(0x7c6c42), Hex(0xd6cca4), Hex(0x5a4c30),
     P::Mottled, 36, Hex(0x2e2818), T::Rounded, 0.8f, D::Soft, 0.08f, 0.58f, 0.35f, true, false, 0.06f, 0.5f,
     Hex(0x5a4c30), 1, 0.06f, Hex(0xb0a070)},
    {"bleak", 0.2f, 0.07f, 0.55f, 0.62f, 0.22f, 0.0f, Hex(0x5e8a8a), Hex(0xe2e6ea), Hex(0xffffff), Hex(0xc8ccd0),
     P::Plain, 0, Hex(0x000000), T::Forked, 1.1f, D::Soft, 0.36f, 0.48f, 0.45f, false, false, 0.14f, 0.32f,
     Hex(0xd8dce0), 0, 0, Hex(0xe0e0d8)},
    {"grayling", 0.22f, 0.10f, 0.55f, 0.6f, 0.26f, 0.0f, Hex(0x46464e), Hex(0xaaaab4), Hex(0xf4f4f4), Hex(0x8a4a62),
     P::DarkSpots, 14, Hex(0x26262c), T::Forked, 1.0f, D::Sail, 0.4f, 0.72f, 1.1f, false, true, 0.16f, 0.28f,
     Hex(0x9a5a6a), 0, 0, Hex(0xd0c8b0)},
    {"salmon", 0.22f, 0.11f, 0.56f, 0.66f, 0.28f, 0.0f, Hex(0x384a5e), Hex(0xd2dae2), Hex(0xffffff), Hex(0x6a7480),
     P::DarkSpots, 24, Hex(0x222a34), T::Notched, 1.05f, D::Soft, 0.46f, 0.6f, 0.5f, false, true, 0.18f, 0.28f,
     Hex(0xb0b6bc), 0, 0, Hex(0xd8d8c8)},
    {"sturgeon", 0.13f, 0.13f, 0.66f, 1.0f, 0.28f, 0.4f, Hex(0x48483e), Hex(0x848474), Hex(0xe2dac4), Hex(0x5a5a50),
     P::Scutes, 13, Hex(0xd8d2b8), T::Shark, 1.1f, D::Soft, 0.18f, 0.3f, 0.5f, false, false, 0.14f, 0.24f,
     Hex(0x6a6a5a), 4, 0.05f, Hex(0xc0b890)},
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
