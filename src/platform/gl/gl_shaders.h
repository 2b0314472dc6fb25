// GLSL ES 3.00 sources of the renderer (WebGL2 runs the same text). Variants of the scene
// shader are chosen with defines: UNLIT, WATER, FOLIAGE, SKINNED, TEXTURED, SHINY; the sky
// has CLOUDS.
#pragma once

namespace GlShaders {
// Vertex attribute slots shared by every mesh.
enum Attribute { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kBones = 4, kWeights = 5 };
constexpr int kMaxBones = 32;

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSunVertex;
extern const char* const kSunFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
}  // namespace GlShaders
