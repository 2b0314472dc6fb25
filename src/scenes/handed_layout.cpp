/*
 * Flips a canvas left to right by rewriting the anchors, pivots and positions of its rects,
 * together with the poses they store for other orientations. A mirror applied twice gives back the
 * start, so one routine serves both directions and the mirrored flag alone tells which side is
 * current.
 */
#include "scenes/handed_layout.h"

#include <cmath>

#include "platform/engine.h"
#include "shop/view_slide.h"

namespace HandedMirror {

RectPose Mirrored(const RectPose& p) {
  RectPose m = p;
  // The new minimum comes from the old maximum, which keeps the pair in order: 0.1 to 0.3 becomes
  // 0.7 to 0.9.
  m.anchorMin.x = 1 - p.anchorMax.x;
  m.anchorMax.x = 1 - p.anchorMin.x;
  m.pivot.x = 1 - p.pivot.x;
  m.position.x = -p.position.x;
  return m;
}

void MirrorRect(RectTransform& rt) {
  const Vec2 at = rt.anchoredPosition();
  // Saved because the next line overwrites it while the new maximum still needs it.
  const float minX = rt.anchorMin.x;
  rt.anchorMin.x = 1 - rt.anchorMax.x;
  rt.anchorMax.x = 1 - minX;
  rt.pivot.x = 1 - rt.pivot.x;
  rt.SetAnchoredPosition({-at.x, at.y});
  rt.Sync();
}

namespace {
// Its position is left out: a container may stand slid aside (a hidden drawer panel).
bool SpansWidth(const RectTransform& rt) {
  return rt.anchorMin.x == 0 && rt.anchorMax.x == 1 && std::fabs(rt.sizeDelta.x) < 0.5f;
}
}  // namespace

void MirrorChildren(Transform& t) {
  for (Transform* child : t.children()) {
    GameObject* go = child->gameObject();
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    const bool container = SpansWidth(*rt);
    if (OrientationLayout* o = go->GetComponent<OrientationLayout>()) {
      o->landscape = Mirrored(o->landscape);
      o->portrait = Mirrored(o->portrait);
      if (o->narrow) o->narrow = Mirrored(*o->narrow);
    }
    if (ViewSlide* s = go->GetComponent<ViewSlide>()) s->MirrorX();
    MirrorRect(*rt);
    if (container) MirrorChildren(*child);
  }
}

}  // namespace HandedMirror

void HandedLayout::SetMirrored(bool on) {
  if (on == mirrored_) return;
  mirrored_ = on;
  HandedMirror::MirrorChildren(transform());
  // The close-ups are square on screen (their cameras narrow them when they start).
  const float w = Camera::screenWidth() > 0 ? static_cast<float>(Camera::screenHeight()) / Camera::screenWidth() : 1.0f;
  // With a height of 0.4 on a 1920 by 1080 screen the width is 0.225, so x 0.05 becomes 0.725.
  for (const Ref<Camera>& cam : insetCameras)
    if (Camera* c = cam.get()) c->rect.x = 1 - c->rect.x - c->rect.height * w;
}

void HandedLayout::ApplyAll(Engine& e, bool on) {
  for (HandedLayout* h : e.FindObjectsOfType<HandedLayout>(true)) h->SetMirrored(on);
}
