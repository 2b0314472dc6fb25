/*
 * Fetches a row's picture, cuts a square sprite from it and swaps the placeholder for it. The
 * placeholder is hidden only once the sprite is set, so each early return leaves the row as it
 * was.
 */
#include "online/rankings_item.h"

#include <algorithm>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/picture.h"

void RankingItem::LoadAvatar(const std::string& address) {
  if (address.empty()) return;
  engine().System<HttpSystem>().Get(this, address, [this, address](const HttpResponse& r) {
    Debug::Log("load avatar: " + address);
    if (!r.error.empty() || !r.ok()) return;
    TexturePtr tex = Picture::Decode(r.body);
    if (!tex || !imageAvatar) return;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "avatar:" + address;
    sprite->texture = tex;
    // The square at the picture's lower-left corner (texture rows run from the top).
    const float side = static_cast<float>(std::min({40, tex->width, tex->height}));
    // For a 100 x 50 texture the side is 40, so the uv ends at 0.4 across and 0.8 up.
    sprite->uv = {0, 0, side / static_cast<float>(tex->width), side / static_cast<float>(tex->height)};
    sprite->size = {side, side};
    sprite->pivot = {0, 0};
    imageAvatar->sprite = sprite;
    if (imageAvatarNone) imageAvatarNone->gameObject()->SetActive(false);
    if (imageAvatarObject) imageAvatarObject->SetActive(true);
  });
}
