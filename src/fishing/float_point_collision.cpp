/*
 * Turns trigger contacts of the float point into the static flag FishingScript::isZaczep, which
 * terrain sets in fishing mode and other contacts clear. A contact too near the rod tip leaves the
 * flag as it was.
 */
#include "fishing/float_point_collision.h"

#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "platform/engine.h"
#include "platform/physics_collider.h"
#include "platform/render.h"

namespace {
void DisableTaggedCameras(Engine& engine, const std::string& tag) {
  for (GameObject* go : engine.FindGameObjectsWithTag(tag))
    if (Camera* c = go->GetComponent<Camera>()) c->SetEnabled(false);
}
}  // namespace

void FloatPointCollision::Start() {
  if (!fishing) fishing = engine().FindObjectOfType<FishingScript>();
}

void FloatPointCollision::OnTriggerEnter(Collider& other) {
  if (!fishing) fishing = engine().FindObjectOfType<FishingScript>();
  FishingScript* f = fishing.get();
  if (!f) return;
  // Close to the rod the float drags over the shallows without catching.
  if (GameObject* tip = f->lineRodAttach.get()) {
    Vec3 d = transform().position() - tip->transform.position();
    // Only the distance across the water counts: 6 across and 9 below the tip is 6, not about
    // 10.8, and stays inside the limit of 10.
    d.y = 0;
    if (d.magnitude() < 10.0f) return;
  }
  if (other.CompareTag(FishingTags::Terrain) && f->Mode == FishingMode::Fishing) {
    FishingScript::isZaczep = true;
    DisableTaggedCameras(engine(), FishingTags::LureCamera);
    DisableTaggedCameras(engine(), FishingTags::FloatCamera);
  } else {
    FishingScript::isZaczep = false;
  }
}
