/*
 * Draws an engine's scene with OpenGL ES 3 to the window, an offscreen target or an image. The
 * entry points lead to Draw, where Gather resolves components into one Frame of items and
 * DrawCamera then runs per camera in order of depth. DrawCamera culls and sorts the items for its
 * view, then draws opaque items, sky, lines and blended items in that order; the UI follows at
 * full size. Init must succeed first. Items carry per-camera results such as sortKey, and camera
 * stamps tell programs when their view uniforms are out of date.
 */
#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/atlas_font_metrics.h"
#include "platform/gl/gl_shaders.h"
#include "platform/gl/line_ribbon.h"
#include "platform/gl/png_writer.h"

namespace {

// Inverse transpose of the upper 3x3 of m, column-major, for transforming normals.
void NormalMatrix(const Mat4& m, float out[9]) {
  float a = m.at(0, 0), b = m.at(0, 1), c = m.at(0, 2);
  float d = m.at(1, 0), e = m.at(1, 1), f = m.at(1, 2);
  float g = m.at(2, 0), h = m.at(2, 1), i = m.at(2, 2);
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  // A matrix squashed flat has no inverse; a scale of 0 then gives zero normals instead of
  // infinities.
  float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The cofactor matrix divided by det is the inverse transpose.
  float cof[3][3] = {{A, B, C},
                     {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                     {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * s;
}

// Points x with Dot(n, x) + d >= 0 lie on the inner side. n has unit length, so that sum is a
// distance in world units.
struct Plane {
  Vec3 n;
  float d;
};

// The six planes of the view volume of a view-projection matrix, facing inward.
std::array<Plane, 6> FrustumPlanes(const Mat4& vp) {
  std::array<Plane, 6> p;
  auto row = [&](int r) { return Vec4(vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)); };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](Vec4 v) {
    Vec3 n{v.x, v.y, v.z};
    float len = n.magnitude();
    // Dividing d by the same length as the normal lets SphereVisible compare the result directly
    // with a radius.
    return Plane{n / len, v.w / len};
  };
  // A point is inside when -w <= x <= w in clip space. The left half, x + w >= 0, is row 3 plus
  // row 0 applied to the point; the right half is row 3 minus row 0. Rows 1 and 2 give bottom,
  // top, near and far in the same way.
  p[0] = make({r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w});
  p[1] = make({r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w});
  p[2] = make({r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w});
  p[3] = make({r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w});
  p[4] = make({r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w});
  p[5] = make({r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w});
  return p;
}

// Rejects a sphere that lies wholly behind one plane. One just outside a corner of the volume can
// still pass, which costs a draw but loses nothing visible.
bool SphereVisible(const std::array<Plane, 6>& planes, const Vec3& c, float r) {
  for (const Plane& p : planes)
    if (Vec3::Dot(p.n, c) + p.d < -r) return false;
  return true;
}

// The longest of the three transformed axes, so a radius multiplied by it still encloses the mesh
// under uneven scale: scales of 1, 2 and 3 give 3.
float MaxScale(const Mat4& m) {
  auto col = [&](int c) { return Vec3(m.at(0, c), m.at(1, c), m.at(2, c)).sqrMagnitude(); };
  return std::sqrt(std::max({col(0), col(1), col(2)}));
}

// How far the water's waves lift or lower its surface (the water vertex shader's wave trains).
constexpr float kWaveHeight = 0.07f;

// The way the light travels, not the way to the sun; DrawSky negates it. Without a sun it points
// straight down.
Vec3 SunDirection(const Light* sun) { return sun ? sun->transform().forward().normalized() : Vec3(0, -1, 0); }

// The sky's grid over the screen, in clip space. Its rows follow lines of equal elevation,
// close together just above the horizon, where the gradient bends sharply, and further apart
// higher up, where it hardly changes (each row drawn costs a software rasteriser its edges
// across the screen). Cells that look only below the horizon by more than kSkyLowest are
// left out: the ground covers those, and where it does not, the clear colour there is the
// sky's own low colour.
constexpr float kSkyLowest = -0.2f;  // sine of the lowest elevation drawn
// Sines of the elevations the rows lie on, from the top down.
constexpr float kSkyRows[] = {0.9f, 0.75f, 0.6f, 0.46f, 0.34f, 0.24f, 0.16f, 0.1f, 0.055f, 0.025f, 0.008f,
                              0.0f, -0.04f, -0.1f, kSkyLowest};
// Rebuilds the grid for the camera's present rotation. There are 25 columns of 16 vertices: the
// top edge of the screen plus the 15 elevations of kSkyRows. A view wholly below the lowest row
// leaves no indices, which DrawSky checks for.
void BuildSkyGrid(const Mat4& inverseViewProjRotation, Mesh& mesh) {
  constexpr int kColumns = 24, kRows = static_cast<int>(sizeof(kSkyRows) / sizeof(kSkyRows[0])) + 1;
  const Mat4& m = inverseViewProjRotation;
  // Sine of the elevation seen at a point of the screen (clip space).
  auto elevation = [&m](float x, float y) {
    // The point is unprojected at clip depth 1. The translation column takes part because the
    // inverse of a projection mixes z and w.
    const Vec3 far(m.at(0, 0) * x + m.at(0, 1) * y + m.at(0, 2) + m.at(0, 3), m.at(1, 0) * x + m.at(1, 1) * y + m.at(1, 2) + m.at(1, 3),
                   m.at(2, 0) * x + m.at(2, 1) * y + m.at(2, 2) + m.at(2, 3));
    const float w = m.at(3, 0) * x + m.at(3, 1) * y + m.at(3, 2) + m.at(3, 3);
    const float len = far.magnitude();
    // A negative w would mirror the direction, so the sign of y is turned back. Dividing by w
    // itself is needless, since the length cancels it.
    return len > 0 ? (w < 0 ? -far.y : far.y) / len : 0.0f;
  };
  mesh.vertices.clear();
  mesh.indices.clear();
  for (int c = 0; c <= kColumns; ++c) {
    const float x = -1.0f + 2.0f * static_cast<float>(c) / kColumns;
    // The top edge of the screen, and below it where the column meets each row's elevation
    // (clamped to the screen's edges when the row lies off screen). The elevation rises
    // monotonically up a column.
    float column[kRows];
    column[0] = 1.0f;
    const float top = elevation(x, 1.0f), bottom = elevation(x, -1.0f);
    for (int r = 1; r < kRows; ++r) {
      const float want = kSkyRows[r - 1];
      // The whole column looks lower than this row, so the row collapses onto the top edge. The
      // next test does the same at the bottom edge when the column looks higher.
      if (top <= want) {
        column[r] = 1.0f;
      } else if (bottom >= want) {
        column[r] = -1.0f;
      } else {
        // Bisection keeps the wanted elevation between a below and b above. Twelve halvings shrink
        // the span of 2 to 2/4096, about 0.0005 in clip space.
        float a = -1.0f, b = 1.0f;
        for (int i = 0; i < 12; ++i) {  // to a fifth of a pixel
          float mid = (a + b) * 0.5f;
          (elevation(x, mid) > want ? b : a) = mid;
        }
        column[r] = (a + b) * 0.5f;
      }
    }
    for (int r = 0; r < kRows; ++r) {
      Vertex v;
      v.position = {x, column[r], 0};
      mesh.vertices.push_back(v);
    }
  }
  auto y = [&mesh](uint32_t i) { return mesh.vertices[i].position.y; };
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r + 1 < kRows; ++r) {
      // Vertices are stored column by column: a and b are neighbours down the left column, d and e
      // down the right one. For c = 1 and r = 2 they are 18, 19, 34 and 35.
      uint32_t a = static_cast<uint32_t>(c * kRows + r), b = a + 1, d = a + kRows, e = d + 1;
      // Rows that lie off screen collapse onto its edge: no triangle of no height.
      if (y(a) > y(b)) mesh.indices.insert(mesh.indices.end(), {a, b, e});
      // The two halves are tested apart, because a cell may have height on one side and none on
      // the other.
      if (y(d) > y(e)) mesh.indices.insert(mesh.indices.end(), {a, e, d});
    }
  // The vertices were rewritten in place, so the mesh has to be marked before DrawSky asks meshes_
  // for it.
  mesh.MarkChanged();
}

// The sky's colour a little below the horizon, for what no grid cell covers.
Color SkyBelowHorizon(const SkyMaterial& sky) {
  // The weight is sqrt(0.2), about 0.45, so the clear colour lies a little under half way from
  // horizon to bottom.
  return Color::Lerp(sky.horizon, sky.bottom, std::sqrt(-kSkyLowest));
}

// Two triangles over the corners from -1 to 1. DrawSky places them with the sun's right and up
// vectors, which carry the size.
MeshPtr MakeCornerQuad() {
  auto m = std::make_shared<Mesh>();
  for (Vec3 p : {Vec3(-1, -1, 0), Vec3(-1, 1, 0), Vec3(1, 1, 0), Vec3(1, -1, 0)}) {
    Vertex v;
    v.position = p;
    m->vertices.push_back(v);
  }
  m->indices = {0, 1, 2, 0, 2, 3};
  return m;
}

// Tiling fractal value noise for clouds, in the red channel.
TexturePtr MakeCloudNoise(int size) {
  auto t = std::make_shared<Texture>();
  t->width = t->height = size;
  t->repeat = true;
  t->mipmaps = false;  // read once a pixel: trilinear filtering would double the cost
  t->rgba.resize(static_cast<size_t>(size) * size * 4);
  auto lattice = [](int x, int y, int period) {
    // Wrapping the lattice makes the texture tile: at period 4 the cell after column 3 takes the
    // value of column 0. Adding the period before the second remainder also brings negative
    // coordinates into range.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    // Unsigned arithmetic, so the overflow of the hash wraps in a defined way. The low 16 bits of
    // the result become a value from 0 to 1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + period * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0f;
  };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float v = 0, amp = 0.5f, total = 0;
      for (int period = 4; period <= 64; period *= 2) {
        float fx = x * period / float(size), fy = y * period / float(size);
        int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
        float ux = fx - ix, uy = fy - iy;
        // Smoothstep weights have zero slope at both ends, which hides the lattice lines that
        // plain linear blending would show.
        ux = ux * ux * (3 - 2 * ux);
        uy = uy * uy * (3 - 2 * uy);
        float a = lattice(ix, iy, period), b = lattice(ix + 1, iy, period);
        float c = lattice(ix, iy + 1, period), d = lattice(ix + 1, iy + 1, period);
        v += amp * ((a + (b - a) * ux) * (1 - uy) + (c + (d - c) * ux) * uy);
        total += amp;
        amp *= 0.5f;
      }
      // The weights add up to 0.96875, not 1; dividing by their sum restores the full range before
      // rounding to a byte.
      uint8_t b = static_cast<uint8_t>(std::lround(Mathf::Clamp01(v / total) * 255.0f));
      uint8_t* px = &t->rgba[(static_cast<size_t>(y) * size + x) * 4];
      px[0] = px[1] = px[2] = b;
      px[3] = 255;
    }
  return t;
}

}  // namespace

