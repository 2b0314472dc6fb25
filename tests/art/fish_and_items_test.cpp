// Fish of every kind and every item category: valid models, distinct looks, usable icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "art/art_library.h"
#include "art/bait_builder.h"
#include "art/fish_builder.h"
#include "art/icon_renderer.h"
#include "mesh_check.h"

namespace {
// Mean colour and silhouette of an icon, to tell looks apart.
struct Signature {
  // The colours are means on the 0 to 255 scale over the opaque pixels; coverage is the opaque
  // share, 0 to 1.
  float r = 0, g = 0, b = 0, coverage = 0;
  // One entry per pixel, in the texture's own order, true where the pixel is opaque.
  std::vector<bool> mask;
};
// Walks the pixels four bytes at a time and takes colour only from those with alpha above 128, so
// the clear background does not pull the means toward its own colour.
Signature Sign(const Texture& t) {
  Signature s;
  size_t n = 0;
  for (size_t i = 0; i < t.rgba.size(); i += 4) {
    bool on = t.rgba[i + 3] > 128;
    s.mask.push_back(on);
    if (!on) continue;
    s.r += t.rgba[i];
    s.g += t.rgba[i + 1];
    s.b += t.rgba[i + 2];
    ++n;
  }
  // An icon with no opaque pixel keeps a black mean instead of dividing by zero.
  if (n) s.r /= n, s.g /= n, s.b /= n;
  s.coverage = static_cast<float>(n) / s.mask.size();
  return s;
}
// Adds the share of pixels whose masks disagree to the mean colour gap, each from 0 to 1. Two 128
// x 128 icons that differ in 328 pixels get 328 / 16384 = 0.02 from shape alone; mean reds 15
// apart, with equal green and blue, give 15 / 765, also about 0.02. Both icons must have the same
// size, since b's mask is indexed by a's length.
float Difference(const Signature& a, const Signature& b) {
  size_t diff = 0;
  for (size_t i = 0; i < a.mask.size(); ++i) diff += a.mask[i] != b.mask[i];
  float shape = static_cast<float>(diff) / a.mask.size();
  float colour = (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / (3 * 255.0f);
  return shape + colour;
}
}  // namespace

// Every catalog species, in catalog order, has a look of its own: callers address looks by the
// species' position in the catalog.
TEST(FishArtTest, LooksFollowTheFishCatalogEntryForEntry) {
  std::ifstream in(std::string(FISHING_CONTENT_DIR) + "/fish.json");
  ASSERT_TRUE(in);
  nlohmann::json catalog = nlohmann::json::parse(in)["fish"];
  // Stops the test on a mismatch, because the loop uses the same id to index the JSON array.
  ASSERT_EQ(FishKinds::Count(), static_cast<int>(catalog.size()));
  for (int id = 0; id < FishKinds::Count(); ++id) {
    std::string name = catalog[id]["Name"];
    std::string key = name;
    // The key is the catalog name in lower case. The cast to unsigned char is needed because
    // tolower is undefined for negative char values.
    for (char& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(FishKinds::Look(id).name, name) << id;
    EXPECT_EQ(FishKinds::Look(id).key, key) << id;
  }
}

namespace {
int Triangles(const Mesh& m) { return static_cast<int>(m.indices.size() / 3); }

// Share of triangles whose vertex normals point against the side the triangle faces.
float FlippedNormalShare(const Mesh& m) {
  int flipped = 0, total = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    // Left unnormalised: its length is twice the triangle's area and its direction follows the
    // winding.
    Vec3 n = Vec3::Cross(b.position - a.position, c.position - a.position);
    // Slivers with a cross product shorter than 1e-7 have no dependable direction, so they count
    // neither as flipped nor in the total.
    if (n.sqrMagnitude() < 1e-14f) continue;
    ++total;
    // The sum of the three vertex normals stands for their average; a right angle to the face
    // counts as flipped too.
    if (Vec3::Dot(n, a.normal + b.normal + c.normal) <= 0) ++flipped;
  }
  // A mesh without a usable triangle scores 1, so it fails the limit instead of passing unnoticed.
  return total ? static_cast<float>(flipped) / total : 1.0f;
}
}  // namespace

TEST(FishArtTest, FishMeshesAreClosedConsistentlyLitAndWithinAPhoneBudget) {
  for (int id = 0; id < FishKinds::Count(); ++id) {
    const FishLook& look = FishKinds::Look(id);
    Mesh m = FishBuilder::BuildFishMesh(look, id);
    EXPECT_TRUE(IsClosed(m)) << look.key;
    // At the full budget of 4000 triangles this leaves room for 7 flipped ones, since 8 / 4000 is
    // already 0.002.
    EXPECT_LT(FlippedNormalShare(m), 0.002f) << look.key;
    EXPECT_LE(Triangles(m), 4000) << look.key;
  }
}

namespace {
// Mean sideways offset of the vertices in slices along the body, snout to tail.
std::vector<float> MidlineX(const Mesh& m, int slices) {
  std::vector<float> sum(slices, 0), count(slices, 0);
  for (const Vertex& v : m.vertices) {
    // The body runs from z = 0.5 at the snout to -0.5 at the tail. With 10 slices, z = 0.12 gives
    // 3.8 and so slice 3, while z = -0.5 gives 10 and is clamped to slice 9.
    int k = std::clamp(static_cast<int>((0.5f - v.position.z) * slices), 0, slices - 1);
    sum[k] += v.position.x;
    count[k] += 1;
  }
  // A slice without vertices reads as 0, which is on the body's axis.
  for (int k = 0; k < slices; ++k) sum[k] = count[k] ? sum[k] / count[k] : 0;
  return sum;
}
}  // namespace

TEST(FishArtTest, EelIsLongSinuousAndFringedWhileOtherFishAreStraight) {
  for (int id = 0; id < FishKinds::Count(); ++id) {
    const FishLook& look = FishKinds::Look(id);
    Mesh m = FishBuilder::BuildFishMesh(look, id);
    std::vector<float> mid = MidlineX(m, 10);
    float lo = *std::min_element(mid.begin(), mid.end()), hi = *std::max_element(mid.begin(), mid.end());
    // The other species must keep every slice mean within a band of 0.01, then skip the eel's
    // checks.
    if (std::string(look.key) != "eel") {
      EXPECT_LT(hi - lo, 0.01f) << look.key << " bends sideways";
      continue;
    }
    // Snake-like proportions, and an S: the midline swings to both sides, not a straight rod.
    EXPECT_LT(m.boundsMax.y - m.boundsMin.y, 0.13f);
    EXPECT_GT(hi, 0.01f);
    EXPECT_LT(lo, -0.01f);
    // The fringe runs round the tail: the last tenth of the eel stays deep although the body
    // itself narrows to a point there.
    float tailTop = -1, tailBottom = 1;
    // The starting values are the wrong way round on purpose: the first tail vertex replaces both,
    // and with no vertex there the depth would be -2 and fail the check below.
    for (const Vertex& v : m.vertices)
      if (v.position.z < -0.4f) tailTop = std::max(tailTop, v.position.y), tailBottom = std::min(tailBottom, v.position.y);
    EXPECT_GT(tailTop - tailBottom, 0.6f * look.height);
  }
}

TEST(FishArtTest, EveryFishKindHasAValidOneMetreModel) {
  std::set<std::string> keys;
  for (int id = 0; id < FishKinds::Count(); ++id) {
    Model m = ArtLibrary::FishModel(id);
    std::string what = FishKinds::Look(id).key;
    ExpectValidModel(m, what);
    keys.insert(what);
    Vec3 lo, hi;
    m.Bounds(lo, hi);
    // Accepts lengths from 0.88 to 1.12 along z.
    EXPECT_NEAR(hi.z - lo.z, 1.0f, 0.12f) << what;
    EXPECT_GT(hi.y - lo.y, 0.05f) << what;
    EXPECT_LT(hi.x - lo.x, 0.6f) << what;
    // IdOf must undo Look for each id, which can hold only while the keys are unique.
    EXPECT_EQ(FishKinds::IdOf(what), id);
  }
  // The set swallows repeated keys, so a smaller size means that two kinds share one.
  EXPECT_EQ(keys.size(), static_cast<size_t>(FishKinds::Count()));
  // An unknown key gives -1, not a wrapped id.
  EXPECT_EQ(FishKinds::IdOf("kraken"), -1);
  // Ids beyond the table wrap instead of failing.
  EXPECT_STREQ(FishKinds::Look(FishKinds::Count()).key, FishKinds::Look(0).key);
  // A negative id gives the first look; it does not count back from the end of the table.
  EXPECT_STREQ(FishKinds::Look(-3).key, FishKinds::Look(0).key);
}

TEST(FishArtTest, FishKindsLookDistinctAndBuildTheSameEveryTime) {
  std::vector<Signature> sigs;
  // Signs each icon once up front; the loops below then compare each pair a < b a single time, as
  // Difference is symmetric.
  for (int id = 0; id < FishKinds::Count(); ++id) sigs.push_back(Sign(*ArtLibrary::FishIcon(id)));
  for (int a = 0; a < FishKinds::Count(); ++a)
    for (int b = a + 1; b < FishKinds::Count(); ++b)
      EXPECT_GT(Difference(sigs[a], sigs[b]), 0.02f) << FishKinds::Look(a).key << " vs " << FishKinds::Look(b).key;
  Mesh once = FishBuilder::BuildFishMesh(FishKinds::Look(4), 4);
  Mesh again = FishBuilder::BuildFishMesh(FishKinds::Look(4), 4);
  // Must hold before the loop, which indexes both meshes by the first one's size.
  ASSERT_EQ(once.vertices.size(), again.vertices.size());
  for (size_t i = 0; i < once.vertices.size(); ++i) {
    ASSERT_EQ(once.vertices[i].position, again.vertices[i].position);
    ASSERT_EQ(once.vertices[i].color, again.vertices[i].color);
  }
}

TEST(ItemArtTest, EveryCategoryGivesAValidModelAndAFramedIcon) {
  for (const std::string& cat : ArtLibrary::CategoryTags())
    for (int id = 0; id < 5; ++id)
      for (bool spinning : {false, true}) {
        // Bait is the category tried with both values of the flag, so it gets 10 runs and each
        // other tag 5.
        if (spinning && cat != "Bait") continue;
        std::string what = cat + " " + std::to_string(id) + (spinning ? " lure" : "");
        ExpectValidModel(ArtLibrary::ItemModel(cat, id, spinning), what);
        TexturePtr icon = ArtLibrary::ItemIcon(cat, id, spinning);
        ASSERT_EQ(icon->width, 128);
        // The corner checks below index this buffer, so its size is settled first.
        ASSERT_EQ(icon->rgba.size(), 128u * 128u * 4u);
        float cover = IconRenderer::Coverage(*icon);
        // The two limits catch an icon that is nearly empty and one that fills its frame.
        EXPECT_GT(cover, 0.015f) << what;
        EXPECT_LT(cover, 0.9f) << what;
        // Corners stay clear: the model is framed with a margin.
        EXPECT_EQ(icon->rgba[3], 0) << what;
        // The last byte is the alpha of the last pixel, the corner diagonally opposite the one at
        // rgba[3].
        EXPECT_EQ(icon->rgba[icon->rgba.size() - 1], 0) << what;
      }
  // An unknown tag gives a model with no parts rather than an error.
  EXPECT_TRUE(ArtLibrary::ItemModel("rod", 0).parts.empty()) << "tags are case-sensitive";
  EXPECT_TRUE(ArtLibrary::ItemModel("Fish", 0).parts.empty());
  ExpectValidModel(ArtLibrary::LandingNetModel(), "landing net");
}

TEST(ItemArtTest, BaitIdsMapToNaturalBaitsOrLures) {
  // The same twelve ids are tried both ways, so the flag alone decides between natural bait and
  // lure.
  for (int id = 0; id < 12; ++id) {
    EXPECT_FALSE(BaitBuilder::IsLure(BaitBuilder::KindFor(id, false)));
    EXPECT_TRUE(BaitBuilder::IsLure(BaitBuilder::KindFor(id, true)));
  }
  // Spoon, spinner and wobbler differ from each other.
  Signature s0 = Sign(*ArtLibrary::ItemIcon("Bait", 0, true));
  Signature s1 = Sign(*ArtLibrary::ItemIcon("Bait", 1, true));
  Signature s2 = Sign(*ArtLibrary::ItemIcon("Bait", 2, true));
  EXPECT_GT(Difference(s0, s1), 0.02f);
  EXPECT_GT(Difference(s1, s2), 0.02f);
}
