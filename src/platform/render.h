// What the renderer draws: meshes with materials on scene objects, cameras with viewports,
// one sun light with ambient light, sky, fog, quality levels and terrain draw settings.
// Everything here is plain data that game code and src/art fill in; the GL backend only reads it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"

struct Vertex {
  Vec3 position;
  Vec3 normal{0, 1, 0};
  Vec2 uv;
  Color color = Color::white();
  // Up to two bones (indices into SkinnedMeshRenderer::bones) with weights summing to 1.
  uint8_t bone[2] = {0, 0};
  float weight[2] = {1, 0};
};

class Mesh {
 public:
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles
  Vec3 boundsMin, boundsMax;

  // Call after changing vertices or indices so the renderer uploads them again.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  void RecalculateNormals();
  void RecalculateBounds();
  // Appends another mesh transformed by m (for building models from parts).
  void Append(const Mesh& other, const Mat4& m = Mat4::Identity(), const Color* tint = nullptr);

 private:
  uint64_t version_ = 1;
};
using MeshPtr = std::shared_ptr<Mesh>;

class Texture {
 public:
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows from the top
  bool filterLinear = true;
  bool repeat = false;
  bool mipmaps = true;
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }

 private:
  uint64_t version_ = 1;
};
using TexturePtr = std::shared_ptr<Texture>;

enum class ShaderKind {
  Lit,      // sun + ambient, fog
  Unlit,    // colour and texture only
  Water,    // lit surface with moving ripples (blended when the material is transparent)
  Foliage,  // lit, alpha-tested, hidden at quality 0, sways
};

struct Material {
  std::string name;
  ShaderKind shader = ShaderKind::Lit;
  Color color = Color::white();
  TexturePtr texture;
  bool transparent = false;
  bool doubleSided = false;
  bool useVertexColor = true;
  float shininess = 0.0f;  // 0 for matte
  Color emission = Color::black();
  // Off for what stands for something far beyond the fog's reach (the moon): drawn clear.
  bool fogged = true;
};
using MaterialPtr = std::shared_ptr<Material>;

// Draws a mesh with a material at its object's transform.
class MeshRenderer : public Behaviour {
 public:
  MeshRenderer() { AddKind(ComponentKind::MeshRenderer); }
  MeshPtr mesh;
  MaterialPtr material;
  // Layer bit tested against Camera::cullingMask.
  uint32_t layerMask = 1;
  // Objects beyond this distance (scaled by the quality level's draw distance) are skipped.
  float maxDrawDistance = 0.0f;  // 0 = no limit of its own
  bool isFoliage = false;        // trees, reeds and grass: follow the terrain's foliage switch
  // A lower-detail mesh drawn instead of mesh once all of it is beyond farDistance (scaled by
  // the quality level's draw distance); none, or 0, for mesh at every distance.
  MeshPtr farMesh;
  float farDistance = 0.0f;
};

// A mesh deformed by bones (for rods that bend, the angler, fish that wag).
class SkinnedMeshRenderer : public MeshRenderer {
 public:
  SkinnedMeshRenderer() { AddKind(ComponentKind::SkinnedMeshRenderer); }
  std::vector<Ref<GameObject>> bones;
  std::vector<Mat4> bindPoses;  // inverse of each bone's world matrix at bind time, relative to the root
};

// A polyline of world points drawn as a thin ribbon facing the camera (fishing line).
class LineRenderer : public Behaviour {
 public:
  LineRenderer() { AddKind(ComponentKind::LineRenderer); }
  std::vector<Vec3> points;
  float width = 0.01f;
  Color color = Color::white();
  uint32_t layerMask = 1;
};

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float d) const { return origin + direction * d; }
};

enum class CameraClear { Skybox, SolidColor, DepthOnly };

class Camera : public Behaviour {
 public:
  Camera() { AddKind(ComponentKind::Camera); }
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 1000.0f;
  Rect rect;          // viewport in [0, 1] screen units, origin bottom-left
  float depth = 0;    // lower draws first
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.2f, 0.3f, 0.4f, 1};
  uint32_t cullingMask = 0xffffffffu;

  float aspect() const;
  Rect pixelRect() const;
  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;
  // Screen pixels have their origin at the bottom-left; z is the distance along the view.
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Ray ScreenPointToRay(Vec2 screenPixels) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

  // The enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  // Screen size in pixels that cameras map to (set by the window or the headless run).
  static void SetScreenSize(int width, int height);
  static int screenWidth();
  static int screenHeight();
};

enum class LightType { Directional, Point };

class Light : public Behaviour {
 public:
  Light() { AddKind(ComponentKind::Light); }
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;  // point lights
};

// A sky drawn behind everything by cameras that clear to the skybox.
struct SkyMaterial {
  Color top{0.25f, 0.45f, 0.85f, 1};
  Color horizon{0.7f, 0.82f, 0.95f, 1};
  Color bottom{0.45f, 0.5f, 0.55f, 1};
  float cloudCover = 0.2f;  // 0 clear .. 1 overcast
  Color cloudColor{1, 1, 1, 1};
  float sunSize = 0.04f;
  float flash = 0.0f;  // lightning brightness, 0..1
};

enum class FogMode { Linear, Exponential };

// Scene-wide lighting, sky and fog (engine.System<RenderSettings>()).
class RenderSettings : public EngineSystem {
 public:
  explicit RenderSettings(Engine&) {}
  Color ambientLight{0.4f, 0.42f, 0.45f, 1};
  float ambientIntensity = 1.0f;
  bool fog = false;
  FogMode fogMode = FogMode::Exponential;
  Color fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogDensity = 0.01f;
  float fogStartDistance = 20.0f, fogEndDistance = 300.0f;
  SkyMaterial sky;
  Ref<Light> sun;
};

// Quality levels 0 (fastest) .. 3 (finest), vertical sync and the frame-rate target.
class QualitySettings : public EngineSystem {
 public:
  explicit QualitySettings(Engine&) {}
  static constexpr int kLevels = 4;
  void SetQualityLevel(int level);
  int GetQualityLevel() const { return level_; }
  // Multiplier of draw distances for the current level.
  float drawDistanceScale() const;
  int vSyncCount = 0;
  int targetFrameRate = 30;

 private:
  int level_ = 2;
};

// The terrain's draw settings; the mesh itself is a MeshRenderer on the same object.
class Terrain : public Behaviour {
 public:
  Terrain() { AddKind(ComponentKind::Terrain); }
  float basemapDistance = 10.0f;
  float detailObjectDistance = 20.0f;
  float treeBillboardDistance = 20.0f;
  float treeDistance = 20.0f;
  bool drawTreesAndFoliage = true;
  // The active terrain of the scene, or nullptr.
  static Terrain* activeTerrain();
};

// Something that draws frames: the GL backend implements it; headless runs may have none.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void RenderFrame(Engine& engine) = 0;
  // Draws the next frame offscreen and writes it as a PNG (alpha kept at 1).
  virtual bool SaveScreenshot(Engine& engine, const std::string& path) = 0;
};
