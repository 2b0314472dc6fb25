#include "app/bot_fish.h"

#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/line_tenson_bar.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_events.h"

namespace {
constexpr float kFrame = 1.0f / 30.0f;
}

FishBot::FishBot(Engine& engine, uint64_t seed) : engine_(engine), rng_(seed ^ 0x9e3779b97f4a7c15ull) {}

float FishBot::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

bool FishBot::Shown(const char* name) const {
  GameObject* go = engine_.Find(name);
  return go && go->activeInHierarchy();
}

bool FishBot::Center(const char* name, Vec2& out) const {
  GameObject* go = engine_.Find(name);
  if (!go || !go->activeInHierarchy()) return false;
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) return false;
  // Where the widget is drawn, as the screen shows it.
  if (UiSystem* ui = engine_.GetSystem<UiSystem>()) ui->UpdateLayout();
  Rect r = rt->screenRect();
  out = {r.x + r.width / 2, r.y + r.height / 2};
  return true;
}

void FishBot::Tap(const char* name) {
  Vec2 at;
  if (tapPending_ || !Center(name, at)) return;
  engine_.System<EventSystem>().PointerDown(kButton, at);
  tapPending_ = true;
  tapAt_ = at;
}

void FishBot::SetDrag(float value) {
  GameObject* go = engine_.Find("BreakSlider");
  if (!go || !go->activeInHierarchy()) return;
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  Vec2 at{r.x + r.width / 2, r.y + r.height * value};
  EventSystem& ev = engine_.System<EventSystem>();
  ev.PointerDown(kDrag, at);
  ev.PointerMove(kDrag, at);
  ev.PointerUp(kDrag, at);
}

void FishBot::Wind(float degreesPerFrame) {
  GameObject* go = engine_.Find("ReelHandle");
  if (!go || !go->activeInHierarchy()) {
    ReleaseReel();
    return;
  }
  auto* rt = go->GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
  float radius = r.width * 0.35f;
  auto at = [&](float a) {
    float rad = a * Mathf::Deg2Rad;
    return c + Vec2(std::sin(rad) * radius, std::cos(rad) * radius);
  };
  EventSystem& ev = engine_.System<EventSystem>();
  if (!reelDown_) {
    ev.PointerDown(kReel, at(reelAngle_));
    reelDown_ = true;
  }
  reelAngle_ += degreesPerFrame;
  ev.PointerMove(kReel, at(reelAngle_));
}

void FishBot::ReleaseReel() {
  if (!reelDown_) return;
  GameObject* go = engine_.Find("ReelHandle");
  Vec2 c;
  if (go)
    if (auto* rt = go->GetComponent<RectTransform>()) {
      Rect r = rt->screenRect();
      c = {r.x + r.width / 2, r.y + r.height / 2};
    }
  engine_.System<EventSystem>().PointerUp(kReel, c);
  reelDown_ = false;
}

void FishBot::BeforeFrame() {
  Phase before = phase_;
  Step();
  if (phase_ != before) {
    static const char* const names[] = {"idle", "aiming", "casting", "waiting", "striking", "fighting", "in hand"};
    char buf[96];
    std::snprintf(buf, sizeof buf, "bot: %s at %.1f s", names[static_cast<int>(phase_)], static_cast<double>(clock_));
    Trace::Log(buf);
  }
}

