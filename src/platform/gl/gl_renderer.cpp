#include "platform/gl/gl_renderer.h"

#include <algorithm>
#include <cmath>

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
  float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // The cofactor matrix divided by det is the inverse transpose.
  float cof[3][3] = {{A, B, C},
                     {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                     {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = cof[row][col] * s;
}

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
    return Plane{n / len, v.w / len};
  };
  p[0] = make({r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w});
  p[1] = make({r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w});
  p[2] = make({r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w});
  p[3] = make({r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w});
  p[4] = make({r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w});
  p[5] = make({r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w});
  return p;
}

bool SphereVisible(const std::array<Plane, 6>& planes, const Vec3& c, float r) {
  for (const Plane& p : planes)
    if (Vec3::Dot(p.n, c) + p.d < -r) return false;
  return true;
}

float MaxScale(const Mat4& m) {
  auto col = [&](int c) { return Vec3(m.at(0, c), m.at(1, c), m.at(2, c)).sqrMagnitude(); };
  return std::sqrt(std::max({col(0), col(1), col(2)}));
}

Vec3 SunDirection(const Light* sun) { return sun ? sun->transform().forward().normalized() : Vec3(0, -1, 0); }

}  // namespace

Color RenderImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// One draw of a mesh renderer, resolved for this frame.
struct GlRenderer::Item {
  MeshRenderer* renderer;
  SkinnedMeshRenderer* skinned;
  const GlMesh* mesh;
  const Material* material;
  Mat4 model;
  float normal[9];
  Vec3 centre;
  float radius;
  int kind;
  bool transparent;
  bool foliage;
  float sortKey = 0;
};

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
  std::vector<const Item*> opaque, transparent;
  std::vector<Mat4> skin;
};

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  if (!r->Init(error)) return nullptr;
  return r;
}

GlRenderer::~GlRenderer() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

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
  static const char* const kindDefines[kKinds] = {"", "#define UNLIT\n", "#define WATER\n", "#define FOLIAGE\n"};
  static const char* const kindNames[kKinds] = {"lit", "unlit", "water", "foliage"};
  for (int k = 0; k < kKinds; ++k)
    for (int s = 0; s < 2; ++s) {
      std::string defines = std::string(kindDefines[k]) + (s ? "#define SKINNED\n" : "");
      if (!scene_[k][s].Build(std::string(kindNames[k]) + (s ? " skinned" : ""), defines, GlShaders::kSceneVertex,
                              GlShaders::kSceneFragment, error))
        return false;
    }
  if (!sky_.Build("sky", "", GlShaders::kSkyVertex, GlShaders::kSkyFragment, error)) return false;
  glGenVertexArrays(1, &emptyVao_);
  textures_ = std::make_unique<GlTextureCache>();
  defaultMaterial_->name = "Default";
  return true;
}

void GlRenderer::SetWindowSize(int width, int height) {
  windowWidth_ = std::max(1, width);
  windowHeight_ = std::max(1, height);
}

void GlRenderer::Finish() { glFinish(); }

void GlRenderer::RenderFrame(Engine& engine) { Draw(engine, 0, windowWidth_, windowHeight_); }

