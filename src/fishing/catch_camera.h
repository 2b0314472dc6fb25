// The main camera's framing of a catch. From the moment the fish leaves the water until the
// player keeps or releases it, the view swings round to the angler's side, a little in front
// of him, so the fish hanging on the line or held in his hands is seen with the angler; the
// landing net's part stays in the usual view over the shoulder, which looks at the water in
// front. Afterwards the camera goes back to its place behind the angler.
#pragma once

#include "fishing/fishing_links.h"
#include "platform/math.h"
#include "platform/object.h"

class Camera;
class FishManager;
class FishingScript;

class CatchCamera : public Behaviour {
 public:
  Ref<FishManager> fishManager;
  Ref<FishingScript> fishingScript;
  float moveSpeed = 6.0f;  // fraction per second of the way to the framing pose

  // Whether the landing has begun: the fish is out of the water or the net is in.
  static bool Landing(const FishManager& fm, const FishingScript& fs);
  // Whether a model is drawn (a renderer of it on) with a drawn part inside the camera's view.
  static bool InView(const Camera& cam, GameObject& model);
  // Whether the camera frames the fish now (out of the water, not in the net's water part).
  bool framing() const { return framing_; }
  // The world point the catch framing looks at, and where the camera goes for it.
  bool FramingPose(Vec3& eye, Vec3& look) const;

  void Start() override;
  void LateUpdate() override;

 private:
  Vec3 restPos_;
  Quat restRot_;
  bool framing_ = false;
  bool haveRest_ = false;
};
