/*
 * Gathers interface polygons as triangles and draws each run that shares a texture, blend mode and
 * clip rectangle with one call. Begin sets the GL state and empties the batch, Polygon adds to it
 * or flushes it first when the state differs, and End draws what is left. Draw order is the order
 * of the Polygon calls, as there is no depth test.
 */
#include "platform/gl/gl_ui_batch.h"

#include <cmath>
#include <cstddef>

#include "platform/gl/gl_shaders.h"

bool GlUiBatch::Init(std::string* error) {
  if (!program_.Build("ui", "", GlShaders::kUiVertex, GlShaders::kUiFragment, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array remembers these pointers and their buffer, so Flush only refills the buffer.
  // The slots match the locations in kUiVertex.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), (void*)offsetof(Vert, position));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vert), (void*)offsetof(Vert, uv));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vert), (void*)offsetof(Vert, color));
  glBindVertexArray(0);
  return true;
}

GlUiBatch::~GlUiBatch() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
}

void GlUiBatch::Begin(int width, int height) {
  // At least 1, because the shader divides by the screen size.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  verts_.clear();
  texture_ = 0;
  premultiplied_ = false;
  clipped_ = false;
  drawCalls_ = 0;
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  // Colour blends as usual; the target's alpha only grows, so screenshots stay opaque.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", Vec2(static_cast<float>(width_), static_cast<float>(height_)));
  program_.Set("uTex", 0);
}

void GlUiBatch::Polygon(const Vert* verts, int count, GLuint texture, const Rect* clip, bool premultiplied) {
  if (count < 3) return;
  bool sameClip = (clip != nullptr) == clipped_ &&
                  (!clip || (clip->x == clip_.x && clip->y == clip_.y && clip->width == clip_.width &&
                             clip->height == clip_.height));
  if (texture != texture_ || premultiplied != premultiplied_ || !sameClip) {
    // The waiting vertices belong to the old state, so they are drawn before it is overwritten.
    Flush();
    texture_ = texture;
    premultiplied_ = premultiplied;
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
  }
  // A fan around the first vertex, so polygons have to be convex: four corners become triangles 0
  // 1 2 and 0 2 3.
  for (int i = 1; i + 1 < count; ++i) {
    verts_.push_back(verts[0]);
    verts_.push_back(verts[i]);
    verts_.push_back(verts[i + 1]);
  }
}

void GlUiBatch::Flush() {
  if (verts_.empty()) return;
  if (clipped_) {
    glEnable(GL_SCISSOR_TEST);
    // Rounded outward so partly covered pixels stay: x 10.4 with width 20.2 gives 10 to 31.
    // Negative sizes become 0, as glScissor rejects them.
    int x0 = static_cast<int>(std::floor(clip_.x)), y0 = static_cast<int>(std::floor(clip_.y));
    int x1 = static_cast<int>(std::ceil(clip_.x + clip_.width)), y1 = static_cast<int>(std::ceil(clip_.y + clip_.height));
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Premultiplied colours already contain their alpha; multiplying by it again would darken soft
  // edges.
  if (premultiplied_)
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vert)), verts_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
  ++drawCalls_;
  verts_.clear();
}

// Without this call the last run is never drawn, and the depth mask stays off for whatever is
// drawn next.
void GlUiBatch::End() {
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}
