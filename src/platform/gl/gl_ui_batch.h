// Screen-space quads and triangles for the widget tree: colour times texture, batched by
// texture and clip rectangle, drawn in the order given.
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

  // Starts a pass over a framebuffer of this size.
  void Begin(int width, int height, GlTextureCache& textures);
  // A convex polygon (fan from the first point). texture may be null for plain colour.
  void Polygon(const Vert* verts, int count, const TexturePtr& texture, const Rect* clip);
  // A quad from corners lower-left, upper-left, upper-right, lower-right.
  void Quad(const Vec2 corners[4], const Rect& uv, const Color& color, const TexturePtr& texture, const Rect* clip);
  // Draws what is pending; also called when the texture or the clip changes.
  void Flush();
  void End();
  int drawCalls() const { return drawCalls_; }

 private:
  GlProgram program_;
  GLuint vao_ = 0, vbo_ = 0;
  std::vector<Vert> verts_;
  GlTextureCache* textures_ = nullptr;
  const Texture* texture_ = nullptr;
  TexturePtr textureRef_;
  bool clipped_ = false;
  Rect clip_;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};
