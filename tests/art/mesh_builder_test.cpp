// Primitive shapes: closed, outward-wound, unit normals, the sizes asked for.
#include <gtest/gtest.h>

#include "art/mesh_builder.h"
#include "art/terrain_builder.h"
#include "mesh_check.h"

// Builds primitive shapes, extruded outlines and a generated lake bed, and checks them by
// measuring the geometry rather than against stored meshes. Each primitive is paired with the
// bounds that follow from its arguments and goes through the checks of mesh_check.h for validity,
// closedness and winding. Concave outlines are judged by their exact triangle count. The terrain
// is generated as a height grid, meshed, and its vertices are sorted by height above the water to
// check their colours.
TEST(MeshBuilderTest, PrimitivesAreClosedOutwardAndSized) {
  struct Case {
    const char* name;
    Mesh mesh;
    Vec3 min, max;
  };
  const Color c = Color::white();
  // Cylinder, cone and lathe stand on y = 0, while box, sphere, capsule and torus are centred on
  // the origin. The torus reaches 1 + 0.2 = 1.2 in x and z.
  Case cases[] = {
      {"box", MeshBuilder::Box({2, 1, 0.5f}, c), {-1, -0.5f, -0.25f}, {1, 0.5f, 0.25f}},
      {"cylinder", MeshBuilder::Cylinder(0.5f, 2, 16, c), {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}},
      {"cone", MeshBuilder::Cone(1, 3, 12, c), {-1, 0, -1}, {1, 3, 1}},
      {"sphere", MeshBuilder::Sphere(1, 16, 10, c), {-1, -1, -1}, {1, 1, 1}},
      {"capsule", MeshBuilder::Capsule(0.25f, 2, 12, c), {-0.25f, -1, -0.25f}, {0.25f, 1, 0.25f}},
      {"torus", MeshBuilder::Torus(1, 0.2f, 24, 8, c), {-1.2f, -0.2f, -1.2f}, {1.2f, 0.2f, 1.2f}},
      {"lathe with caps", MeshBuilder::Lathe({{0.3f, 0}, {0.5f, 1}, {0.2f, 2}}, 10, c), {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}},
      {"extrude", MeshBuilder::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 0.4f}, {0, 1}}, 0.2f, c), {0, 0, -0.1f}, {2, 1, 0.1f}},
      {"tube", MeshBuilder::Tube({{0, 0, 0}, {0, 1, 0}, {1, 2, 0}}, 0.1f, 8, c), {-0.1f, 0, -0.1f}, {1.1f, 2.1f, 0.1f}},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    ExpectValidMesh(k.mesh, k.name);
    EXPECT_TRUE(IsClosed(k.mesh));
    for (int a = 0; a < 3; ++a) {
      // Rings of few sides may miss the ideal extent: with 10 sides and radius 0.5, an axis
      // halfway between two vertices sees 0.5 x cos 18 degrees = 0.476, or 0.024 short.
      EXPECT_NEAR(k.mesh.boundsMin[a], k.min[a], 0.03f);
      EXPECT_NEAR(k.mesh.boundsMax[a], k.max[a], 0.12f);
    }
  }
  // Convex shapes: every triangle winds outward, and vertex normals agree with the winding.
  for (int i : {0, 1, 2, 3, 4, 6}) {
    // The torus, the notched extrusion and the bent tube are left out, because a correct face of
    // theirs can point toward the centre.
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(InwardShare(cases[i].mesh), 0.0f);
  }
}

TEST(MeshBuilderTest, ConcaveOutlinesTriangulateFully) {
  // A forked tail and a star: a face of n points needs n - 2 triangles on each side.
  std::vector<Vec2> fork{{0, 0.1f}, {-0.2f, 0.3f}, {-0.15f, 0}, {-0.2f, -0.3f}, {0, -0.1f}};
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, alternating between radius 1 and 0.4, make five tips with a
    // notch after each.
    float a = 6.2831853f * i / 10, r = i % 2 ? 0.4f : 1.0f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  for (const auto& outline : {fork, star}) {
    Mesh m = MeshBuilder::Extrude(outline, 0.1f, Color::white());
    size_t n = outline.size();
    // Two faces of n - 2 triangles plus two triangles for each side wall: the fork with 5 points
    // needs 16 and the star with 10 needs 36.
    EXPECT_EQ(m.indices.size() / 3, 2 * (n - 2) + 2 * n);
    EXPECT_TRUE(IsClosed(m));
  }
}

TEST(TerrainBuilderTest, LakeHasWaterBeachAndGrassColouredByHeight) {
  TerrainShape shape;
  shape.samples = 33;
  HeightGrid grid = TerrainBuilder::Generate(shape);
  ASSERT_EQ(grid.heights.size(), 33u * 33u);
  Mesh m = TerrainBuilder::BuildMesh(grid, shape.waterLevel);
  ExpectValidMesh(m, "terrain");
  int under = 0, beach = 0, green = 0;
  for (const Vertex& v : m.vertices) {
    float above = v.position.y - shape.waterLevel;
    if (above < -0.3f) ++under;
    if (above > -0.3f && above < 0.45f && v.normal.y > 0.9f) {
      ++beach;
      // Red may fall slightly below green: a green of 0.8 asks for a red above 0.76.
      EXPECT_GT(v.color.r, v.color.g * 0.95f) << "beach vertices are sandy";
    }
    // Vertices between 0.45 and 1.5 above the water, and steeper ones, are in neither colour
    // check.
    if (above > 1.5f && v.normal.y > 0.95f) {
      ++green;
      EXPECT_GT(v.color.g, v.color.r) << "flat high ground is grass";
    }
  }
  // Without these minimums the colour checks above could pass by never running.
  EXPECT_GT(under, 20);
  EXPECT_GT(beach, 5);
  EXPECT_GT(green, 20);
  // Every triangle faces up, so the ground is never culled from above.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3& a = m.vertices[m.indices[i]].position;
    // A positive y means the triangle faces up; one standing upright or with no area fails as
    // well.
    Vec3 n = Vec3::Cross(m.vertices[m.indices[i + 1]].position - a, m.vertices[m.indices[i + 2]].position - a);
    ASSERT_GT(n.y, 0);
  }
  // The same shape always gives the same ground.
  EXPECT_EQ(TerrainBuilder::Generate(shape).heights, grid.heights);
  // Index 16 is the middle of 0 to 32, so sampling at (60, 60) must land on that grid point.
  EXPECT_NEAR(grid.Sample(60, 60), grid.At(16, 16), 1e-4f);
}