Color RenderImage::At(int x, int y) const {
  // Outside the image the answer is transparent black, so callers may probe past the edges.
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// One draw of a mesh renderer, resolved for this frame.
struct GlRenderer::Item {
  MeshRenderer* renderer;
  // Null for a plain renderer and also for a skinned one without bones, which is then drawn as a
  // rigid mesh.
  SkinnedMeshRenderer* skinned;
  const GlMesh* mesh;
  const GlMesh* drawn;  // mesh, or its far version at this camera's distance
  const Material* material;
  Mat4 model;
  float normal[9];
  // Together with radius, a bounding sphere in world space, used for the frustum, distance and
  // water tests.
  Vec3 centre;
  float radius;
  int kind;
  // The kind in the two lowest bits with the feature bits above it; the index of the program in
  // scene_.
  int variant;
  bool transparent;
  bool foliage;
  bool cullClosed;  // drawn two-sided, but the back faces of its closed shells are culled
  bool dropClear;   // blended: triangles with corners all of alpha 0 add nothing
  GlMesh::Order order;
  // Distance from the current camera to centre. It orders the draws and tells DrawItem whether the
  // eye is outside the bounds.
  float sortKey = 0;
};

// State for one call of Draw, shared by its cameras. The members with initial values stand as they
// are when the scene lacks the matching component.
struct GlRenderer::Frame {
  std::vector<Item> items;
  std::vector<Camera*> cameras;
  std::vector<LineRenderer*> lines;
  Terrain* terrain = nullptr;
  const Light* sun = nullptr;
  RenderSettings* settings = nullptr;
  int quality = 2;
  float distanceScale = 1.0f;
  float time = 0;
  Vec3 sunDir;
  Color sunColor, ambient;
  // Pointers into items, refilled for each camera. The items vector must not grow once DrawCamera
  // has begun, or they would dangle.
  std::vector<const Item*> opaque, transparent;
  // Scratch space for bone matrices, kept here so that skinned draws reuse one allocation.
  std::vector<Mat4> skin;
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init(error)) return nullptr;
  return r;
}

