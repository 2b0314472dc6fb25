// Screen-space quads and triangles for the widget tree: colour times texture, batched by
// texture, clip rectangle and blending, drawn in the order given.
#pragma once

#include <vector>

#include "platform/gl/gl_program.h"
#include "platform/gl/gl_texture_cache.h"
#include "platform/render.h"

class GlUiBatch {
 public:
  struct Vert {
    Vec2 position;  // screen pixels, origin bottom-left
    Vec2 uv;
    Color color;
  };

  // Needs a current GL context.
  bool Init(std::string* error);
  ~GlUiBatch();

  // Starts a pass over the bound framebuffer, of this size.
  void Begin(int width, int height);
  // A convex polygon (fan from the first point) with a GL texture (GlTextureCache's white one
  // for plain colour). premultiplied: the texture's colour is already multiplied by its alpha.
  void Polygon(const Vert* verts, int count, GLuint texture, const Rect* clip, bool premultiplied = false);
  // Draws what is pending; also called when the texture or the clip changes.
  void Flush();
  void End();
  int drawCalls() const { return drawCalls_; }

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vert> verts_;
  GLuint texture_ = 0;
  bool premultiplied_ = false;
  bool clipped_ = false;
  Rect clip_;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};
