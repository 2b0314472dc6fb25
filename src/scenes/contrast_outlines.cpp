/*
 * Keeps ring marks on top of three moving targets by projecting their world positions to the
 * screen. Build makes the marks hidden; LateUpdate then decides for each whether it is wanted, and
 * Follow shows, moves or hides it. The references to the game's objects are filled in from
 * outside, and an empty one just keeps its mark hidden.
 */
#include "scenes/contrast_outlines.h"

#include "art/ui_art.h"
#include "core/game_manager.h"
#include "fishing/aim_reach.h"
#include "fishing/fishing_script.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "scenes/menu_widgets.h"

namespace {
constexpr const char* kRing = "contrast_ring";

GameObject* Mark(Engine& e, Transform* parent, const char* name, float size, Color inner) {
  GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->sizeDelta = {size, size};
  auto* dark = go->AddComponent<Image>();
  dark->SetSprite(kRing);
  dark->color = Color(0, 0, 0, 0.9f);
  dark->raycastTarget = false;
  GameObject* in = e.CreateGameObject("Inner", &go->transform);
  auto* irt = in->AddComponent<RectTransform>();
  irt->StretchToParent();
  // Ten less in all leaves 5 units of the dark ring's box on each side: in the 96 wide float mark
  // the bright one is 86.
  irt->sizeDelta = {-10, -10};
  auto* bright = in->AddComponent<Image>();
  bright->SetSprite(kRing);
  bright->color = inner;
  bright->raycastTarget = false;
  go->SetActive(false);
  return go;
}
}  // namespace

ContrastOutlines* ContrastOutlines::Build(Engine& e, Transform* canvas) {
  MenuWidgets::RegisterIconSprite(kRing, UiArt::RingIcon());
  GameObject* go = e.CreateGameObject("ContrastOutlines", canvas);
  go->AddComponent<RectTransform>()->StretchToParent();
  auto* c = go->AddComponent<ContrastOutlines>();
  c->floatMark = Mark(e, &go->transform, "FloatOutline", 96, Color(1, 0.95f, 0.2f, 1));
  c->aimMark = Mark(e, &go->transform, "AimOutline", 120, Color(1, 1, 1, 1));
  c->limitMark = Mark(e, &go->transform, "LimitOutline", 100, Color(1, 0.3f, 0.25f, 1));
  return c;
}

void ContrastOutlines::Follow(GameObject* mark, const GameObject* target, bool wanted) {
  if (!mark) return;
  Camera* cam = Camera::main();
  bool on = wanted && target && target->activeInHierarchy() && cam;
  Vec3 s;
  if (on) {
    // A point behind the camera also projects to some x and y, so the depth in z has to be tested
    // before they are used.
    s = cam->WorldToScreenPoint(target->transform.position());
    on = s.z > 0;  // in front of the view
  }
  if (mark->activeSelf() != on) mark->SetActive(on);
  if (on) mark->transform.SetPosition(Vec3(s.x, s.y, 0));
}

void ContrastOutlines::LateUpdate() {
  GameManager* gm = GameManager::Instance();
  const bool wanted = gm && gm->PlayerData_.high_contrast == 1;
  FishingScript* f = fishing.get();
  Follow(floatMark.get(), floatPoint.get(), wanted && f && f->isFishingMode);
  // With no fishing script the target is null, which Follow treats as hidden.
  Follow(aimMark.get(), f ? f->currentThrowUiCurrsor.get() : nullptr, wanted);
  AimReach* a = aim.get();
  Follow(limitMark.get(), a && a->beyondShown() ? a->limitMark.get() : nullptr, wanted);
}
