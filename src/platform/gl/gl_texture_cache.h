// GPU copies of textures, keyed by the Texture and uploaded again when its version changes.
// Rows are stored bottom-up on the GPU so that uv (0, 0) is the image's bottom-left corner.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/gl/gl_api.h"
#include "platform/render.h"

class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture's GL name; a white pixel for nullptr or a texture with no or short data.
  GLuint Get(const TexturePtr& texture);
  GLuint white() const { return white_; }
  void Collect();
  size_t size() const { return textures_.size(); }

 private:
  struct Entry {
    GLuint id = 0;
    uint64_t version = 0;
    std::weak_ptr<Texture> owner;
  };
  std::unordered_map<const Texture*, Entry> textures_;
  GLuint white_ = 0;
};
