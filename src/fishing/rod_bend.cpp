#include "fishing/rod_bend.h"

void RodBend::ResetBend() { angle_x = angle_y = 0; }

void RodBend::FixedUpdate() {
  angle_x = Mathf::Clamp(angle_x, -70.0f, 70.0f);
  angle_y = Mathf::Clamp(angle_y, -70.0f, 70.0f);
  Bowing_z = angle_y * bend_factor;
  Bowing_y = angle_x * bend_factor;
  // The butt sits in the hand and the tip carries the line: only the bones between bend.
  for (size_t i = 1; i + 1 < Bones.size(); ++i) {
    GameObject* bone = Bones[i].get();
    if (!bone) continue;
    float x = bone->transform.localEulerAngles().x;
    bone->transform.SetLocalEulerAngles(Vec3(x, Bowing_y, -Bowing_z));
  }
}
