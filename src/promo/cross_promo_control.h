// The run-long cross-promotion controller: asks the promotion server for its refresh policy
// at start, then (when the policy says so) for the list of apps to promote, keeps both
// answers in the cache files, and decides when the floating icon and the pop-up appear.
// Without a server address it stays idle and shows nothing.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/object.h"
#include "promo/promo_http_request.h"
#include "promo/promo_queue.h"
#include "promo/promo_settings.h"

class Animator;
class AnimationOrvane;
class PushPanel;

class CrossPromoControl : public Behaviour {
 public:
  static CrossPromoControl* instance();
  static inline PromoQueue queue;
  static PromoAnswer Dequeue() { return queue.Dequeue(); }

  // Settings (PromoSettings): the server's base address, the app's identity, the key.
  std::string server;
  std::string package_name;
  Platform platform = Platform::ANDROID;
  std::string SHA1;
  std::string api_key;

  Ref<GameObject> Orvane;  // the floating icon
  Ref<GameObject> bg;      // the dimming backdrop
  Ref<GameObject> CrossLinksHorizontal;
  Ref<GameObject> CrossLinksVertical;
  Ref<GameObject> Popup;
  Ref<Animator> popupAnimator;  // plays the pop-up's "showPopup"
  PromoAnswer responseMoreApp;
  int countDown = 15;
  int countToShowPopupPush = 0;

  void ApplySettings(const PromoSettings& s);

  void OpenCrossLinkPanel();
  void CloseCrossLinkPanel();
  void ClosePopupPush();
  void CloseAllCross();
  void ShowPopupPush();
  void ShowPopupPushImmediatly();
  void ShowIconOrvane();
  void EnableBg();
  void DissableBg();

  bool countdownRunning() const { return countdownRunning_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The promo list's request parameters.
  nlohmann::json RequestParameters() const;
  // Handles the refresh policy the server sent.
  void OnPolicy(const nlohmann::json& policy);
  // Asks for the promo list; with writeConfig the policy is saved with this moment.
  void RequestPromoList(const nlohmann::json* policyToSave);
  // Takes one promo list off the queue (the per-frame step).
  void Consume(const BINMoreAppsResponse& answer);

 private:
  AnimationOrvane* icon() const;
  PushPanel* pushPanel() const;
  void PlaceIconAtRest();
  void StartCountdown();
  void StopCountdown();
  void HandCachedListOn();
  bool claimed_ = false;
  bool countdownRunning_ = false;
};