bool GlRenderer::RenderOffscreen(Engine& engine, int width, int height) {
  if (!offscreen_.Resize(width, height, &error_)) return false;
  int sw = Camera::screenWidth(), sh = Camera::screenHeight();
  Camera::SetScreenSize(width, height);
  Draw(engine, offscreen_.framebuffer(), width, height);
  Camera::SetScreenSize(sw, sh);
  return true;
}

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
  for (const auto& go : engine.objects()) {
    if (go->IsDestroyPending() || !go->activeInHierarchy()) continue;
    for (const auto& c : go->components()) {
      if (c->IsDestroyPending()) continue;
      Component* comp = c.get();
      if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
        if (!mr->enabled()) continue;
        const GlMesh* gm = meshes_.Get(mr->mesh);
        if (!gm) continue;
        Item it{};
        it.renderer = mr;
        it.skinned = dynamic_cast<SkinnedMeshRenderer*>(mr);
        if (it.skinned && it.skinned->bones.empty()) it.skinned = nullptr;
        it.mesh = gm;
        it.material = mr->material ? mr->material.get() : defaultMaterial_.get();
        it.model = go->transform.localToWorldMatrix();
        NormalMatrix(it.model, it.normal);
        Vec3 lc = (gm->boundsMin + gm->boundsMax) * 0.5f;
        it.centre = it.model.MultiplyPoint(lc);
        it.radius = (gm->boundsMax - gm->boundsMin).magnitude() * 0.5f * MaxScale(it.model);
        switch (it.material->shader) {
          case ShaderKind::Lit: it.kind = kLit; break;
          case ShaderKind::Unlit: it.kind = kUnlit; break;
          case ShaderKind::Water: it.kind = kWater; break;
          case ShaderKind::Foliage: it.kind = kFoliage; break;
        }
        it.transparent = it.material->transparent || it.kind == kWater;
        it.foliage = mr->isFoliage || it.kind == kFoliage;
        f.items.push_back(it);
      } else if (auto* lr = dynamic_cast<LineRenderer*>(comp)) {
        if (lr->enabled() && lr->points.size() >= 2) f.lines.push_back(lr);
      } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
        if (cam->enabled()) f.cameras.push_back(cam);
      } else if (auto* light = dynamic_cast<Light*>(comp)) {
        if (light->enabled() && light->type == LightType::Directional && !firstDirectional) firstDirectional = light;
      } else if (auto* t = dynamic_cast<Terrain*>(comp)) {
        if (t->enabled() && !f.terrain) f.terrain = t;
      }
    }
  }
  f.sun = firstDirectional;
  if (f.settings) {
    if (Light* s = f.settings->sun.get(); s && s->isActiveAndEnabled()) f.sun = s;
  }
  f.sunDir = SunDirection(f.sun);
  f.sunColor = f.sun ? f.sun->color * f.sun->intensity : Color::black();
  Color amb = f.settings ? f.settings->ambientLight * f.settings->ambientIntensity : Color(0.4f, 0.42f, 0.45f);
  float flash = f.settings ? Mathf::Clamp01(f.settings->sky.flash) : 0.0f;
  f.ambient = amb + Color(flash, flash, flash) * 0.6f;
  std::stable_sort(f.cameras.begin(), f.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

// ---------------------------------------------------------------- drawing

void GlRenderer::Draw(Engine& engine, GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  stats_ = RenderStats{};
  Frame f;
  Gather(engine, f);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (Camera* cam : f.cameras) DrawCamera(f, *cam, width, height, ++cameraStamp_);
  stats_.cameras = static_cast<int>(f.cameras.size());
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  if (++frames_ % 120 == 0) {
    meshes_.Collect();
    textures_->Collect();
  }
}

void GlRenderer::SetCameraUniforms(GlProgram& p, Frame& f, const Vec3& eye, const Mat4& viewProj) {
  p.Set("uViewProj", viewProj);
  p.Set("uCameraPos", eye);
  p.Set("uSunDir", f.sunDir);
  p.SetRgb("uSunColor", f.sunColor);
  p.SetRgb("uAmbient", f.ambient);
  p.Set("uTime", f.time);
  p.Set("uTex", 0);
  const RenderSettings* rs = f.settings;
  int fogMode = rs && rs->fog ? (rs->fogMode == FogMode::Linear ? 1 : 2) : 0;
  p.Set("uFogMode", fogMode);
  if (rs) {
    p.SetRgb("uFogColor", rs->fogColor);
    p.Set("uFogParams", Vec3(rs->fogDensity, rs->fogStartDistance, rs->fogEndDistance));
    p.SetRgb("uSkyColor", Color::Lerp(rs->sky.horizon, rs->sky.top, 0.35f));
  } else {
    p.SetRgb("uSkyColor", Color(0.6f, 0.7f, 0.85f));
  }
}

void GlRenderer::DrawCamera(Frame& f, Camera& cam, int width, int height, uint64_t stamp) {
  Rect pr = cam.pixelRect();
  int x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, width);
  int y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, height);
  int x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.width)), 0, width);
  int y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.height)), 0, height);
  if (x1 <= x0 || y1 <= y0) return;
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glDepthMask(GL_TRUE);
  const float aspect = static_cast<float>(x1 - x0) / static_cast<float>(y1 - y0);
  switch (cam.clearFlags) {
    case CameraClear::SolidColor:
      glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::Skybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      DrawSky(f, cam, aspect);
      break;
    case CameraClear::DepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
  }

  const float farPlane = std::max(cam.farClipPlane * f.distanceScale, cam.nearClipPlane * 2.0f);
  const Mat4 proj = Mat4::Perspective(cam.fieldOfView, aspect, cam.nearClipPlane, farPlane);
  const Mat4 viewProj = proj * cam.viewMatrix();
  const Vec3 eye = cam.transform().position();
  const auto planes = FrustumPlanes(viewProj);
  const bool foliageOff = f.quality <= 0 || (f.terrain && !f.terrain->drawTreesAndFoliage);
  const float foliageReach =
      f.terrain && f.terrain->treeDistance > 0 ? f.terrain->treeDistance * kFoliageDistanceFactor : 0.0f;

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
    if (it.foliage && foliageReach > 0) reach = reach > 0 ? std::min(reach, foliageReach) : foliageReach;
    // Bones can carry a skinned mesh outside its rest bounds, so it is only culled by distance.
    bool outside = it.skinned ? false : !SphereVisible(planes, it.centre, it.radius);
    if (outside || (reach > 0 && dist - it.radius > reach)) {
      ++stats_.culled;
      continue;
    }
    it.sortKey = dist;
    (it.transparent ? f.transparent : f.opaque).push_back(&it);
  }
  // Opaque by program, then material, to change state rarely; transparent far to near.
  std::sort(f.opaque.begin(), f.opaque.end(), [](const Item* a, const Item* b) {
    int pa = a->kind * 2 + (a->skinned ? 1 : 0), pb = b->kind * 2 + (b->skinned ? 1 : 0);
    if (pa != pb) return pa < pb;
    if (a->material != b->material) return a->material < b->material;
    return a->sortKey < b->sortKey;
  });
  std::stable_sort(f.transparent.begin(), f.transparent.end(),
                   [](const Item* a, const Item* b) { return a->sortKey > b->sortKey; });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // triangles wind clockwise seen from the front, as Mesh normals assume
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (const Item* it : f.opaque) DrawItem(f, *it, stamp, eye, viewProj);

  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  DrawLines(f, cam, static_cast<float>(y1 - y0), stamp, viewProj);
  glDepthMask(GL_FALSE);
  for (const Item* it : f.transparent) DrawItem(f, *it, stamp, eye, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawSky(Frame& f, Camera& cam, float aspect) {
  SkyMaterial sky;
  if (f.settings) sky = f.settings->sky;
  GlProgram& p = sky_;
  p.Use();
  float t = std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
  const Transform& tr = cam.transform();
  p.Set("uRight", tr.right() * (t * aspect));
  p.Set("uUp", tr.up() * t);
  p.Set("uForward", tr.forward());
  p.SetRgb("uTop", sky.top);
  p.SetRgb("uHorizon", sky.horizon);
  p.SetRgb("uBottom", sky.bottom);
  p.Set("uCloudColor", sky.cloudColor);
  p.Set("uCloudCover", sky.cloudCover);
  p.Set("uSunSize", f.sun ? sky.sunSize : 0.0f);
  p.Set("uSunDir", f.sunDir);
  p.SetRgb("uSunColor", f.sun ? f.sun->color * std::min(f.sun->intensity, 1.5f) : Color::black());
  p.Set("uFlash", Mathf::Clamp01(sky.flash));
  p.Set("uTime", f.time);
  p.Set("uFogMode", f.settings && f.settings->fog ? 1 : 0);
  if (f.settings) p.SetRgb("uFogColor", f.settings->fogColor);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
}

void GlRenderer::DrawItem(Frame& f, const Item& it, uint64_t stamp, const Vec3& eye, const Mat4& viewProj) {
  GlProgram& p = scene_[it.kind][it.skinned ? 1 : 0];
  p.Use();
  if (p.cameraStamp != stamp) {
    SetCameraUniforms(p, f, eye, viewProj);
    p.cameraStamp = stamp;
  }
  const Material& m = *it.material;
  p.Set("uModel", it.model);
  p.SetMat3("uNormalMatrix", it.normal);
  p.Set("uColor", m.color);
  p.SetRgb("uEmission", m.emission);
  p.Set("uUseVertexColor", m.useVertexColor ? 1.0f : 0.0f);
  p.Set("uShininess", Mathf::Clamp01(m.shininess));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->Get(m.texture));
  if (m.doubleSided || it.kind == kWater || it.kind == kFoliage) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
  }
  if (it.skinned) {
    const SkinnedMeshRenderer& s = *it.skinned;
    const size_t n = std::min<size_t>(s.bones.size(), GlShaders::kMaxBones);
    f.skin.assign(GlShaders::kMaxBones, Mat4::Identity());
    Mat4 rootInverse = it.model.Inverse();
    for (size_t i = 0; i < n; ++i) {
      GameObject* bone = s.bones[i].get();
      if (!bone) continue;
      Mat4 bind = i < s.bindPoses.size() ? s.bindPoses[i] : Mat4::Identity();
      f.skin[i] = rootInverse * bone->transform.localToWorldMatrix() * bind;
    }
    glUniformMatrix4fv(p.Location("uBones"), GlShaders::kMaxBones, GL_FALSE, f.skin[0].m);
  }
  glBindVertexArray(it.mesh->vao);
  glDrawElements(GL_TRIANGLES, it.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += it.mesh->indexCount / 3;
}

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
  if (mesh.indices.empty()) return;
  mesh.MarkChanged();
  const GlMesh* gm = meshes_.Get(lineMesh_);
  if (!gm) return;
  GlProgram& p = scene_[kUnlit][0];
  p.Use();
  if (p.cameraStamp != stamp) {
    SetCameraUniforms(p, f, eye, viewProj);
    p.cameraStamp = stamp;
  }
  static const float identity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  p.Set("uModel", Mat4::Identity());
  p.SetMat3("uNormalMatrix", identity3);
  p.Set("uColor", Color::white());
  p.SetRgb("uEmission", Color::black());
  p.Set("uUseVertexColor", 1.0f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, textures_->white());
  glDisable(GL_CULL_FACE);
  glBindVertexArray(gm->vao);
  glDrawElements(GL_TRIANGLES, gm->indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += gm->indexCount / 3;
}
