/*
 * Drops a ring behind a moving boat and a smaller one ahead, on a timer that runs faster with
 * speed.
 */
#include "scenes/boat_wake.h"

#include <cmath>

#include "boats/boat_base.h"
#include "fishing/fishing_script.h"

void BoatWake::Update() {
  BoatBase* boat = engine().FindObjectOfType<BoatBase>();
  const float speed = boat ? std::fabs(boat->current_speed) : 0.0f;
  if (!fishing || speed < 0.15f) {
    wait_ = 0;
    return;
  }
  wait_ -= Time::deltaTime();
  if (wait_ > 0) return;
  // Speed 1 waits 0.4 s; speed 0.2 would wait 2 s and is held to 1.2.
  wait_ = Mathf::Clamp(0.4f / speed, 0.12f, 1.2f);
  const Transform& t = boat->transform();
  Vec3 back = t.forward() * (boat->current_speed > 0 ? -1.0f : 1.0f);
  back.y = 0;
  fishing->AddWaterCircleFx(t.position() + back * 1.8f, 0.8f + speed * 0.6f);
  fishing->AddWaterCircleFx(t.position() - back * 1.6f, 0.4f + speed * 0.2f);
}
