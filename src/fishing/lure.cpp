/*
 * Moves the lure's child up and down with the reel and decides whether a fish can take it. Update
 * works on y_pos_dst, and SetChildHeight copies that height to the model. Outside fishing mode the
 * model goes back to the position Start saved; during a strike it rises, and otherwise the reel's
 * velocity chooses between rising and sinking. The take flag then colours the frame owned by
 * LureCamera.
 */
#include "fishing/lure.h"

#include "fishing/fishing_script.h"
#include "fishing/lure_camera.h"

void Lure::Start() {
  if (!lureChild) lureChild = gameObject();
  localPositionStart = lureChild->transform.localPosition;
  if (!fishing) fishing = engine().FindObjectOfType<FishingScript>();
  if (!lure_camera) lure_camera = engine().FindObjectOfType<LureCamera>(true);
}

void Lure::SetChildHeight(float y) {
  if (GameObject* c = lureChild.get()) c->transform.localPosition.y = y;
}

void Lure::Update() {
  if (!fishing) fishing = engine().FindObjectOfType<FishingScript>();
  if (!lure_camera) lure_camera = engine().FindObjectOfType<LureCamera>(true);
  FishingScript* f = fishing.get();
  const float dt = Time::deltaTime();
  if (!f || !f->isFishingMode) {
    if (GameObject* c = lureChild.get())
      if (!(c->transform.localPosition == localPositionStart)) c->transform.localPosition = localPositionStart;
    // The next fishing session therefore begins with the lure at the top.
    y_pos_dst = kTop;
  } else if (f->isCast) {
    // Just struck: the lure comes up and cannot be taken.
    y_pos_dst = Mathf::MoveTowards(y_pos_dst, kTop, lureWeightGravityUp * dt);
    isTakeRegion = false;
    SetChildHeight(y_pos_dst);
  } else {
    float a = f->lineRodAttach ? f->lineRodAttach->transform.position().y : 0.0f;
    float b = f->floatPointRope ? f->floatPointRope->transform.position().y : 0.0f;
    float velocity = f->steeringWheel ? f->steeringWheel->velocity : 0.0f;
    if (velocity > 0) {
      // The rise grows with the reel's velocity and with the height of the rod attachment over the
      // float point. At velocity 1, a height difference of 3 and factor 0.1 it is 1 * 2 * 0.1 *
      // 0.2 = 0.04 units per second.
      y_pos_dst += velocity * (a - b - 1.0f) * dt * lureWeightGravityUp * 0.2f;
      y_pos_dst = Mathf::Clamp(y_pos_dst, -kTop, kTop);
    } else {
      y_pos_dst = Mathf::MoveTowards(y_pos_dst, -kTop, lureWeightGravityDown * dt);
    }
    SetChildHeight(y_pos_dst);
    // Both bounds are exclusive. With the default band of -0.02 to 0.02, a lure resting at either
    // end of its travel (0.033 or -0.033) cannot be taken.
    isTakeRegion = lureTakeRegion.x < y_pos_dst && y_pos_dst < lureTakeRegion.y;
  }
  if (LureCamera* cam = lure_camera.get())
    if (Image* frame = cam->imgFrame.get()) frame->color = isTakeRegion ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
}