GlRenderer::~GlRenderer() = default;

// Needs a current context on this thread. A null version string is how a missing one shows itself,
// so it is tested before other GL calls.
bool GlRenderer::Init(std::string* error) {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version) {
    if (error) *error = "no current OpenGL ES context";
    return false;
  }
  GLint major = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  if (major < 3) {
    if (error) *error = std::string("OpenGL ES 3.0 is needed, the driver offers ") + version;
    return false;
  }
  // The common variants are built now, so a driver that cannot compile them fails here.
  for (int v : {kLit, kUnlit, kWater, kFoliage | kTwoSidedBit, kLit | kSkinnedBit})
    if (!SceneProgram(v)) {
      if (error) *error = error_;
      return false;
    }
  if (!SkyProgram(true) || !SkyProgram(false)) {
    if (error) *error = error_;
    return false;
  }
  if (!sun_.Build("sun", "", GlShaders::kSunVertex, GlShaders::kSunFragment, error)) return false;
  textures_ = std::make_unique<GlTextureCache>();
  sunQuad_ = MakeCornerQuad();
  cloudNoise_ = MakeCloudNoise(256);
  // Without the font the game still draws, only its texts are missing.
  std::string fontError;
  font_ = LoadDefaultFont(&fontError);
  if (font_)
    InstallFontMetrics(font_);
  else
    error_ = fontError;
  // font_ may be null here, since a missing font is reported in error_ without ending the start.
  if (!ui_.Init(font_, error)) return false;
  defaultMaterial_->name = "Default";
  return true;
}

// Builds a program on first use and keeps it. After a failure the slot stays empty, so null is
// returned, the error is kept and the next call tries again.
GlProgram* GlRenderer::SceneProgram(int variant) {
  // The mask keeps the index inside the table and depends on kVariants being a power of two.
  std::unique_ptr<GlProgram>& slot = scene_[static_cast<size_t>(variant & (kVariants - 1))];
  if (slot) return slot.get();
  static const char* const kindDefines[kKinds] = {"", "#define UNLIT\n", "#define WATER\n", "#define FOLIAGE\n"};
  static const char* const kindNames[kKinds] = {"lit", "unlit", "water", "foliage"};
  // The two low bits index both tables above, so their order must match the values of kLit,
  // kUnlit, kWater and kFoliage.
  const int kind = variant & 3;
  std::string defines = kindDefines[kind];
  std::string name = kindNames[kind];
  if (variant & kSkinnedBit) defines += "#define SKINNED\n", name += " skinned";
  if (variant & kTexturedBit) defines += "#define TEXTURED\n", name += " textured";
  if (variant & kShinyBit) defines += "#define SHINY\n", name += " shiny";
  if (variant & kTwoSidedBit) defines += "#define TWO_SIDED\n", name += " two-sided";
  auto p = std::make_unique<GlProgram>();
  if (!p->Build(name, defines, GlShaders::kSceneVertex, GlShaders::kSceneFragment, &error_)) {
    programFailed_ = true;
    return nullptr;
  }
  slot = std::move(p);
  return slot.get();
}

GlProgram* GlRenderer::SkyProgram(bool clouds) {
  // Slot 1 holds the cloud variant and slot 0 the clear sky, built on demand like the scene
  // programs.
  std::unique_ptr<GlProgram>& slot = sky_[clouds ? 1 : 0];
  if (slot) return slot.get();
  auto p = std::make_unique<GlProgram>();
  if (!p->Build(clouds ? "sky clouds" : "sky", clouds ? "#define CLOUDS\n" : "", GlShaders::kSkyVertex,
                GlShaders::kSkyFragment, &error_)) {
    programFailed_ = true;
    return nullptr;
  }
  slot = std::move(p);
  return slot.get();
}

void GlRenderer::SetWindowSize(int width, int height) {
  // A minimised window can report a size of 0. At least 1 keeps the divisions by width and height
  // in drawing defined.
  windowWidth_ = std::max(1, width);
  windowHeight_ = std::max(1, height);
}

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::RenderFrame(Engine& engine) { Draw(engine, 0, windowWidth_, windowHeight_); }

// Values outside 0.25 to 1 are clamped. Draw uses the scaled path just for the window and below
// 0.999.
void GlRenderer::SetSceneScale(float scale) { sceneScale_ = std::clamp(scale, 0.25f, 1.0f); }

