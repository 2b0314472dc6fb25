/*
 * Moves and shrinks a coin label toward dstPoint, one step per Update while bMove is set. Start
 * fills the text and begins the fade in. Arrival clears bMove, so the fade out and the removal are
 * started once.
 */
#include "shop/coin_fly_label.h"

#include "platform/time.h"

void FlyCoin::Start() {
  if (textValue) {
    textValue->text = value;
    textValue->color = subtractCoin ? decreaseColor : increaseColor;
  }
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) g->SetAlpha(0);
  FadeAll(1);
  if (subtractCoin)
    bMove = true;
  else
    WaitSeconds(startDelay, [this] { bMove = !arrived_; });
}

void FlyCoin::FadeAll(float alpha) {
  for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) g->CrossFadeAlpha(alpha, time_fade, true);
}

void FlyCoin::Update() {
  if (!bMove) return;
  // Turns canvas units into screen pixels: at a scale of 2, a speed of 1000 covers 2000 pixels per
  // second and an offset of 25 becomes 50.
  float units = 1;
  if (RectTransform* rt = GetComponent<RectTransform>())
    if (Canvas* c = rt->canvas()) units = c->scaleFactor();
  Vec3 target{dstPoint.x + (subtractCoin ? 0.0f : increaseOffset * units), dstPoint.y, transform().position().z};
  const float dt = Time::deltaTime();
  Vec3 pos = Vec3::MoveTowards(transform().position(), target, speed * units * dt);
  transform().SetPosition(pos);
  float s = Mathf::MoveTowards(transform().localScale.x, endScale, shrinkSpeed * dt);
  transform().localScale = {s, s, s};
  if ((target - pos).sqrMagnitude() < 1e-10f) {
    bMove = false;
    arrived_ = true;
    FadeAll(0);
    engine().Destroy(gameObject(), removeDelay);
  }
}
