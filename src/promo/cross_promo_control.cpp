/*
 * Start asks for the policy, and OnPolicy weighs it against the saved one to either request a
 * fresh promo list or hand on the cached text. Update takes one answer per call off the queue,
 * keeps it in responseMoreApp for the pop-up to use later, and lets Consume decide on icon, delay
 * and pop-up. Those decisions share the static Save and Constant values, which Awake resets, so
 * Awake has to run before Start.
 */
#include "promo/cross_promo_control.h"

#include "platform/animator.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "promo/animation_orvane.h"
#include "promo/message_response.h"
#include "promo/promo_date.h"
#include "promo/push_panel.h"
#include "promo/save_game_manager.h"

namespace {
bool WiderThanTall() {
  Vec2 s = ScreenSize();
  return s.x > s.y;
}
}  // namespace

CrossPromoControl* CrossPromoControl::instance() {
  return Engine::HasCurrent() ? Engine::Current().RunLongInstance<CrossPromoControl>() : nullptr;
}

void CrossPromoControl::ApplySettings(const PromoSettings& s) {
  server = s.server;
  package_name = s.package_name;
  SHA1 = s.SHA1;
  api_key = s.api_key;
}

AnimationOrvane* CrossPromoControl::icon() const { return Orvane ? Orvane->GetComponent<AnimationOrvane>() : nullptr; }

PushPanel* CrossPromoControl::pushPanel() const { return Popup ? Popup->GetComponent<PushPanel>() : nullptr; }

void CrossPromoControl::Awake() {
  Debug::SetEnabled(false);
  // A controller that fails to claim the run-long slot leaves claimed_ false, so its Start does
  // nothing and the shared state of the one in place is not reset.
  if (!engine().ClaimRunLong(this)) return;
  claimed_ = true;
  // A new run: nothing queued or shown yet.
  Save::ResetForRun();
  MessageResponse::ClearQueues();
  if (RectTransform* rt = Popup ? Popup->GetComponent<RectTransform>() : nullptr) rt->SetAnchoredPosition({0, 1420});
  Vec2 s = ScreenSize();
  Constant::isVertical = s.y >= s.x;
  PlaceIconAtRest();
}

// The offset is taken from the centre: on a screen 1080 units wide x is 540 - 100 = 440, which
// lands at 980, 100 units short of the right edge. PlaceFromCentre may still lower the height.
void CrossPromoControl::PlaceIconAtRest() {
  if (AnimationOrvane* o = icon()) o->PlaceFromCentre({o->screenSize().x / 2 - 100, WiderThanTall() ? 500.0f : 600.0f});
}

void CrossPromoControl::Start() {
  if (!claimed_) return;
  if (!server.empty()) {
    promo::HttpRequest::GetAPIData(this, API::LoadConfig(server), std::nullopt,
                                   [this](const nlohmann::json& policy, const std::string&) { OnPolicy(policy); },
                                   platform);
  }
  CloseCrossLinkPanel();
  ClosePopupPush();
  // Has to follow CloseCrossLinkPanel, which sets showIcon to 1 and puts the icon at rest; parking
  // it last leaves it out of view.
  if (AnimationOrvane* o = icon()) o->CloseOrvane();
}

nlohmann::json CrossPromoControl::RequestParameters() const {
  return BusinessMessage::InputValue(package_name, SHA1, api_key, Constant::popupPromoAmount, Constant::listPromoAmount);
}

void CrossPromoControl::HandCachedListOn() {
  SaveGameManager* files = SaveGameManager::instance();
  std::optional<std::string> text = files ? files->ReadCrossText() : std::nullopt;
  if (!text) {
    Debug::LogWarning("not a promo list: nothing is cached");
    return;
  }
  MessageResponse::Receiver(*text);
}