// Draws as if the screen had the size of the picture, then puts the old screen size and layout
// back. If the target cannot be made, it returns before the screen size is touched.
bool GlRenderer::RenderOffscreen(Engine& engine, int width, int height) {
  if (!offscreen_.Resize(width, height, &error_)) return false;
  int sw = Camera::screenWidth(), sh = Camera::screenHeight();
  const bool resized = sw != width || sh != height;
  UiSystem* ui = engine.GetSystem<UiSystem>();
  Camera::SetScreenSize(width, height);
  if (resized && ui) ui->UpdateLayout();  // widgets fit the picture, as they would a window of its size
  Draw(engine, offscreen_.framebuffer(), width, height);
  Camera::SetScreenSize(sw, sh);
  if (resized && ui) ui->UpdateLayout();
  return true;
}

// The pixels are copied before GL errors are looked at, so out may already be filled when this
// returns false.
bool GlRenderer::RenderToImage(Engine& engine, int width, int height, RenderImage& out) {
  if (!RenderOffscreen(engine, width, height)) return false;
  out.width = width;
  out.height = height;
  offscreen_.ReadPixels(out.rgba);
  std::string gl = GlErrorText();
  if (!gl.empty()) {
    error_ = "GL error while drawing: " + gl;
    return false;
  }
  return true;
}

bool GlRenderer::SaveScreenshot(Engine& engine, const std::string& path) {
  RenderImage image;
  // Taking the camera's own screen size means RenderOffscreen has no layout to redo.
  if (!RenderToImage(engine, Camera::screenWidth(), Camera::screenHeight(), image)) return false;
  return WritePng(path, image.width, image.height, image.rgba, &error_);
}

// ---------------------------------------------------------------- gathering

