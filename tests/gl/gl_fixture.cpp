/*
 * Builds small coloured meshes and materials in code, and gives the renderer tests a scene to draw
 * and pixels to measure. One GL context and renderer are shared by every test, while each test
 * gets its own engine. The Add helpers fill that engine, Render draws it into an image, and
 * Average and Brightness reduce the image to values a test can compare.
 */
#include "gl_fixture.h"

// Statics are destroyed in reverse order of definition, so the renderer goes before the context it
// was created under.
std::unique_ptr<EglHeadless> GlTest::context_;
std::unique_ptr<GlRenderer> GlTest::renderer_;
std::string GlTest::skipReason_;

namespace {
// u must be a unit vector at right angles to n, or the face comes out skewed or flat. For n =
// (0,0,-1) and u = (1,0,0), v is (0,1,0).
void AddFace(Mesh& m, const Vec3& centre, const Vec3& n, const Vec3& u, float half, const Color& color) {
  Vec3 v = Vec3::Cross(u, n);  // u x v = -n makes (0,1,2) wind clockwise seen from outside
  // Taken before the corners are pushed, so a second face indexes 4,5,6 and 4,6,7.
  uint32_t base = static_cast<uint32_t>(m.vertices.size());
  const Vec3 corners[4] = {centre + (-u - v) * half, centre + (-u + v) * half, centre + (u + v) * half,
                           centre + (u - v) * half};
  const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    Vertex vx;
    vx.position = corners[i];
    vx.normal = n;
    vx.uv = uvs[i];
    vx.color = color;
    m.vertices.push_back(vx);
  }
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

MeshPtr MakeCube(float size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  float h = size * 0.5f;
  const Vec3 normals[6] = {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()};
  for (const Vec3& n : normals) {
    // Up is parallel to the top and bottom normals; their cross product would be zero and flatten
    // those faces to a line.
    Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::right() : Vec3::up();
    AddFace(*m, n * h, n, u, h, color);
  }
  m->RecalculateBounds();
  return m;
}

MeshPtr MakeQuad(float size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  AddFace(*m, Vec3::zero(), Vec3::back(), Vec3::right(), size * 0.5f, color);
  m->RecalculateBounds();
  return m;
}

MeshPtr MakeGround(float size, const Color& color) {
  auto m = std::make_shared<Mesh>();
  AddFace(*m, Vec3::zero(), Vec3::up(), Vec3::right(), size * 0.5f, color);
  m->RecalculateBounds();
  return m;
}

MaterialPtr MakeMaterial(ShaderKind kind, const Color& color, bool transparent) {
  auto m = std::make_shared<Material>();
  m->shader = kind;
  m->color = color;
  m->transparent = transparent;
  return m;
}

Color Average(const RenderImage& img, int x, int y, int r) {
  Color sum(0, 0, 0, 0);
  int n = 0;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx) {
      // Pixels outside the image are not counted: with r = 2 at (0, 0), 9 of the 25 remain.
      if (x + dx < 0 || y + dy < 0 || x + dx >= img.width || y + dy >= img.height) continue;
      sum = sum + img.At(x + dx, y + dy);
      ++n;
    }
  return n ? sum * (1.0f / static_cast<float>(n)) : sum;
}

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

void GlTest::SetUpTestSuite() {
  // Runs once per suite, but a success or a recorded failure settles it for the whole program.
  if (renderer_ || !skipReason_.empty()) return;
  std::string error;
  context_ = EglHeadless::Create(&error);
  if (context_) renderer_ = GlRenderer::Create(&error);
  if (!renderer_) {
    context_.reset();
    skipReason_ = "no headless OpenGL ES 3 context: " + error;
  }
}

// Left empty so that later suites reuse the renderer.
void GlTest::TearDownTestSuite() {}

void GlTest::SetUp() {
  // Skipping returns here, leaving engine_ null.
  if (!renderer_) GTEST_SKIP() << skipReason_;
  engine_ = std::make_unique<Engine>();
  Camera::SetScreenSize(1280, 720);
}

Camera* GlTest::AddCamera(const std::string& name, const Vec3& position, const Quat& rotation) {
  GameObject* go = engine_->CreateGameObject(name);
  go->transform.SetPosition(position);
  go->transform.SetRotation(rotation);
  auto* cam = go->AddComponent<Camera>();
  cam->farClipPlane = 500.0f;
  return cam;
}

MeshRenderer* GlTest::AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, const Vec3& position,
                              const Quat& rotation) {
  GameObject* go = engine_->CreateGameObject(name);
  go->transform.SetPosition(position);
  go->transform.SetRotation(rotation);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return r;
}

Light* GlTest::AddSun(const Vec3& euler, float intensity) {
  GameObject* go = engine_->CreateGameObject("Sun");
  go->transform.SetRotation(Quat::Euler(euler));
  auto* l = go->AddComponent<Light>();
  l->intensity = intensity;
  settings().sun = l;
  return l;
}

RenderImage GlTest::Render(int width, int height) {
  RenderImage img;
  // A failed expectation does not stop the test; the image is still returned.
  EXPECT_TRUE(renderer_->RenderToImage(*engine_, width, height, img)) << renderer_->lastError();
  return img;
}
