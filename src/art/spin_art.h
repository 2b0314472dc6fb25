// Pictures of the lucky spin window, painted on the CPU like the rest of the interface: the
// prize slots in the alternating colours of a prize wheel's sectors, the strip they run on,
// the frame and arrows of the centre marker, and the shading that rounds the strip's ends.
#pragma once

#include "platform/render.h"

namespace SpinArt {
// Number of sector colours the slots take in turn.
int SectorColourCount();
// A prize slot (sector) of colour index i (taken modulo the count), w x h pixels.
TexturePtr SectorTile(int colourIndex, int width = 150, int height = 190);
// The strip's backdrop: a dark drum with gold rails and a row of lamps along each rail.
TexturePtr StripBackdrop(int width, int height);
// The gold frame around the centre slot (clear inside), w x h pixels.
TexturePtr MarkerFrame(int width, int height);
// A gold arrow pointing down, 56 x 44 pixels.
TexturePtr Arrow();
// Shade over one end of the strip: opaque at the left edge, clear at the right.
TexturePtr EndShade(int width, int height);

// A round prize wheel in the sector colours with a gold rim, hub and pointer: the menu's
// picture for the lucky spin, size x size pixels.
TexturePtr WheelIcon(int size = 128);

// Registers "spin_sector_<i>", "spin_arrow", "spin_shade" and "icon_lucky_wheel" as sprites (the sized pictures
// are registered by the window that uses them). Cheap to call again.
void RegisterSprites();
}  // namespace SpinArt
