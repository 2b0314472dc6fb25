// Pictures of the promotion (app icons, banner images), downloaded and decoded with limits:
// only http(s) addresses, answers up to kMaxBytes, pictures up to kMaxSide pixels a side. A
// failed or bad picture leaves the image as it was.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

namespace PromoImage {
constexpr size_t kMaxBytes = 4u << 20;
constexpr int kMaxSide = 1024;
constexpr float kTimeoutSeconds = 15.0f;
// Downloads url into target for owner (dropped if owner dies first). On success the target
// shows the whole picture in opaque white.
void Download(Behaviour* owner, const std::string& url, Ref<Image> target);
// Shows decoded bytes in target; false (target unchanged) for bytes that are no usable picture.
bool Show(const std::string& bytes, const std::string& name, Image* target);
}  // namespace PromoImage
