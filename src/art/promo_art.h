// Pictures of the cross-promotion: the floating "more games" badge, the stand-in shown where
// an app's icon has not arrived, the drop zone that hides the badge, and the banner's
// painted backdrop.
#pragma once

#include "platform/render.h"

namespace PromoArt {
TexturePtr Badge(int size = 160);           // round gold-rimmed badge with a grid of four tiles
TexturePtr IconStandIn(int size = 128);     // soft rounded tile with a faint tile grid
TexturePtr DropZone(int size = 160);        // a dashed ring with a cross
TexturePtr BannerBackdrop(int width = 900, int height = 300);  // lake at dusk, for the banner
// Registers "promo_badge", "promo_icon_stand_in", "promo_drop_zone" and "promo_banner".
void RegisterSprites();
}  // namespace PromoArt
