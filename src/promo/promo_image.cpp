/*
 * Fetches a picture and puts it on a UI image. Download checks its arguments and the address, and
 * its completion handler gives the received bytes to Show, which decodes them and changes the
 * target only once a texture exists.
 */
#include "promo/promo_image.h"

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/picture.h"

namespace PromoImage {

bool Show(const std::string& bytes, const std::string& name, Image* target) {
  // The size limit comes before decoding, so oversized data is never unpacked.
  if (!target || bytes.size() > kMaxBytes) return false;
  TexturePtr tex = Picture::Decode(bytes, kMaxSide);
  if (!tex) return false;
  target->sprite = SpriteFromTexture(name, tex);
  target->color = Color{1, 1, 1, 1};
  return true;
}

void Download(Behaviour* owner, const std::string& url, Ref<Image> target) {
  if (!owner || !target || url.empty()) return;
  if (!Device::IsWebAddress(url)) {
    Debug::LogWarning("promotion picture skipped: not a web address");
    return;
  }
  owner->engine().System<HttpSystem>().Get(
      owner, url,
      [url, target](const HttpResponse& r) {
        if (!r.ok()) {
          Debug::Log("Error downloading: " + (r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error));
          return;
        }
        // The image may have been destroyed while the download ran, so the reference is tested
        // again.
        if (!target) return;
        if (!Show(r.body, "promo:" + url, target.get())) Debug::LogWarning("promotion picture skipped: not a usable picture");
      },
      kTimeoutSeconds);
}

}  // namespace PromoImage
