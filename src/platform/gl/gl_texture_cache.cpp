/*
 * Uploads a texture the first time it is asked for and hands back the same GL name until its
 * version changes. Entries are keyed by address and hold their owner weakly, so the cache does not
 * keep textures alive; Collect frees the GL copies of those that have gone. The GL context has to
 * be current for construction, use and destruction.
 */
#include "platform/gl/gl_texture_cache.h"

#include <cstring>
#include <vector>

GlTextureCache::GlTextureCache() {
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextureCache::~GlTextureCache() {
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
  glDeleteTextures(1, &white_);
}

// Binds the texture only when it uploads, so callers have to bind the returned name themselves.
GLuint GlTextureCache::Get(const TexturePtr& t) {
  if (!t || t->width <= 0 || t->height <= 0 ||
      t->rgba.size() < static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4)
    return white_;
  Entry& e = textures_[t.get()];
  // A new Texture can get the address of a destroyed one with an equal version; comparing the
  // owner catches that and uploads again under the old GL name.
  if (e.id && e.version == t->version() && e.owner.lock() == t) return e.id;
  if (!e.id) glGenTextures(1, &e.id);
  glBindTexture(GL_TEXTURE_2D, e.id);
  const size_t row = static_cast<size_t>(t->width) * 4;
  // GL takes the first row as v = 0, so of three rows, row 0 goes to row 2.
  std::vector<uint8_t> flipped(row * static_cast<size_t>(t->height));
  for (int y = 0; y < t->height; ++y)
    std::memcpy(&flipped[row * static_cast<size_t>(t->height - 1 - y)], &t->rgba[row * static_cast<size_t>(y)], row);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  GLint mag = t->filterLinear ? GL_LINEAR : GL_NEAREST;
  GLint min = t->mipmaps ? (t->filterLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  // Has to follow the upload, since the smaller levels are made from level 0.
  if (t->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  e.version = t->version();
  e.owner = t;
  return e.id;
}

void GlTextureCache::Collect() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}