void CrossPromoControl::OnPolicy(const nlohmann::json& policy) {
  const LoadConfig P = LoadConfig::Parse(policy);
  SaveGameManager* files = SaveGameManager::instance();
  const int64_t now = PromoDate::WallSeconds(engine().device().Now());
  bool due = false;
  if (files && files->checkExistConfigFile()) {
    std::optional<nlohmann::json> saved = files->ReadConfigFile();
    const LoadConfig S = saved ? LoadConfig::Parse(*saved) : LoadConfig{};
    // The last moment comes from the saved policy but the interval from the new one, in minutes:
    // with timeToRefresh 30 the list is due once now reaches last + 1800.
    std::optional<int64_t> last = PromoDate::Parse(S.lastTimeCall);
    // A saved moment that cannot be read counts as long ago.
    if (!last || *last + static_cast<int64_t>(P.timeToRefresh) * 60 <= now) {
      Debug::Log("========= call len di ==========");
      due = true;
    } else {
      Debug::Log("========= chua toi gio ==========");
      std::optional<nlohmann::json> cached = files->ReadCrossFile();
      if (cached && cached->is_object()) {
        BINMoreAppsResponse c = BINMoreAppsResponse::Parse(*cached);
        // A null policy means the saved lastTimeCall stays as it was.
        if (c.status == 404) RequestPromoList(nullptr);
      }
    }
  }
  if (P.refreshImmediatly == 1) {
    RequestPromoList(&policy);
    return;
  }
  if (P.refreshImmediatly == 0) {
    if (files && files->checkExistCrossPromoFile() && !due) {
      HandCachedListOn();
      return;
    }
    RequestPromoList(&policy);
    return;
  }
  // Any value other than 0 and 1 ends here with the cached list, even when it is due.
  HandCachedListOn();
}

void CrossPromoControl::RequestPromoList(const nlohmann::json* policyToSave) {
  promo::HttpRequest::GetAPIData(
      this, API::LoadPromoList(server), RequestParameters(),
      [](const nlohmann::json& answer, const std::string& text) {
        // Only a promo list replaces the cached one.
        if (!answer.is_object()) {
          Debug::LogWarning("not a promo list: the answer is not a JSON object");
          return;
        }
        if (SaveGameManager* files = SaveGameManager::instance()) files->WriteCrossFile(text);
        MessageResponse::Receiver(answer);
      },
      platform);
  // The moment is saved outside the answer's handler, so lastTimeCall marks when the list was
  // asked for, and OnPolicy measures the next interval from there.
  if (!policyToSave) return;
  const LoadConfig P = LoadConfig::Parse(*policyToSave);
  nlohmann::json saved{{"refreshImmediatly", P.refreshImmediatly},
                       {"timeToRefresh", P.timeToRefresh},
                       {"lastTimeCall", PromoDate::Format(engine().device().Now())}};
  if (SaveGameManager* files = SaveGameManager::instance()) files->WriteConfigFile(saved.dump());
}

void CrossPromoControl::Update() {
  if (PromoAnswer a = Dequeue()) {
    responseMoreApp = a;
    Consume(*a);
  }
}

void CrossPromoControl::Consume(const BINMoreAppsResponse& answer) {
  if (answer.status == 404) {
    Debug::Log("==== did not exits ====");
    if (AnimationOrvane* o = icon()) o->CloseOrvane();
    gameObject()->SetActive(false);
    return;
  }
  if (!answer.config) return;
  Save::timeDelay = answer.config->timeDelay;
  Save::showTimes = answer.config->showTimes;
  // An answer without a date keeps the earlier TIME_TO_FIRE, which is the default after a reset.
  if (answer.config->expiryDate) Constant::TIME_TO_FIRE = *answer.config->expiryDate;
  if (PromoDate::HasStarted(Constant::TIME_TO_FIRE, engine().device().Now())) {
    // Set before the call, since ShowIconOrvane returns at once while isPass is false.
    Save::isPass = true;
    ShowIconOrvane();
  } else {
    Save::isPass = false;
    if (AnimationOrvane* o = icon()) o->CloseOrvane();
  }
  if (!answer.popup || !Save::isPass) return;
  if (Save::timeDelay != 0) {
    // The icon shown just above is parked again; the countdown brings it back together with the
    // pop-up.
    if (AnimationOrvane* o = icon()) o->CloseOrvane();
    countDown = Save::timeDelay;
    StartCountdown();
  } else if (!answer.popup->empty()) {
    ShowPopupPush();
  }
}

