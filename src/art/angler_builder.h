// The angler: a figure of simple rounded parts on a skeleton of named bone objects, and his
// poses as pure functions of normalized time. The right upper arm ("UpperArm_R") holds the
// rod through "RodHolder" on the right hand; the figure faces +Z with its feet at the origin.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/art_model.h"
#include "art/rod_builder.h"

// Fishing: rod held out, the free hand forward at the reel. Seated: thighs along a seat (the
// hips lowered onto it, kSeatedHipsHeight over the feet's place).
enum class AnglerClip { Idle, Walk, LongCast, ShortCastLeft, ShortCastRight, LookAtFish, Fishing, Seated };

// Local euler angles (degrees) of bones by name; bones not named keep their rest pose.
using AnglerPose = std::map<std::string, Vec3>;

struct AnglerRig {
  GameObject* root = nullptr;
  std::map<std::string, GameObject*> bones;
  GameObject* upperArm = nullptr;   // "UpperArm_R", the arm that holds the rod
  GameObject* rodHolder = nullptr;  // where a rod's root goes
  std::vector<MeshRenderer*> rightHandRenderers;
};

namespace AnglerBuilder {
// Height of the "Hips" bone above the feet standing, and sitting on a seat knee-high.
inline constexpr float kHipsHeight = 0.95f, kSeatedHipsHeight = 0.55f;
// Every bone name of the skeleton, parents before children.
const std::vector<std::string>& BoneNames();
AnglerRig Build(Engine& engine, Transform* parent = nullptr);
// The pose of a clip at normalized time t (looping clips wrap, one-shots clamp to [0, 1]).
AnglerPose Pose(AnglerClip clip, float t);
bool Loops(AnglerClip clip);
float Length(AnglerClip clip);  // seconds at speed 1
// Sets the bones' local rotations from the pose (rest pose for bones it leaves out).
void Apply(const AnglerRig& rig, const AnglerPose& pose);
// Puts a rod into the right hand, pointing forward and up, its bend toward the water.
void HoldRod(const AnglerRig& rig, const RodRig& rod);
}  // namespace AnglerBuilder
