// Icons drawn on the CPU from the same models the scenes show: a small z-buffered rasterizer
// with smooth lighting, supersampling and a soft outline, into an RGBA texture with a clear
// background. It needs no GL context, so icons work in headless runs and tests too.
#pragma once

#include "art/art_model.h"
#include "platform/render.h"

struct IconView {
  Vec3 eulerDegrees{15, -35, 0};   // model turned before drawing (the view looks along +Z)
  int size = 128;                  // square texture side in pixels
  int supersample = 3;             // samples per pixel side
  float margin = 0.08f;            // free border, fraction of the side
  Vec3 lightDirection{-0.45f, 0.75f, -0.5f};  // towards the light, view space
  Color ambient{0.5f, 0.52f, 0.56f, 1};
  Color outline{0.08f, 0.1f, 0.12f, 0.55f};
};

namespace IconRenderer {
TexturePtr Render(const Model& model, const IconView& view = IconView());
// Share of pixels with any coverage (tests, and the gallery's sanity check).
float Coverage(const Texture& texture);
}  // namespace IconRenderer