void FishBot::Step() {
  EventSystem& ev = engine_.System<EventSystem>();
  if (tapPending_) {
    ev.PointerUp(kButton, tapAt_);
    tapPending_ = false;
    return;  // one touch at a time, like a careful player
  }
  auto* fs = engine_.FindObjectOfType<FishingScript>();
  auto* fm = engine_.FindObjectOfType<FishManager>();
  GameManager* gm = GameManager::Instance();
  if (!fs || !fm || !gm) return;
  phaseTime_ += kFrame;
  wait_ -= kFrame;
  clock_ += kFrame;

  // The keepnet panel open with no fish in hand: close it.
  if (Shown("FishNetPanel") && !Shown("KeepFishBtn")) {
    Tap("CloseFishNetBtn");
    return;
  }

  bool inHand = Shown("KeepFishBtn");
  if (inHand && phase_ != Phase::InHand) {
    ReleaseReel();
    ++s_.landed;
    phase_ = Phase::InHand;
    phaseTime_ = 0;
    wait_ = Uniform(0.8f, 2.0f);
    keepTries_ = 0;
    // Small fish go back; most others are kept.
    keepChosen_ = !(fm->fish_weight < 0.15f || Uniform(0, 1) < 0.2f);
  }

  switch (phase_) {
    case Phase::Idle: {
      if (wait_ > 0 || FishManager::isCatch || fs->Mode != FishingMode::Idle) break;
      // Touch a point ahead on the water: the middle band of the screen.
      float w = static_cast<float>(Camera::screenWidth()), h = static_cast<float>(Camera::screenHeight());
      Vec2 at{w * Uniform(0.35f, 0.65f), h * (aimY_ + Uniform(-0.01f, 0.01f))};
      ev.PointerDown(kAim, at);
      stickAt_ = at;
      counted_ = false;
      phase_ = Phase::Aiming;
      phaseTime_ = 0;
      break;
    }
    case Phase::Aiming:
      // No cast button: that was not water in reach; look a little nearer next time.
      if (!Shown("ThrowButton")) {
        aimY_ -= 0.015f;
        if (aimY_ < 0.3f) aimY_ = 0.55f;
        ev.PointerUp(kAim, stickAt_);
        phase_ = Phase::Idle;
        wait_ = 0.2f;
        break;
      }
      ev.PointerUp(kAim, stickAt_);
      phase_ = Phase::Casting;
      phaseTime_ = 0;
      break;
    case Phase::Casting:
      if (Shown("ThrowButton") && !fs->isTrowFly && fs->Mode == FishingMode::Idle) {
        if (wait_ <= 0) {
          Tap("ThrowButton");
          wait_ = 0.5f;
        }
      } else if (!counted_ && fs->Mode != FishingMode::Idle) {
        ++s_.casts;
        counted_ = true;
      } else if (fs->isFishingMode) {
        phase_ = Phase::Waiting;
        phaseTime_ = 0;
        wasTake_ = false;
      } else if (phaseTime_ > 6 && fs->Mode == FishingMode::Idle && !fs->isTrowFly) {
        phase_ = Phase::Idle;  // the touch missed the water: try another point
        wait_ = 0.3f;
      }
      break;
    case Phase::Waiting: {
      if (!fs->isFishingMode) {
        ReleaseReel();
        phase_ = Phase::Idle;
        wait_ = 1;
        break;
      }
      bool take = FishManager::isTake;
      if (take && !wasTake_) {
        ++s_.bites;
        wait_ = Uniform(0.15f, 0.6f);  // a person's reaction
        phase_ = Phase::Striking;
        strikeStep_ = 0;
      }
      wasTake_ = take;
      // Nothing for a long while: wind in and cast elsewhere.
      if (phaseTime_ > 45) Wind(25);
      break;
    }
    case Phase::Striking: {
      if (wait_ > 0) break;
      Vec2 knob;
      if (!Center("Joystick", knob)) {
        phase_ = Phase::Waiting;
        break;
      }
      if (strikeStep_ == 0) {
        stickAt_ = knob;
        ev.PointerDown(kStick, knob);
      } else if (strikeStep_ < 4) {
        ev.PointerMove(kStick, stickAt_ + Vec2(0, 40.0f * strikeStep_));
      } else {
        ev.PointerUp(kStick, stickAt_ + Vec2(0, 120));
        if (FishManager::isCatch) {
          ++s_.hooked;
          pullHard_ = Uniform(0, 1) < 0.25f;
          phase_ = Phase::Fighting;
          phaseTime_ = 0;
          wait_ = 0.5f;
        } else {
          phase_ = Phase::Waiting;
          wasTake_ = FishManager::isTake;
        }
      }
      ++strikeStep_;
      break;
    }
    case Phase::Fighting: {
      if (!FishManager::isCatch) {
        ReleaseReel();
        ++s_.lost;
        phase_ = Phase::Idle;
        wait_ = 2;
        break;
      }
      if (fm->fishState != FishState::OnWater) {
        ReleaseReel();  // lifted out or in the net: wait for it in hand
        break;
      }
      if (wait_ > 0 && phaseTime_ < 0.6f) {
        SetDrag(pullHard_ ? 1.0f : 0.8f);
        break;
      }
      // Ease off while the tension bar glows near the top, unless pulling hard.
      auto* bar = engine_.FindObjectOfType<LineTensonBar>();
      int level = bar ? bar->level() : 0;
      // A long fight wears the bot's patience: it winds hard with the drag at full.
      if (!pullHard_ && phaseTime_ > 150) {
        pullHard_ = true;
        SetDrag(1.0f);
        break;
      }
      // Pulling hard, a strain that stays high makes the bot fear for its tackle: it cuts
      // the line and the fish is gone. With the basic tackle a cast within the rod's reach
      // tops out short of the level that breaks the line, so this is how such fights are lost.
      strain_ = pullHard_ && level >= 3 ? strain_ + kFrame : 0;
      if (strain_ > 0.5f && Shown("CutLineButton")) {
        ReleaseReel();
        Tap("CutLineButton");
        strain_ = 0;
        break;
      }
      if (!pullHard_ && level >= 7 && easeOff_ < 1.5f) {
        easeOff_ += kFrame;
        ReleaseReel();
      } else {
        if (level < 7) easeOff_ = 0;
        Wind(pullHard_ ? 40 : 22);
      }
      break;
    }
    case Phase::InHand: {
      if (!inHand) {
        // The fish left the hand: kept when the keep was the last touch.
        if (lastWasKeep_) ++s_.kept;
        else ++s_.released;
        phase_ = Phase::Idle;
        wait_ = 1.5f;
        break;
      }
      if (wait_ > 0) break;
      if (!keepChosen_ || keepTries_ > 5) {
        Tap("ReleaseFishBtn");
        lastWasKeep_ = false;
        wait_ = 1;
        break;
      }
      if (Shown("FishNetPanel") && Shown("RemoveFishBtn") && !madeRoom_) {
        // The keepnet is full: let the first kept fish go, then keep again.
        Tap("RemoveFishBtn");
        madeRoom_ = true;
        wait_ = 0.6f;
        break;
      }
      madeRoom_ = false;
      Tap("KeepFishBtn");
      lastWasKeep_ = true;
      ++keepTries_;
      wait_ = 0.8f;
      break;
    }
  }
}

FishBot::Summary FishBot::summary() const {
  Summary s = s_;
  if (GameManager* gm = GameManager::Instance()) {
    s.keepnet_kg = gm->PlayerData_.GetTotalFishVolumeNet();
    s.coins = gm->PlayerData_.Coins;
  }
  return s;
}

std::string FishBot::SummaryJson() const {
  Summary s = summary();
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "{\"casts\":%d,\"bites\":%d,\"hooked\":%d,\"landed\":%d,\"kept\":%d,\"released\":%d,\"lost\":%d,"
                "\"keepnet_kg\":%.2f,\"coins\":%d}",
                s.casts, s.bites, s.hooked, s.landed, s.kept, s.released, s.lost, static_cast<double>(s.keepnet_kg),
                s.coins);
  return buf;
}