void GlRenderer::Gather(Engine& engine, Frame& f) {
  f.settings = engine.GetSystem<RenderSettings>();
  if (QualitySettings* q = engine.GetSystem<QualitySettings>()) {
    f.quality = q->GetQualityLevel();
    f.distanceScale = q->drawDistanceScale();
  }
  f.time = static_cast<float>(engine.time().unscaledTime);
  const Light* firstDirectional = nullptr;
  // The engine keeps each kind of component in a registry, in the order objects were made.
  auto shown = [](const Engine::RegistryMember& m) {
    return !m.component->IsDestroyPending() && !m.component->gameObject()->IsDestroyPending() &&
           m.component->gameObject()->activeInHierarchy();
  };
  for (const Engine::RegistryMember& m : engine.Registered<MeshRenderer>()) {
    auto* mr = static_cast<MeshRenderer*>(m.cast);
    if (!mr->enabled() || !shown(m)) continue;
    const GlMesh* gm = meshes_.Get(mr->mesh);
    // A renderer without a usable mesh adds no item.
    if (!gm) continue;
    Item it{};
    it.renderer = mr;
    it.skinned = mr->Is(ComponentKind::SkinnedMeshRenderer) ? static_cast<SkinnedMeshRenderer*>(mr) : nullptr;
    // With no bones there is no pose to apply, so the skinned variant is not chosen below.
    if (it.skinned && it.skinned->bones.empty()) it.skinned = nullptr;
    it.mesh = gm;
    it.material = mr->material ? mr->material.get() : defaultMaterial_.get();
    it.model = mr->transform().WorldMatrix();
    NormalMatrix(it.model, it.normal);
    Vec3 lc = (gm->boundsMin + gm->boundsMax) * 0.5f;
    it.centre = it.model.MultiplyPoint(lc);
    // Half the diagonal of the box, scaled by the longest axis. A box of 2 x 2 x 1 has a diagonal
    // of 3, so at scale 2 the radius is 3.
    it.radius = (gm->boundsMax - gm->boundsMin).magnitude() * 0.5f * MaxScale(it.model);
    switch (it.material->shader) {
      case ShaderKind::Lit: it.kind = kLit; break;
      case ShaderKind::Unlit: it.kind = kUnlit; break;
      case ShaderKind::Water: it.kind = kWater; break;
      case ShaderKind::Foliage: it.kind = kFoliage; break;
    }
    // Water is left out of the two-sided variants; DrawItem turns culling off for it by its kind
    // instead.
    const bool twoSided = it.kind != kWater && (it.material->doubleSided || it.kind == kFoliage);
    it.variant = it.kind | (it.skinned ? kSkinnedBit : 0) | (it.material->texture ? kTexturedBit : 0) |
                 (it.material->shininess > 0 && (it.kind == kLit || it.kind == kFoliage) ? kShinyBit : 0) |
                 (twoSided ? kTwoSidedBit : 0);
    it.transparent = it.material->transparent;
    it.foliage = mr->isFoliage || it.kind == kFoliage;
    // Opaque only: a blended shell shows its far side through the near one.
    it.cullClosed = twoSided && !it.transparent && !it.skinned;
    // Foliage is drawn solid whatever its alpha.
    it.dropClear = it.transparent && it.kind != kFoliage && it.material->useVertexColor;
    // The two special orders cannot both apply: cullClosed needs an opaque material and dropClear
    // a blended one. The mesh is then fetched again in the chosen index order.
    it.order = it.cullClosed ? GlMesh::Order::kClosedFirst : it.dropClear ? GlMesh::Order::kClearLast : GlMesh::Order::kAsGiven;
    if (it.order != GlMesh::Order::kAsGiven) it.mesh = meshes_.Get(mr->mesh, it.order);
    f.items.push_back(it);
  }
  for (const Engine::RegistryMember& m : engine.Registered<LineRenderer>()) {
    auto* lr = static_cast<LineRenderer*>(m.cast);
    // A ribbon needs a segment, hence at least two points.
    if (lr->enabled() && lr->points.size() >= 2 && shown(m)) f.lines.push_back(lr);
  }
  for (const Engine::RegistryMember& m : engine.Registered<Camera>()) {
    auto* cam = static_cast<Camera*>(m.cast);
    if (cam->enabled() && shown(m)) f.cameras.push_back(cam);
  }
  for (const Engine::RegistryMember& m : engine.Registered<Light>()) {
    auto* light = static_cast<Light*>(m.cast);
    if (light->enabled() && light->type == LightType::Directional && shown(m)) {
      // The first enabled directional light in registry order stands in when the settings name no
      // sun.
      firstDirectional = light;
      break;
    }
  }
  for (const Engine::RegistryMember& m : engine.Registered<Terrain>()) {
    auto* t = static_cast<Terrain*>(m.cast);
    if (t->enabled() && shown(m)) {
      f.terrain = t;
      break;
    }
  }
  f.sun = firstDirectional;
  if (f.settings) {
    // A sun named in the settings wins over the first one found, but must itself be active and
    // enabled.
    if (Light* s = f.settings->sun.get(); s && s->isActiveAndEnabled()) f.sun = s;
  }
  f.sunDir = SunDirection(f.sun);
  f.sunColor = f.sun ? f.sun->color * f.sun->intensity : Color::black();
  Color amb = f.settings ? f.settings->ambientLight * f.settings->ambientIntensity : Color(0.4f, 0.42f, 0.45f);
  float flash = f.settings ? Mathf::Clamp01(f.settings->sky.flash) : 0.0f;
  // A full flash adds 0.6 to each channel, on top of whatever the ambient light is.
  f.ambient = amb + Color(flash, flash, flash) * 0.6f;
  // Cameras with a greater depth draw later and so over the others. The stable sort keeps equal
  // ones in registry order from frame to frame.
  std::stable_sort(f.cameras.begin(), f.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

// ---------------------------------------------------------------- drawing

void GlRenderer::Draw(Engine& engine, GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  stats_ = RenderStats{};
  meshes_.BeginFrame();
  Frame f;
  Gather(engine, f);
  // Scissor and write masks also limit glClear. They are reset first, or state left by the last
  // frame would leave parts uncleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Screenshots and offscreen pictures always draw at full size.
  const bool scaled = framebuffer == 0 && sceneScale_ < 0.999f && !f.cameras.empty() &&
                      sceneScaler_.Begin(width, height, sceneScale_, &error_);
  if (scaled) {
    // DrawCamera multiplies its pixel rectangle by this factor. A window 1000 wide drawn at 500
    // gives 0.5.
    pixelScale_ = static_cast<float>(sceneScaler_.width()) / static_cast<float>(width);
    glViewport(0, 0, sceneScaler_.width(), sceneScaler_.height());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The stamp grows with each camera and is not reset between frames, so a program can tell that
    // its uniforms belong to an earlier view.
    for (Camera* cam : f.cameras) DrawCamera(f, *cam, sceneScaler_.width(), sceneScaler_.height(), ++cameraStamp_);
    // Back to 1 before anything else is drawn, because later unscaled frames use the same member.
    pixelScale_ = 1.0f;
    sceneScaler_.End(framebuffer, width, height);
  } else {
    for (Camera* cam : f.cameras) DrawCamera(f, *cam, width, height, ++cameraStamp_);
  }
  stats_.cameras = static_cast<int>(f.cameras.size());
  glDisable(GL_SCISSOR_TEST);
  // Drawn after the scene has been brought to full size, so widgets and text do not lose sharpness
  // to the scene scale.
  ui_.Draw(engine, width, height, *textures_);
  stats_.uiDrawCalls = ui_.drawCalls();
  stats_.glyphs = ui_.glyphsDrawn();
  glBindVertexArray(0);
  // Sweeping the caches every 120th frame spreads the cost, at the price of holding dead entries a
  // little longer.
  if (++frames_ % 120 == 0) {
    meshes_.Collect();
    for (auto it = covers_.begin(); it != covers_.end();) it = it->second.owner.expired() ? covers_.erase(it) : std::next(it);
    textures_->Collect();
  }
}

int GlRenderer::FogModeOf(const Frame& f) {
  const RenderSettings* rs = f.settings;
  // 0 is no fog, 1 linear fog and 2 the other modes. Missing settings count as no fog.
  return rs && rs->fog ? (rs->fogMode == FogMode::Linear ? 1 : 2) : 0;
}

// Sets what stays the same for a whole camera. The program must be in use already; UseSceneProgram
// sees to that.
void GlRenderer::SetCameraUniforms(GlProgram& p, Frame& f, const Vec3& eye, const Mat4& viewProj) {
  p.Set("uViewProj", viewProj);
  p.Set("uCameraPos", eye);
  p.Set("uSunDir", f.sunDir);
  p.SetRgb("uSunColor", f.sunColor);
  p.SetRgb("uAmbient", f.ambient);
  p.Set("uTime", f.time);
  p.Set("uTex", 0);
  const RenderSettings* rs = f.settings;
  p.Set("uFogMode", FogModeOf(f));
  if (rs) {
    p.SetRgb("uFogColor", rs->fogColor);
    p.Set("uFogParams", Vec3(rs->fogDensity, rs->fogStartDistance, rs->fogEndDistance));
    p.SetRgb("uSkyColor", Color::Lerp(rs->sky.horizon, rs->sky.top, 0.35f));
  } else {
    p.SetRgb("uSkyColor", Color(0.6f, 0.7f, 0.85f));
  }
}

const SurfaceCover& GlRenderer::CoverOf(const MeshPtr& mesh) {
  CoverEntry& e = covers_[mesh.get()];
  // The map is keyed by address, which a new mesh may inherit from a freed one. Comparing the weak
  // owner catches that, and the version catches edits to the same mesh.
  if (e.owner.lock() != mesh || e.version != mesh->version()) {
    e.owner = mesh;
    e.version = mesh->version();
    e.cover.Build(*mesh);
  }
  return e.cover;
}

void GlRenderer::DrawCamera(Frame& f, Camera& cam, int width, int height, uint64_t stamp) {
  Rect pr = cam.pixelRect();
  pr = {pr.x * pixelScale_, pr.y * pixelScale_, pr.width * pixelScale_, pr.height * pixelScale_};
  // The edges are rounded, not the widths, so neighbouring views share a border: halves of a 401
  // pixel window meet at 200.5, which both round to 201, with no gap or overlap.
  int x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, width);
  int y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, height);
  int x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.width)), 0, width);
  int y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.height)), 0, height);
  // An empty view is left out, which also keeps the aspect ratio from dividing by zero.
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  // glClear ignores the viewport. Without the scissor, a small camera would wipe the whole target.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glDepthMask(GL_TRUE);
  const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
  switch (cam.clearFlags) {
    case CameraClear::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Skybox: {
      // The sky comes after opaque things, where they left the far depth.
      const Color low = SkyBelowHorizon(f.settings ? f.settings->sky : SkyMaterial{});
      glClearColor(low.r, low.g, low.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClear::DepthOnly:
      // The colour stays, so this camera draws over the pictures of the earlier ones.
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }

  // Quality shortens the view: a far plane of 1000 at scale 0.5 becomes 500. Twice the near plane
  // is the floor, so the projection stays valid at small scales.
  const float farPlane = std::max(cam.farClipPlane * f.distanceScale, cam.nearClipPlane * 2.0f);
  const Mat4 proj = Mat4::Perspective(cam.fieldOfView, aspect, cam.nearClipPlane, farPlane);
  const Mat4 viewProj = proj * cam.viewMatrix();
  const Vec3 eye = cam.transform().position();
  const auto planes = FrustumPlanes(viewProj);
  // Level 0 or the terrain's own switch hides foliage altogether; otherwise foliageReach limits
  // it, where 0 means no limit.
  const bool foliageOff = f.quality <= 0 || (f.terrain && !f.terrain->drawTreesAndFoliage);
  const float foliageReach =
      f.terrain && f.terrain->treeDistance > 0 ? f.terrain->treeDistance * kFoliageDistanceFactor : 0.0f;

  // Solid open water this camera sees from above: what swims wholly under it is never seen.
  struct SolidWater {
    const SurfaceCover* cover;
    Mat4 toLocal;
    float scale;  // of lengths, world to local
    Vec3 eye;     // in the water's space
  };
  std::vector<SolidWater> waters;
  for (const Item& it : f.items) {
    const Mat4& m = it.model;
    // The surface must stay level in the world: no tilt of its plane.
    const bool level = std::fabs(m.at(1, 0)) < 1e-4f && std::fabs(m.at(1, 2)) < 1e-4f && std::fabs(m.at(0, 1)) < 1e-4f &&
                       std::fabs(m.at(2, 1)) < 1e-4f && m.at(1, 1) > 0;
    // Blended water shows what lies below it, and skinned or tilted water has no fixed level
    // plane, so none of these may hide items.
    if (it.kind != kWater || it.transparent || it.skinned || !level || (it.renderer->layerMask & cam.cullingMask) == 0) continue;
    const SurfaceCover& cover = CoverOf(it.renderer->mesh);
    if (cover.empty()) continue;
    const Mat4 toLocal = m.Inverse();
    // The eye is moved into the water's space once here, instead of once for each item tested.
    waters.push_back({&cover, toLocal, MaxScale(toLocal), toLocal.MultiplyPoint(eye)});
  }
  const MeshRenderer* ground = f.terrain ? f.terrain->GetComponent<MeshRenderer>() : nullptr;
  auto underWater = [&](const Item& it) {
    // Water must not hide itself. Skinned items can leave their rest bounds, and the ground is
    // kept because it reaches beyond the water.
    if (it.kind == kWater || it.skinned || it.renderer == ground) return false;
    for (const SolidWater& w : waters)
      if (w.cover->Hides(w.eye, w.toLocal.MultiplyPoint(it.centre), it.radius * w.scale, kWaveHeight * w.scale)) return true;
    return false;
  };

  // The lists belong to the camera before this one; clearing them keeps their memory.
  f.opaque.clear();
  f.transparent.clear();
  for (Item& it : f.items) {
    if ((it.renderer->layerMask & cam.cullingMask) == 0) {
      ++stats_.culled;
      continue;
    }
    if (it.foliage && foliageOff) {
      ++stats_.foliageHidden;
      continue;
    }
    float dist = Vec3::Distance(eye, it.centre);
    float reach = it.renderer->maxDrawDistance > 0 ? it.renderer->maxDrawDistance * f.distanceScale : 0.0f;
    // When both limits are set, the nearer one counts.
    if (it.foliage && foliageReach > 0) reach = reach > 0 ? std::min(reach, foliageReach) : foliageReach;
    // Bones can carry a skinned mesh outside its rest bounds, so it is only culled by distance.
    bool outside = it.skinned ? false : !SphereVisible(planes, it.centre, it.radius);
    // The distance is measured to the near side of the sphere: with a reach of 50, an item at 52
    // with radius 5 is kept, since 47 is within reach.
    if (outside || (reach > 0 && dist - it.radius > reach)) {
      ++stats_.culled;
      continue;
    }
    if (!waters.empty() && underWater(it)) {
      ++stats_.underWater;
      continue;
    }
    it.sortKey = dist;
    // Reset for each camera, as an earlier and more distant one may have chosen the far mesh.
    it.drawn = it.mesh;
    // The far mesh is asked for in the same index order, and the full mesh stays if it cannot be
    // had.
    if (it.renderer->farMesh && it.renderer->farDistance > 0 && dist - it.radius > it.renderer->farDistance * f.distanceScale)
      if (const GlMesh* far = meshes_.Get(it.renderer->farMesh, it.order)) it.drawn = far;
    (it.transparent ? f.transparent : f.opaque).push_back(&it);
  }
  // Opaque near to far, so what stands in front hides what is behind before it is shaded (a
  // software rasteriser is limited by the pixels it shades, not by state changes). The ground
  // comes last: the open water, which covers the lake bed, and then the terrain, which
  // everything else stands on.
  auto stage = [ground](const Item* it) { return it->renderer == ground ? 2 : it->kind == kWater ? 1 : 0; };
  std::sort(f.opaque.begin(), f.opaque.end(), [&stage](const Item* a, const Item* b) {
    if (stage(a) != stage(b)) return stage(a) < stage(b);
    return a->sortKey < b->sortKey;
  });
  // Blending depends on order, so far items come first. The stable sort keeps items at equal
  // distance from swapping places between frames.
  std::stable_sort(f.transparent.begin(), f.transparent.end(),
                   [](const Item* a, const Item* b) { return a->sortKey > b->sortKey; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // triangles wind clockwise seen from the front, as Mesh normals assume
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item* it : f.opaque) DrawItem(f, *it, stamp, eye, viewProj);
  // Drawn after opaque items to save shading, and before blended ones, which need the sky behind
  // them.
  if (cam.clearFlags == CameraClear::Skybox) DrawSky(f, cam, aspect);

  glEnable(GL_BLEND);
  // Alpha has its own factors, so the target's alpha gathers coverage instead of being multiplied
  // by source alpha twice.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth writes are still on here, so lines can hide blended items behind them.
  DrawLines(f, cam, static_cast<float>(y1 - y0), stamp, viewProj);
  // Blended items are tested against depth but do not write it, or a near one could cut holes into
  // others that cross it.
  glDepthMask(GL_FALSE);
  for (const Item* it : f.transparent) DrawItem(f, *it, stamp, eye, viewProj);
  // Depth writes must be on again before the next camera, whose depth clear would otherwise have
  // no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawSky(Frame& f, Camera& cam, float aspect) {
  // Without settings the default sky is used.
  SkyMaterial sky;
  if (f.settings) sky = f.settings->sky;
  const bool clouds = sky.cloudCover > 0.001f;
  GlProgram* program = SkyProgram(clouds);
  if (!program) return;
  // Only the camera's rotation: the sky is infinitely far away.
  const Mat4 viewProjRotation =
      Mat4::Perspective(cam.fieldOfView, aspect, 0.05f, 10.0f) * Mat4::View(Vec3::zero(), cam.transform().rotation());
  const Mat4 inverse = viewProjRotation.Inverse();
  BuildSkyGrid(inverse, *skyGrid_);
  // No indices means that the camera looks below the lowest row; the clear colour then stands for
  // the sky.
  const GlMesh* grid = skyGrid_->indices.empty() ? nullptr : meshes_.Get(skyGrid_);
  const float cover = Mathf::Clamp01(sky.cloudCover);
  // Brightness is capped at 1.5 for the sky, while lit surfaces get the full intensity through
  // Frame.
  const Color sunColor = f.sun ? f.sun->color * std::min(f.sun->intensity, 1.5f) : Color::black();
  GlProgram& p = *program;
  p.Use();
  p.Set("uInverseViewProjRotation", inverse);
  p.SetRgb("uTop", sky.top);
  p.SetRgb("uHorizon", sky.horizon);
  p.SetRgb("uBottom", sky.bottom);
  p.Set("uSunDir", f.sunDir);
  p.SetRgb("uSunColor", sunColor);
  p.Set("uCloudColor", sky.cloudColor);
  p.Set("uCloudCover", sky.cloudCover);
  p.Set("uFlash", Mathf::Clamp01(sky.flash));
  p.Set("uTime", f.time);
  p.Set("uFogMode", f.settings && f.settings->fog ? 1 : 0);
  p.SetRgb("uFogColor", f.settings ? f.settings->fogColor : Color::gray());
  p.Set("uNoise", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->Get(cloudNoise_));
  // At the far plane with a less-or-equal test: only pixels nothing opaque covered are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The sky leaves the far depth in place, so lines and blended items drawn later still pass the
  // depth test.
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (grid) {
    glBindVertexArray(grid->vao);
    glDrawElements(GL_TRIANGLES, grid->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
  }

  const GlMesh* quad = meshes_.Get(sunQuad_);
  if (f.sun && sky.sunSize > 0 && quad) {
    Vec3 toSun = -f.sunDir;
    // With the sun almost overhead, its cross product with up shrinks towards zero, so forward
    // serves as the reference instead.
    Vec3 right = Vec3::Cross(std::fabs(toSun.y) < 0.99f ? Vec3::up() : Vec3::forward(), toSun).normalized();
    Vec3 up = Vec3::Cross(toSun, right);
    // A sunSize of 0.05 gives a half width of about 0.063 at unit distance. The cap of 0.5 stays
    // well away from where the tangent runs to infinity.
    const float half = std::tan(std::min(sky.sunSize, 0.5f)) * 1.25f;  // the disc fills 80% of the quad
    sun_.Use();
    sun_.Set("uViewProjRotation", viewProjRotation);
    sun_.Set("uSunPos", toSun);
    sun_.Set("uSunRight", right * half);
    sun_.Set("uSunUp", up * half);
    // Full cover leaves 15% of the sun's colour.
    sun_.SetRgb("uSunColor", sunColor * (1.0f - cover * 0.85f));
    // 0.64 is 0.8 squared, the disc's share of the quad as a squared radius.
    sun_.Set("uInner", 0.64f);
    glEnable(GL_BLEND);
    // Adds the sun to the sky already drawn. DrawCamera sets its own blend factors afterwards, so
    // this pair does not leak into the blended items.
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(quad->vao);
    glDrawElements(GL_TRIANGLES, quad->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    glDisable(GL_BLEND);
  }
  glDepthMask(GL_TRUE);
}

// Returns the program in use with this camera's values set, or null if it cannot be built, in
// which case callers drop the draw.
GlProgram* GlRenderer::UseSceneProgram(int variant, Frame& f, uint64_t stamp, const Vec3& eye, const Mat4& viewProj) {
  GlProgram* p = SceneProgram(variant);
  if (!p) return nullptr;
  p->Use();
  if (p->cameraStamp != stamp) {  // the camera's values go in once per program and camera
    SetCameraUniforms(*p, f, eye, viewProj);
    p->cameraStamp = stamp;
  }
  return p;
}

void GlRenderer::DrawItem(Frame& f, const Item& it, uint64_t stamp, const Vec3& eye, const Mat4& viewProj) {
  GlProgram* program = UseSceneProgram(it.variant, f, stamp, eye, viewProj);
  if (!program) return;
  GlProgram& p = *program;
  const Material& m = *it.material;
  p.Set("uModel", it.model);
  p.SetMat3("uNormalMatrix", it.normal);
  p.Set("uColor", m.color);
  p.SetRgb("uEmission", m.emission);
  p.Set("uUseVertexColor", m.useVertexColor ? 1.0f : 0.0f);
  p.Set("uShininess", Mathf::Clamp01(m.shininess));
  // Overrides the camera's fog mode for this draw, so that one unfogged material does not switch
  // fog off for the next.
  p.Set("uFogMode", m.fogged ? FogModeOf(f) : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->Get(m.texture));
  const bool bothSides = m.doubleSided || it.kind == kWater || it.kind == kFoliage;
  if (it.skinned) {
    const SkinnedMeshRenderer& s = *it.skinned;
    // Bones beyond the shader's limit are ignored and keep the identity.
    const size_t n = std::min<size_t>(s.bones.size(), GlShaders::kMaxBones);
    // The whole array is uploaded, so unused and missing bones need a defined matrix, and values
    // from the previous item must be wiped.
    f.skin.assign(GlShaders::kMaxBones, Mat4::Identity());
    Mat4 rootInverse = it.model.Inverse();
    for (size_t i = 0; i < n; ++i) {
      GameObject* bone = s.bones[i].get();
      if (!bone) continue;
      Mat4 bind = i < s.bindPoses.size() ? s.bindPoses[i] : Mat4::Identity();
      // Read from the right: bind pose into the bone's space, the bone's present place in the
      // world, then back into model space, because uModel is applied as well.
      f.skin[i] = rootInverse * bone->transform.localToWorldMatrix() * bind;
    }
    glUniformMatrix4fv(p.Location("uBones"), GlShaders::kMaxBones, GL_FALSE, f.skin[0].m);
  }
  glBindVertexArray(it.drawn->vao);
  // From inside its bounds the camera might be inside a shell, which two-sided materials show.
  const bool outside = it.sortKey >= it.radius;
  const GLsizei closed =
      it.cullClosed && outside && it.drawn->order == GlMesh::Order::kClosedFirst ? std::min(it.drawn->closedCount, it.drawn->indexCount) : 0;
  auto draw = [this](GLsizei first, GLsizei count) {
    if (count <= 0) return;
    // With an index buffer bound, the pointer argument is a byte offset: index 300 starts at byte
    // 1200.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  };
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Closed shells come first with back faces culled, as their far sides cannot be seen from
  // outside. For other items the count is 0 and this draws nothing.
  draw(0, closed);
  if (bothSides) stats_.shellTriangles += closed / 3;
  if (bothSides) glDisable(GL_CULL_FACE);
  const GLsizei clear = it.dropClear && it.drawn->order == GlMesh::Order::kClearLast ? it.drawn->clearCount : 0;
  // The rest of the mesh. With 900 indices, 600 of them closed, this draws 300 from index 600 on;
  // clear triangles at the end of the list are left off.
  draw(closed, it.drawn->indexCount - closed - clear);
  stats_.triangles += (it.drawn->indexCount - clear) / 3;
}

// Gathers the visible lines into one mesh that faces this camera, so they cost a single draw call.
// It has to be rebuilt per camera because the ribbons depend on the eye.
void GlRenderer::DrawLines(Frame& f, Camera& cam, float pixelHeight, uint64_t stamp, const Mat4& viewProj) {
  Mesh& mesh = *lineMesh_;
  mesh.vertices.clear();
  mesh.indices.clear();
  const Vec3 eye = cam.transform().position();
  // World size of one pixel at one metre: a far line stays visible.
  const float pixel = 2.0f * std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f) / std::max(pixelHeight, 1.0f);
  for (LineRenderer* lr : f.lines) {
    if ((lr->layerMask & cam.cullingMask) == 0) continue;
    AppendLineRibbon(mesh, lr->points, lr->width, lr->color, eye, pixel);
  }
  // Without lines for this camera no program is touched and nothing is uploaded.
  if (mesh.indices.empty()) return;
  mesh.MarkChanged();
  const GlMesh* gm = meshes_.Get(lineMesh_);
  if (!gm) return;
  GlProgram* program = UseSceneProgram(kUnlit, f, stamp, eye, viewProj);
  if (!program) return;
  GlProgram& p = *program;
  static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  // The points are already in world space, so the model matrix is the identity.
  p.Set("uModel", Mat4::Identity());
  p.SetMat3("uNormalMatrix", identity3);
  p.Set("uColor", Color::white());
  p.SetRgb("uEmission", Color::black());
  // Each line's colour travels in its vertices, which lets lines of different colours share the
  // draw; white colour and texture leave it unchanged.
  p.Set("uUseVertexColor", 1.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->white());
  // Ribbons are flat strips and may turn either side to the camera.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(gm->vao);
  glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += gm->indexCount / 3;
}
