// The OpenGL ES 3.0 renderer (also WebGL2): draws every enabled camera of the engine in
// order of depth into its viewport, with sky, sun and ambient light, fog, water, foliage,
// skinned meshes, lines, and transparent surfaces sorted back to front.
//
// Make it with Create() while a GL ES 3 context is current (a window's or EglHeadless's);
// it uses that context for its whole life.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/gl_mesh_cache.h"
#include "platform/gl/gl_program.h"
#include "platform/gl/gl_render_target.h"
#include "platform/gl/gl_scene_scaler.h"
#include "platform/gl/gl_texture_cache.h"
#include "platform/gl/gl_ui_renderer.h"
#include "platform/gl/surface_cover.h"
#include "platform/render.h"

// Pixels read back from a frame, top row first, 8 bits per channel, alpha always 255.
struct RenderImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  // Colour at (x, y) counted from the top-left corner.
  Color At(int x, int y) const;
};

// What the last frame drew, for tests and the benchmark.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int64_t triangles = 0;
  int culled = 0;         // outside the view, the layer mask or the draw distance
  int foliageHidden = 0;  // foliage switched off by the quality level or the terrain
  int underWater = 0;     // wholly under solid open water, seen from above it
  int64_t shellTriangles = 0;  // of two-sided materials, in closed shells culled from behind
  int uiDrawCalls = 0;
  int glyphs = 0;
};

class GlRenderer : public Renderer {
 public:
  // nullptr with a reason when the context lacks what the renderer needs.
  static std::unique_ptr<GlRenderer> Create(std::string* error);
  ~GlRenderer() override;

  // Size in pixels of the window's framebuffer that RenderFrame draws into.
  void SetWindowSize(int width, int height);
  // RenderFrame draws the cameras at this fraction of the window's pixels on each axis
  // (0.25 to 1) and the interface at full resolution.
  void SetSceneScale(float scale);
  float sceneScale() const { return sceneScale_; }
  // Draws the engine's cameras into the window's framebuffer.
  void RenderFrame(Engine& engine) override;
  // Draws the current state at the screen size into an offscreen buffer and writes a PNG.
  bool SaveScreenshot(Engine& engine, const std::string& path) override;

  // Draws into the offscreen buffer at the given size (cameras map to it meanwhile).
  bool RenderOffscreen(Engine& engine, int width, int height);
  // RenderOffscreen, then reads the pixels back.
  bool RenderToImage(Engine& engine, int width, int height, RenderImage& out);

  const RenderStats& stats() const { return stats_; }
  const std::string& lastError() const { return error_; }
  // Waits until the GPU has finished the frame (for timing).
  void Finish();
  // The font the widget tree is drawn and measured with (null when DejaVu Sans is missing).
  const std::shared_ptr<FontAtlas>& font() const { return font_; }

  // Foliage is drawn up to the terrain's tree distance times this: the terrain distances
  // are tuned for billboarded trees, and we draw full models instead.
  static constexpr float kFoliageDistanceFactor = 5.0f;

 private:
  GlRenderer() = default;
  bool Init(std::string* error);
  struct Frame;
  struct Item;
  void Draw(Engine& engine, GLuint framebuffer, int width, int height);
  void Gather(Engine& engine, Frame& f);
  void DrawCamera(Frame& f, Camera& cam, int width, int height, uint64_t stamp);
  void DrawSky(Frame& f, Camera& cam, float aspect);
  void DrawItem(Frame& f, const Item& item, uint64_t stamp, const Vec3& eye, const Mat4& viewProj);
  void DrawLines(Frame& f, Camera& cam, float pixelHeight, uint64_t stamp, const Mat4& viewProj);
  // The fog the frame asks for (0 none, 1 linear, 2 exponential).
  static int FogModeOf(const Frame& f);
  void SetCameraUniforms(GlProgram& p, Frame& f, const Vec3& eye, const Mat4& viewProj);
  // Where an opaque water mesh covers its plane (built again when the mesh changes).
  const SurfaceCover& CoverOf(const MeshPtr& mesh);

  static constexpr int kLit = 0, kUnlit = 1, kWater = 2, kFoliage = 3, kKinds = 4;
  // Program variants, built on first use: kind | skinned << 2 | textured << 3 | shiny << 4 |
  // two-sided << 5 (faces seen from behind are drawn, lit from their other side).
  static constexpr int kSkinnedBit = 4, kTexturedBit = 8, kShinyBit = 16, kTwoSidedBit = 32, kVariants = 64;
  GlProgram* SceneProgram(int variant);
  GlProgram* SkyProgram(bool clouds);
  GlProgram* UseSceneProgram(int variant, Frame& f, uint64_t stamp, const Vec3& eye, const Mat4& viewProj);
  std::array<std::unique_ptr<GlProgram>, kVariants> scene_;
  std::array<std::unique_ptr<GlProgram>, 2> sky_;
  GlProgram sun_;
  MeshPtr skyGrid_ = std::make_shared<Mesh>(), sunQuad_;
  TexturePtr cloudNoise_;
  bool programFailed_ = false;
  GlMeshCache meshes_;
  struct CoverEntry {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    SurfaceCover cover;
  };
  std::unordered_map<const Mesh*, CoverEntry> covers_;
  std::unique_ptr<GlTextureCache> textures_;
  std::shared_ptr<FontAtlas> font_;
  GlUiRenderer ui_;
  GlRenderTarget offscreen_;
  GlSceneScaler sceneScaler_;
  float sceneScale_ = 1.0f;
  float pixelScale_ = 1.0f;  // camera rectangles to the target being drawn into
  MeshPtr lineMesh_ = std::make_shared<Mesh>();
  MaterialPtr defaultMaterial_ = std::make_shared<Material>();
  int windowWidth_ = 1280, windowHeight_ = 720;
  uint64_t frames_ = 0;
  uint64_t cameraStamp_ = 0;
  RenderStats stats_;
  std::string error_;
};
