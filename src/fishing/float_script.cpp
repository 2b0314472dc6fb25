#include "fishing/float_script.h"

#include "platform/render.h"

void FloatScript::Update() {
  Camera* cam = Camera::main();
  if (!cam) return;  // no camera: the float keeps its size
  float s = Mathf::Clamp(Vec3::Distance(transform().position(), cam->transform().position()), 1.0f, 5.0f);
  transform().localScale = Vec3(s, s, s);
}
