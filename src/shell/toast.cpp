#include "shell/toast.h"

#include <algorithm>

#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/log.h"
#include "platform/time.h"

Toast* Toast::Instance() {
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<Toast>() : nullptr;
}

void Toast::Awake() {
  Debug::SetEnabled(false);
  engine().ClaimRunLong(this);
}

void Toast::Start() {
  if (!bgToast) return;
  bgToast->gameObject()->SetActive(false);
  bgToast->SetAnchoredPosition(Vec2(0, 0));
}

void Toast::ShowToast(const std::string& str, int pos, float seconds) {
  ShowToast(str, static_cast<float>(pos), seconds);
}

void Toast::ShowToast(const std::string& str, float pos, float seconds) {
  if (bgToast) {
    bgToast->SetAnchoredPosition(Vec2(0, 0));
    bgToast->gameObject()->SetActive(true);
  }
  checkShow = true;
  if (bgToast) bgToast->SetAnchoredPosition(Vec2(0, pos));
  if (txtToast) txtToast->text = str;
  if (bgToast) {
    bgToast->sizeDelta = Vec2((txtToast ? txtToast->preferredWidth() : 0) + 100, 100);
    FitToScreen();
  }
  timeDes = seconds;
  SetShown(true);
}

void Toast::FitToScreen() {
  // A notice wider than the screen (a long translation on a narrow phone) keeps to the
  // screen's width, its text taking as many lines as it needs.
  Canvas* canvas = bgToast->gameObject()->GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  const float widest = scale > 0 ? static_cast<float>(Camera::screenWidth()) / scale - 2 * kScreenMargin : 0;
  if (!txtToast || widest <= 0 || bgToast->sizeDelta.x <= widest) return;
  txtToast->horizontalOverflow = HorizontalWrapMode::Wrap;
  bgToast->sizeDelta = Vec2(widest, bgToast->sizeDelta.y);
  engine().System<UiSystem>().UpdateLayout();
  bgToast->sizeDelta = Vec2(widest, std::max(bgToast->sizeDelta.y, txtToast->preferredHeight() + 40));
}

// The slide animation moves the notice in and out; without one it simply shows and hides.
void Toast::SetShown(bool on) {
  Animator* anim = GetComponent<Animator>();
  if (anim && anim->HasParameter("AnimShow")) {
    anim->SetBool("AnimShow", on);
  } else if (!on && bgToast) {
    bgToast->gameObject()->SetActive(false);
  }
}

void Toast::Update() {
  if (!checkShow) return;
  time += Time::deltaTime();
  if (time >= timeDes) {
    time = 0;
    checkShow = false;
    SetShown(false);
  }
}
