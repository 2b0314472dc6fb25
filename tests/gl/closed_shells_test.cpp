// Which triangles the renderer may cull from behind although their material is two-sided.
#include <gtest/gtest.h>

#include <algorithm>

#include "gl_fixture.h"
#include "platform/gl/closed_shells.h"

namespace {

// The mesh's triangles reversed (an inside-out shell).
Mesh Reversed(Mesh m) {
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) std::swap(m.indices[i + 1], m.indices[i + 2]);
  return m;
}

// The foliage sway reads a height from uv.y: copies of a corner carry the same one.
Mesh WithSwayHeights(Mesh m) {
  for (Vertex& v : m.vertices) v.uv.y = v.position.y + 0.5f;
  return m;
}

Mesh Moved(Mesh m, const Vec3& by) {
  for (Vertex& v : m.vertices) v.position += by;
  return m;
}

TEST(ClosedShells, OnlyWatertightShellsWoundOutwardComeFirst) {
  const Mesh cube = WithSwayHeights(*MakeCube(1));  // faces with their own corners, wound clockwise from outside
  Mesh open = cube;
  open.indices.resize(open.indices.size() - 6);  // one face missing
  Mesh card = *MakeQuad(1);  // modelled from both sides: closed, but enclosing nothing
  card.Append(Reversed(card));
  Mesh cracked = cube;  // copies of one corner that the sway would move apart
  for (Vertex& v : cracked.vertices)
    if (v.position == cracked.vertices[0].position && &v != &cracked.vertices[0]) v.uv.y += 0.5f;
  Mesh mixed = card;
  mixed.Append(Moved(cube, {3, 0, 0}));
  mixed.Append(Moved(open, {-3, 0, 0}));

  const struct {
    const char* what;
    Mesh mesh;
    size_t closed;  // triangles
  } cases[] = {
      {"a cube", cube, 12},           {"a cube with a face missing", open, 0}, {"a cube inside out", Reversed(cube), 0},
      {"a card seen from both sides", card, 0}, {"a cube with a corner that comes apart", cracked, 0},
      {"a cube among open shells", mixed, 12},
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> indices = c.mesh.indices;
    const size_t count = ClosedShells::MoveToFront(c.mesh.vertices, indices);
    EXPECT_EQ(count, c.closed * 3) << c.what;
    // Every triangle is kept, just reordered, and the closed ones are whole triangles of a shell.
    std::vector<uint32_t> before = c.mesh.indices, after = indices;
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after) << c.what;
  }
}

// A two-sided closed shell seen from outside looks the same with its back faces culled; from
// inside its bounds it is drawn whole, so its inside still shows.
TEST_F(GlTest, ClosedTwoSidedShellIsCulledFromBehindOnlyFromOutside) {
  Camera* cam = AddCamera("Cam", {0, 0, -6});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  AddSun({30, 20, 0});
  MaterialPtr twoSided = MakeMaterial(ShaderKind::Lit, Color::green());
  twoSided->doubleSided = true;
  AddMesh("Crown", std::make_shared<Mesh>(WithSwayHeights(*MakeCube(2))), twoSided, {0, 0, 0}, Quat::Euler(20, 30, 0));
  Render();  // uploaded; the shells are sorted once the mesh has stayed the same
  RenderImage outside = Render();
  EXPECT_EQ(renderer_->stats().shellTriangles, 12) << "the closed shell is culled from behind";
  EXPECT_EQ(renderer_->stats().drawCalls, 1);
  Color c = Average(outside, 160, 90);
  EXPECT_GT(c.g, 0.2f) << "its front is drawn";
  cam->transform().SetPosition({0, 0, 0});
  Color inside = Average(Render(), 160, 90);
  EXPECT_EQ(renderer_->stats().shellTriangles, 0);
  EXPECT_GT(inside.g, 0.05f) << "from inside, the far wall's inner side";
}

// A blended surface fading out to nothing (a shore) leaves out the triangles whose corners are
// all of alpha 0: they change no pixel.
TEST_F(GlTest, BlendedTrianglesOfNoAlphaAtAllAreLeftOut) {
  Camera* cam = AddCamera("Cam", {0, 0, -3});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  AddMesh("Back", MakeQuad(6), MakeMaterial(ShaderKind::Unlit, Color::red()), {0, 0, 1});
  auto at = [](float x) { return Mat4::TRS({x, 0, 0}, Quat::identity(), Vec3::one()); };
  auto mesh = std::make_shared<Mesh>(*MakeQuad(1, Color(1, 1, 1, 0.5f)));
  mesh->Append(*MakeQuad(1, Color(1, 1, 1, 0)), at(1.1f));  // clear all over
  Mesh fading = *MakeQuad(1, Color(1, 1, 1, 0.5f));       // clear on one side only
  for (Vertex& v : fading.vertices)
    if (v.position.x < 0) v.color.a = 0;
  mesh->Append(fading, at(-1.1f));
  MeshRenderer* glass = AddMesh("Glass", mesh, MakeMaterial(ShaderKind::Unlit, Color::white(), true), {0, 0, 0});
  RenderImage before = Render();
  const int64_t all = renderer_->stats().triangles;
  RenderImage after = Render();  // the mesh stayed the same: its clear triangles go last
  EXPECT_EQ(renderer_->stats().triangles, all - 2) << "the clear quad's two triangles";
  EXPECT_EQ(before.rgba, after.rgba);
  glass->material->shader = ShaderKind::Foliage;  // drawn solid whatever its alpha
  Render();
  Render();
  EXPECT_EQ(renderer_->stats().triangles, all);
}

}  // namespace