// Ticks once a second: from 3, the third tick finds before at 1 and shows icon and pop-up,
// bypassing the showTimes count. Starting at 0 or below, the first tick stops it with nothing
// shown. An earlier countdown is cancelled first so two never run together.
void CrossPromoControl::StartCountdown() {
  StopCountdown();
  countdownRunning_ = true;
  InvokeRepeating("CountDown", 1.0f, 1.0f, [this] {
    const int before = countDown;
    countDown -= 1;
    if (before == 1 && countDown == 0) {
      ShowIconOrvane();
      ShowPopupPushImmediatly();
    }
    if (countDown <= 0) StopCountdown();
  });
}

void CrossPromoControl::StopCountdown() {
  CancelInvoke("CountDown");
  countdownRunning_ = false;
}

void CrossPromoControl::OnDisable() { StopCountdown(); }

void CrossPromoControl::ShowPopupPush() {
  countToShowPopupPush += 1;
  // With showTimes 3 the third call shows the pop-up and starts the count over; with 0 or 1 each
  // call made while isPass is true shows it. Calls made while isPass is false still count.
  if (Save::isPass && countToShowPopupPush >= Save::showTimes) {
    countToShowPopupPush = 0;
    ShowPopupPushImmediatly();
  }
}

void CrossPromoControl::ShowPopupPushImmediatly() {
  if (!Popup) return;
  Popup->SetActive(true);
  EnableBg();
  if (popupAnimator) popupAnimator->SetInteger("showPopup", 1);
  // The fill is delayed 0.3 s and reads responseMoreApp at that time, so a newer answer wins.
  Invoke("FillPopup", 0.3f, [this] {
    PushPanel* p = pushPanel();
    // A pop-up with nothing to promote goes away again rather than stand empty.
    if (!p || !responseMoreApp || !responseMoreApp->popup || !p->SetDataPopup(*responseMoreApp->popup)) ClosePopupPush();
  });
}

void CrossPromoControl::ShowIconOrvane() {
  if (!Save::isPass) return;
  AnimationOrvane* o = icon();
  if (!o) return;
  PlaceIconAtRest();
  if (Animator* a = o->GetComponent<Animator>()) a->SetInteger("showIcon", 1);
}

void CrossPromoControl::OpenCrossLinkPanel() {
  EnableBg();
  if (AnimationOrvane* o = icon())
    if (Animator* a = o->GetComponent<Animator>()) a->SetInteger("showIcon", 0);
  const bool wide = WiderThanTall();
  if (CrossLinksHorizontal) CrossLinksHorizontal->SetActive(wide);
  if (CrossLinksVertical) CrossLinksVertical->SetActive(!wide);
}

void CrossPromoControl::CloseCrossLinkPanel() {
  AnimationOrvane* o = icon();
  if (o)
    if (Animator* a = o->GetComponent<Animator>()) a->SetInteger("showIcon", 1);
  if (CrossLinksHorizontal) CrossLinksHorizontal->SetActive(false);
  if (CrossLinksVertical) CrossLinksVertical->SetActive(false);
  DissableBg();
  PlaceIconAtRest();
}

void CrossPromoControl::ClosePopupPush() {
  // Drops a pending fill, which could otherwise act on a pop-up already closed.
  CancelInvoke("FillPopup");
  if (popupAnimator) popupAnimator->SetInteger("showPopup", 0);
  if (Popup) Popup->SetActive(false);
  DissableBg();
}

void CrossPromoControl::CloseAllCross() {
  CloseCrossLinkPanel();
  ClosePopupPush();
}

void CrossPromoControl::EnableBg() {
  if (bg) bg->SetActive(true);
}
void CrossPromoControl::DissableBg() {
  if (bg) bg->SetActive(false);
}
