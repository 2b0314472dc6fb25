// Built places on a location's shores, each one mesh with vertex colours (one draw): jetties,
// a reservoir's dam with its valve tower, a water mill, shore houses (a boathouse, a stilt
// hut), a pavilion, and the angler's lantern. The water surface is at y = 0.
#pragma once

#include "art/art_model.h"

namespace LandmarkBuilder {
// Planks on posts from the shore (z = 0) out over the water along +Z.
Mesh Jetty(float length, float width, int seed);
// A concrete wall along X, centred on the origin, its water side facing -Z: a crest with a
// railing and lamps `crest` metres above the water, its foot `depth` below; a valve tower
// stands in the water in front of it with a footbridge.
Mesh Dam(float length, float crest, float depth);
// A plastered mill house with a timber frame and a tiled roof, its wheel turned to the water
// on the +Z side.
Mesh WaterMill();
// "boathouse": a red timber shed with its gable over the water (+Z); "hut": a reed-thatched
// hut on stilts.
Mesh ShoreHouse(bool boathouse);
// A roofed pavilion on red posts, its floor at deck height.
Mesh Pavilion();
// A post with an arm and a hanging lantern; its glass is the part "Glass" (made to glow).
Model Lantern();
// Where the lantern's light comes from, in the model's space.
inline constexpr float kLanternGlassY = 1.62f;
}  // namespace LandmarkBuilder
