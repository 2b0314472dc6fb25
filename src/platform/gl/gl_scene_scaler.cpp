/*
 * Keeps an offscreen colour texture and depth buffer for the scene and copies the colour to a
 * target with one textured triangle. Begin builds the copying program once, makes the buffers
 * again when the scaled size changes, and leaves them bound. It does not set the viewport, so the
 * caller takes that from width() and height(). End has to follow, since it samples what was drawn
 * in between and binds the final target.
 */
#include "platform/gl/gl_scene_scaler.h"

#include <algorithm>
#include <cmath>

namespace {
// One triangle that covers the screen, its corners made from the vertex number.
const char* const kBlitVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// Alpha is written as 1, so whatever blending left in the scene's alpha does not reach the target.
const char* const kBlitFragment = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uTex;
out vec4 outColor;
void main() { outColor = vec4(texture(uTex, vUv).rgb, 1.0); }
)";
}  // namespace

GlSceneScaler::~GlSceneScaler() {
  Release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void GlSceneScaler::Release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release delete nothing and make the next Begin allocate again.
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool GlSceneScaler::Begin(int width, int height, float scale, std::string* error) {
  if (!built_) {
    if (!blit_.Build("scene-blit", "", kBlitVertex, kBlitFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    built_ = true;
  }
  // 1280 x 720 at 0.5 gives 640 x 360; a side of 1 pixel at 0.25 rounds to 0 and is raised to 1.
  const int w = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(height * scale)));
  if (!fbo_ || w != width_ || h != height_) {
    Release();
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);  // no stencil: depth writes need not keep it
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      // Failure here leaves framebuffer 0 bound, so a caller drawing elsewhere has to bind its own
      // target again.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      if (error) *error = "scaled scene framebuffer is incomplete (status " + std::to_string(status) + ")";
      return false;
    }
    width_ = w;
    height_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

void GlSceneScaler::End(GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glViewport(0, 0, width, height);
  blit_.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  blit_.Set("uTex", 0);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Turned back on because glClear leaves depth untouched while the mask is off; the tests and
  // blending disabled above stay off.
  glDepthMask(GL_TRUE);
}
