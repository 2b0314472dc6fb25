// Rods: a tapered blank with cork handle, reel seat and guides, skinned to a chain of bones so
// it bends. The rod lies along its local +X, butt at the origin; the chain's inner bones take
// the bend (local rotation (x, bowingY, -bowingZ) on every bone but the first and last).
#pragma once

#include <vector>

#include "art/art_model.h"

struct RodLook {
  float length = 2.4f;
  Color blank{0.16f, 0.2f, 0.3f, 1};
  Color wraps{0.75f, 0.62f, 0.25f, 1};
  Color handle{0.72f, 0.56f, 0.36f, 1};
  int guides = 6;
  float girth = 1;  // thickness factor: pictures draw a rod thicker than life so it reads
};

struct RodRig {
  GameObject* root = nullptr;
  std::vector<GameObject*> bones;  // butt to tip
  SkinnedMeshRenderer* renderer = nullptr;
  GameObject* attach = nullptr;     // rod tip: "Attach", tag "AttachLinePoint"
  GameObject* linePoint = nullptr;  // where the line leaves the rod: "LinePoint", tag "LinePoint"
};

namespace RodBuilder {
constexpr int kBones = 8;
// The catalog's rod id picks length and colours.
RodLook LookFor(int rodId);
// The blank mesh with bone weights (bones spaced evenly along +X).
Mesh BuildRodMesh(const RodLook& look);
// The rod as scene objects: a root "Rod" holding the bone chain and the skinned renderer.
RodRig Build(Engine& engine, const RodLook& look, Transform* parent = nullptr);
// Where the middle of the reel seat lies along a rod of this length, from the butt.
float SeatAt(float length);
// Gives a built rod another look in place: the blank's mesh and the bones spaced along the new
// length (the tip objects ride on the last bone, so they follow). The rod slides in its holder
// so that the reel seat stays where it was, and the root's other children (the reel) with it.
void Dress(SkinnedMeshRenderer& renderer, const RodLook& look);
// Bends the chain: angles in degrees, per inner bone (the rod model's bend drivers).
void Bend(const RodRig& rig, float bowingY, float bowingZ);
// The unbent rod as a plain model (icons, shop previews).
Model RodModel(int rodId);
// The rod as its shop picture draws it: thickened, and as long as it is against the longest
// rod, so lengths, blanks and handles tell the rods apart.
Model RodIconModel(int rodId);
// The picture's free border that shows a rod's length against the longest one.
float RodIconMargin(int rodId);
}  // namespace RodBuilder
