#include "scenes/location_picture.h"

#include <algorithm>
#include <cmath>

#include "art/ui_art.h"
#include "core/stored_text.h"

namespace {
constexpr const char* kPrefix = "location_";

// The location id of a picture name, or -1 for any other picture.
int LocationOf(const std::string& name) {
  if (name.rfind(kPrefix, 0) != 0) return -1;
  int32_t id = -1;
  return StoredText::ParseInt(name.substr(std::char_traits<char>::length(kPrefix)), id) && id >= 0 ? id : -1;
}
}  // namespace

void LocationPicture::LateUpdate() {
  auto* img = GetComponent<Image>();
  auto* rt = GetComponent<RectTransform>();
  if (!img || !rt || !img->sprite) return;
  const int id = img->sprite == shown_ ? id_ : LocationOf(img->sprite->name);
  if (id < 0) return;  // not a location's picture: shown as set
  Canvas* canvas = rt->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  float w = std::max(1.0f, rt->rect().width * scale), h = std::max(1.0f, rt->rect().height * scale);
  const float fit = std::min(1.0f, static_cast<float>(maxTexels) / std::max(w, h));
  const int width = std::max(8, static_cast<int>(std::lround(w * fit)));
  const int height = std::max(8, static_cast<int>(std::lround(h * fit)));
  if (img->sprite == shown_ && width == width_ && height == height_) return;
  const std::string name = img->sprite->name;
  shown_ = SpriteFromTexture(name, UiArt::LocationView(id, width, height));
  id_ = id;
  width_ = width;
  height_ = height;
  img->sprite = shown_;
  img->preserveAspect = false;
}
