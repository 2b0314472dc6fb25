// Downloaded pictures: PNG, JPEG, BMP or TGA bytes decoded into a displayable texture.
#pragma once

#include <string>

#include "platform/render.h"

namespace Picture {
// The picture as RGBA rows from the top; nullptr for bytes that are not a picture, or one
// larger than maxSide pixels along a side.
TexturePtr Decode(const std::string& bytes, int maxSide = 2048);
}  // namespace Picture
