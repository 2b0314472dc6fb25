// Tackle and gear models: reels, line spools, floats, hooks, the landing net, keepnets,
// sonars, groundbait and the catapult. Each takes the catalog id, which picks a variant.
// Models are in metres, upright (+Y up), facing +Z.
#pragma once

#include "art/art_model.h"

namespace TackleBuilder {
Model Reel(int reelId);
Model LineSpool(int lineId);
// A classic two-colour float: bright tip over a body of another colour, keel below.
Model Float(int floatId);
Model Hook(int hookId);
Model LandingNet();
Model Keepnet(int netId);
Model Sonar(int sonarId);
Model Groundbait(int groundbaitId);
Model Catapult(int catapultId);
// A single hook bent from wire, point up, eye at the top of the shank (for lures too).
Mesh HookMesh(float size, const Color& color);
Mesh TrebleHookMesh(float size, const Color& color);
}  // namespace TackleBuilder
