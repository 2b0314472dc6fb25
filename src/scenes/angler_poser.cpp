/*
 * Moves the left arm after the animator has posed the figure. Start indexes the bones by name and
 * saves the shoulder's rest place; LateUpdate then eases reach_ towards 1 while the animator is in
 * "Fishing" and back to 0 otherwise, and blends the arm towards the knob by that weight.
 */
#include "scenes/angler_poser.h"

#include <cmath>

#include "art/angler_builder.h"

void AnglerPoser::Start() {
  if (Transform* arm = transform().Find("Hips/Spine/Chest/UpperArm_L")) shoulder_ = arm->localPosition;
  // The bones lie at every depth of the figure.
  std::vector<Transform*> open{&transform()};
  while (!open.empty()) {
    Transform* t = open.back();
    open.pop_back();
    // emplace keeps the first object found under a name, so bone names should be unique within the
    // figure.
    bones_.emplace(t->gameObject()->name, t->gameObject());
    for (Transform* c : t->children()) open.push_back(c);
  }
}

Transform* AnglerPoser::Bone(const std::string& name) {
  auto it = bones_.find(name);
  return it != bones_.end() && it->second ? &it->second->transform : nullptr;
}

// Two bones aimed so the fist reaches the knob, the elbow down and out; each keeps the twist
// the animator gave it.
void AnglerPoser::ReachLeftHand(float weight) {
  Transform *upper = Bone("UpperArm_L"), *fore = Bone("ForeArm_L");
  if (!upper || !fore || !knob) return;
  const float a = fore->localPosition.magnitude(), b = (Bone("Hand_L") ? Bone("Hand_L")->localPosition.magnitude() : 0.28f) + 0.06f;
  const Vec3 s = upper->position(), target = knob->transform.position();
  Vec3 toTarget = target - s;
  float d = toTarget.magnitude();
  if (d < 1e-4f) return;
  const Vec3 dir = toTarget / d;
  // Keeps the distance within what two bones of lengths a and b can span, so the triangle exists:
  // 0.30 and 0.34 allow 0.05 to 0.635.
  d = Mathf::Clamp(d, std::fabs(a - b) + 0.01f, a + b - 0.005f);
  Vec3 pole = Vec3(0, -1, 0) - transform().right() * 0.6f;
  pole = pole - dir * Vec3::Dot(pole, dir);
  if (pole.sqrMagnitude() < 1e-6f) return;
  pole = pole.normalized();
  const float cosA = Mathf::Clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
  const Vec3 elbow = s + dir * (a * cosA) + pole * (a * std::sqrt(1 - cosA * cosA));
  auto aim = [weight](Transform* bone, Vec3 along) {
    const Quat q = bone->rotation();
    const Quat aimed = Quat::FromToRotation(q * Vec3(0, -1, 0), along.normalized()) * q;
    bone->SetRotation(Quat::Slerp(q, aimed, weight));
  };
  aim(upper, elbow - s);
  // Aimed second, because turning the upper arm has moved the forearm's start.
  aim(fore, target - fore->position());
}

void AnglerPoser::LateUpdate() {
  const bool fishing = animator && animator->IsInState("Fishing");
  reach_ = Mathf::MoveTowards(reach_, fishing ? 1.0f : 0.0f, Time::deltaTime() * 4.0f);
  const float w = Mathf::SmoothStep(0, 1, reach_);
  // To reach the reel the left shoulder comes forward and in.
  Transform* arm = Bone("UpperArm_L");
  // Set from the saved rest place and not added to the current one, so the offset does not build
  // up from frame to frame.
  if (arm) arm->localPosition = shoulder_ + Vec3(0.08f, -0.04f, 0.15f) * w;
  if (reach_ > 0) ReachLeftHand(w);
}
