// Shared set-up of the renderer tests: one headless GL context for the whole program, small
// meshes built in code, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/desktop/egl_headless.h"
#include "platform/engine.h"
#include "platform/gl/gl_renderer.h"
#include "platform/render.h"

// A cube of the given size centred on the origin, one colour, faces wound clockwise seen from outside.
MeshPtr MakeCube(float size, const Color& color = Color::white());
// A square in the XY plane facing -Z (towards a camera at the origin looking +Z).
MeshPtr MakeQuad(float size, const Color& color = Color::white());
// A square in the XZ plane facing up.
MeshPtr MakeGround(float size, const Color& color = Color::white());
MaterialPtr MakeMaterial(ShaderKind kind, const Color& color, bool transparent = false);

// Average colour of a (2r+1)^2 block around (x, y), from the top-left.
Color Average(const RenderImage& img, int x, int y, int r = 2);
float Brightness(const Color& c);

class GlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  Camera* AddCamera(const std::string& name, const Vec3& position, const Quat& rotation = Quat::identity());
  MeshRenderer* AddMesh(const std::string& name, MeshPtr mesh, MaterialPtr material, const Vec3& position,
                        const Quat& rotation = Quat::identity());
  Light* AddSun(const Vec3& euler, float intensity = 1.0f);
  RenderSettings& settings() { return engine_->System<RenderSettings>(); }
  // Renders at the given size; fails the test on a GL error.
  RenderImage Render(int width = 320, int height = 180);

  static std::unique_ptr<EglHeadless> context_;
  static std::unique_ptr<GlRenderer> renderer_;
  static std::string skipReason_;
  std::unique_ptr<Engine> engine_;
};
