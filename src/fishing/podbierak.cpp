#include "fishing/podbierak.h"

#include "fishing/fish_manager.h"
#include "platform/physics.h"

AnimatorControllerPtr Podbierak::NetController(float lowerSeconds) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Podbierak";
  c->AddParameter("RemoveFromWater", AnimatorParameterType::Trigger);
  auto lowering = std::make_shared<AnimationClip>();
  lowering->name = "Lowering";
  lowering->length = lowerSeconds > 0 ? lowerSeconds : 0.01f;
  lowering->loop = false;
  c->AddState("Lowering", lowering);
  c->AddState("InWater");
  c->AddState("Lifting");
  c->AddTransition("Lowering", "InWater").ExitTime(1.0f);
  c->AddTransition("InWater", "Lifting").If("RemoveFromWater");
  return c;
}

void Podbierak::Awake() {
  if (!animator) animator = GetComponent<Animator>();
  if (!animator) {
    animator = gameObject()->AddComponent<Animator>();
    animator->SetController(NetController(lowerSeconds));
  }
}

void Podbierak::Update() {
  // The animation alone says whether the net lies in the water.
  isPodbierakInUse = animator && animator->IsInState("InWater");
  // The fish on the hook follows the float drawn over the net.
  if (!isPodbierakInUse || !FishManager::isCatch) return;
  auto* fm = engine().FindObjectOfType<FishManager>();
  if (!fm || fm->fishState != FishState::OnWater || !fm->lurePointContainer || !fm->floatPointRope) return;
  auto* body = fm->lurePointContainer->GetComponent<Rigidbody>();
  if (body && !body->isKinematic) return;
  Transform& holder = fm->lurePointContainer->transform;
  Vec3 target = fm->floatPointRope->transform.position() + Vec3(0, -0.3f, 0);
  holder.SetPosition(Vec3::MoveTowards(holder.position(), target, followSpeed * Time::deltaTime()));
}

void Podbierak::UsePodbierak() { gameObject()->SetActive(true); }

void Podbierak::RemovePodbierak() {
  if (!isPodbierakInUse || !gameObject()->activeInHierarchy()) return;
  if (animator) animator->SetTrigger("RemoveFromWater");
  isPodbierakInUse = false;
  Invoke("HidePodbierak", 3.0f, [this] { HidePodbierak(); });
}

void Podbierak::HidePodbierak() { gameObject()->SetActive(false); }
