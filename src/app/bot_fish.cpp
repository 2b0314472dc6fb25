#include "app/bot_fish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_manager.h"
#include "fishing/catch_camera.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/line_tenson_bar.h"
#include "fishing/lure_camera.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "shell/main_scene.h"

namespace {
constexpr float kFrame = 1.0f / 30.0f;
}

bool FishBot::StyleNamed(const std::string& name, Style& out) {
  if (name == "fish") out = Style::Careful;
  else if (name == "fish-greedy") out = Style::Greedy;
  else return false;
  return true;
}

FishBot::FishBot(Engine& engine, uint64_t seed, float runSeconds, Style style)
    : engine_(engine), rng_(seed ^ 0x9e3779b97f4a7c15ull), style_(style), runSeconds_(runSeconds),
      hand_(engine, kButton) {
  // Time to finish the fish on the line and walk back through the menus: a quarter of a short
  // run, at most 40 s. Without a known end the session lasts five minutes.
  float reserve = runSeconds > 0 ? std::min(40.0f, runSeconds * 0.25f) : 0;
  leaveAt_ = runSeconds > 0 ? runSeconds - reserve : 300;
  mustLeave_ = runSeconds > 0 ? runSeconds - reserve * 0.25f : 330;
}

float FishBot::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

bool BotHand::Shown(const char* name) const {
  GameObject* go = engine_.Find(name);
  return go && go->activeInHierarchy();
}

bool BotHand::Center(const char* name, Vec2& out) const { return Center(engine_.Find(name), out); }

bool BotHand::Center(GameObject* go, Vec2& out) const {
  if (!go || !go->activeInHierarchy()) return false;
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) return false;
  // Where the widget is drawn, as the screen shows it.
  if (UiSystem* ui = engine_.GetSystem<UiSystem>()) ui->UpdateLayout();
  Rect r = rt->screenRect();
  out = {r.x + r.width / 2, r.y + r.height / 2};
  return true;
}

bool BotHand::Tap(const char* name) { return Tap(engine_.Find(name)); }

bool BotHand::Tap(GameObject* go) {
  Vec2 at;
  return !down_ && Center(go, at) && TapAt(at);
}

bool BotHand::TapAt(Vec2 at) {
  if (down_) return false;
  engine_.System<EventSystem>().PointerDown(finger_, at);
  down_ = true;
  at_ = at;
  return true;
}

bool BotHand::Lift() {
  if (!down_) return false;
  engine_.System<EventSystem>().PointerUp(finger_, at_);
  down_ = false;
  return true;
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
  runClock_ += kFrame;
  const Phase before = phase_;
  const Trip tripBefore = trip_;
  if (hand_.Lift()) return;  // one touch at a time, like a careful player
  if (engine_.activeSceneName() != scene_) {
    scene_ = engine_.activeSceneName();
    ResetFishing();
  }
  if (engine_.FindObjectOfType<FishingScript>()) {
    // Started in a location, the bot fishes it to the end of the run; come in through the
    // menus, it goes back to them when its session is over.
    if (trip_ == Trip::Menu) trip_ = Trip::Fishing;
    if (trip_ == Trip::Fishing) {
      bool calm = phase_ == Phase::Idle && !FishManager::isCatch && wait_ <= 0;
      if (runClock_ >= mustLeave_ || (runClock_ >= leaveAt_ && calm)) trip_ = Trip::Leaving;
    }
    if (trip_ == Trip::Leaving)
      LeaveStep();
    else
      Step();
  } else if (MainScene::Instance()) {
    if (trip_ == Trip::Start) trip_ = Trip::Menu;
    if (trip_ == Trip::Fishing || trip_ == Trip::Leaving) trip_ = Trip::Home;
    if (trip_ == Trip::Menu) MenuStep();
  }

  char buf[96];
  if (trip_ != tripBefore) {
    static const char* const trips[] = {"start", "menu", "fishing", "leaving", "home"};
    std::snprintf(buf, sizeof buf, "bot: %s at %.1f s of the run", trips[static_cast<int>(trip_)],
                  static_cast<double>(runClock_));
    Trace::Log(buf);
  }
  if (phase_ != before) {
    static const char* const names[] = {"idle", "aiming", "casting", "waiting", "striking", "fighting", "in hand"};
    std::snprintf(buf, sizeof buf, "bot: %s at %.1f s (%.1f s of the run)", names[static_cast<int>(phase_)],
                  static_cast<double>(clock_), static_cast<double>(runClock_));
    Trace::Log(buf);
  }
}

void FishBot::EndSession() {
  if (trip_ == Trip::Leaving || trip_ == Trip::Home) return;
  if (trip_ == Trip::Start || trip_ == Trip::Menu) trip_ = Trip::Fishing;
  if (leaveAt_ <= runClock_) return;  // already on the way out
  leaveAt_ = runClock_;
  mustLeave_ = runClock_ + 30;
}

void FishBot::TraceFight(const char* end) const {
  char buf[128];
  std::snprintf(buf, sizeof buf, "bot: a %.2f kg fish %s after %.1f s%s", static_cast<double>(fightKg_), end,
                static_cast<double>(phaseTime_), pullHard_ ? ", wound in with the drag at full" : "");
  Trace::Log(buf);
}

void FishBot::ResetFishing() {
  // The scene that owned the widgets is gone: lift every finger and start afresh.
  EventSystem& ev = engine_.System<EventSystem>();
  if (phase_ == Phase::Aiming) ev.PointerUp(kAim, stickAt_);
  if (phase_ == Phase::Striking && strikeStep_ > 0) ev.PointerUp(kStick, stickAt_);
  if (reelDown_) ev.PointerUp(kReel, {});
  reelDown_ = false;
  phase_ = Phase::Idle;
  phaseTime_ = 0;
  wait_ = 1.0f;
  menuWait_ = Uniform(1.0f, 2.0f);  // a look at the new screen first
  snagTime_ = 0;
}

void FishBot::MenuStep() {
  if (menuWait_ > 0) {
    menuWait_ -= kFrame;
    return;
  }
  // The day's free spin: spin it, then collect the prize; close it if it will not spin.
  if (Shown("LuckySpin")) {
    if (++spinTaps_ <= 6 && Shown("LuckySpin/Window/SpinButton"))
      Tap("LuckySpin/Window/SpinButton");
    else
      Tap("LuckySpin/Window/CloseButton");
    menuWait_ = Uniform(2.0f, 3.0f);
    return;
  }
  // Hints on the menu go away with a touch.
  for (const char* hint : {"SignInInfo", "RateInfo"})
    if (Shown(hint)) {
      Tap(hint);
      menuWait_ = Uniform(0.4f, 0.9f);
      return;
    }
  if (!Shown("FreeFishingWindow")) {
    Tap("FreeFishingButton");
    menuWait_ = Uniform(0.8f, 1.6f);
    return;
  }
  // The first location's entry: play when it is open, otherwise buy its licence first.
  GameObject* card = engine_.Find("Location_0");
  if (!card) return;
  Transform* play = card->transform.Find("StartButton");
  if (play && play->gameObject()->activeInHierarchy()) {
    Tap(play->gameObject());
    menuWait_ = 10;  // the location loads behind the cover
    return;
  }
  if (Transform* request = card->transform.Find("RequestLicence"))
    if (Transform* buy = request->Find("BuyButton")) Tap(buy->gameObject());
  menuWait_ = Uniform(0.8f, 1.4f);
}

void FishBot::LeaveStep() {
  if (menuWait_ > 0) {
    menuWait_ -= kFrame;
    return;
  }
  ReleaseReel();
  if (phase_ == Phase::Aiming) {
    engine_.System<EventSystem>().PointerUp(kAim, stickAt_);
    phase_ = Phase::Idle;
  }
  if (Shown("GamePauseEndFishingBtn")) {
    Tap("GamePauseEndFishingBtn");
    menuWait_ = 5;
    return;
  }
  // The pause button in the corner, or the back key where it is hidden.
  if (Shown("PauseButton"))
    Tap("PauseButton");
  else
    engine_.device().QueueBackKey();
  menuWait_ = Uniform(0.6f, 1.2f);
}

void FishBot::Step() {
  EventSystem& ev = engine_.System<EventSystem>();
  auto* fs = engine_.FindObjectOfType<FishingScript>();
  auto* fm = engine_.FindObjectOfType<FishManager>();
  GameManager* gm = GameManager::Instance();
  if (!fs || !fm || !gm) return;
  phaseTime_ += kFrame;
  wait_ -= kFrame;
  clock_ += kFrame;

  WatchLanding();

  // The keepnet panel open with no fish in hand: close it.
  if (Shown("FishNetPanel") && !Shown("KeepFishBtn")) {
    Tap("CloseFishNetBtn");
    return;
  }

  bool inHand = Shown("KeepFishBtn");
  if (inHand && phase_ != Phase::InHand) {
    ReleaseReel();
    ++s_.landed;
    TraceFight("landed");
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
      if (trip_ == Trip::Fishing && runClock_ >= leaveAt_) break;  // the session is over
      // A finger on the water far out, slid nearer until the cast button shows: as far as
      // the rod reaches, or a little short of it.
      float w = static_cast<float>(Camera::screenWidth()), h = static_cast<float>(Camera::screenHeight());
      stickAt_ = {w * Uniform(0.35f, 0.65f), h * Uniform(0.7f, 0.78f)};
      ev.PointerDown(kAim, stickAt_);
      landFrames_ = landSeen_ = 0;
      aimFrames_ = 0;
      aimExtra_ = -1;
      counted_ = false;
      phase_ = Phase::Aiming;
      phaseTime_ = 0;
      break;
    }
    case Phase::Aiming: {
      float h = static_cast<float>(Camera::screenHeight());
      bool button = Shown("ThrowButton");
      if (button && aimExtra_ < 0) aimExtra_ = static_cast<int>(Uniform(0, 4));
      if (!button && aimExtra_ >= 0) aimExtra_ = 0;  // slid off the water: lift and see
      if (aimExtra_ == 0) {
        ev.PointerUp(kAim, stickAt_);
        if (button) {
          phase_ = Phase::Casting;
        } else {
          phase_ = Phase::Idle;
          wait_ = 0.5f;
        }
        phaseTime_ = 0;
        break;
      }
      if (aimExtra_ > 0) --aimExtra_;
      stickAt_.y -= h * 0.006f;
      // No water within reach down to the near shore: try another line of sight.
      if (++aimFrames_ > 100 || stickAt_.y < h * 0.12f) {
        ev.PointerUp(kAim, stickAt_);
        phase_ = Phase::Idle;
        wait_ = 0.5f;
        break;
      }
      ev.PointerMove(kAim, stickAt_);
      break;
    }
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
      // Snagged on the bottom: the drag at full and a hard pull free it or tear the tackle off;
      // still stuck after a while, the line is cut.
      if (FishingScript::isZaczep) {
        if (snagTime_ == 0) SetDrag(1.0f);
        snagTime_ += kFrame;
        if (snagTime_ > 12 && Shown("CutLineButton")) {
          ReleaseReel();
          Tap("CutLineButton");
          snagTime_ = 0;
        } else {
          Wind(30);
        }
        break;
      }
      snagTime_ = 0;
      // Nothing for a long while, or the session is over: wind in (and cast elsewhere). A lure
      // only fishes while it moves: it is wound in slowly, with short stops.
      if (phaseTime_ > 45 || (trip_ == Trip::Fishing && runClock_ >= leaveAt_)) Wind(25);
      else if (fs->Method == FishingMethod::Spinning) WorkLure();
      else ReleaseReel();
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
          fightKg_ = fm->fish_weight;
          pullHard_ = style_ == Style::Greedy;
          seenLevels_.clear();
          windClock_ = 0;
          easeOff_ = 0;
          landFrames_ = landSeen_ = 0;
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
        TraceFight("lost");
        phase_ = Phase::Idle;
        wait_ = 2;
        break;
      }
      if (fm->fishState != FishState::OnWater) {
        ReleaseReel();  // lifted out or in the net: wait for it in hand
        break;
      }
      if (wait_ > 0 && phaseTime_ < 0.6f) {
        drag_ = pullHard_ ? 1.0f : 0.8f;
        SetDrag(drag_);
        break;
      }
      // The greedy player winds on whatever the bar shows: a fish that runs breaks the line.
      if (pullHard_) {
        Wind(50);
        break;
      }
      // The careful player sees the bar as it was half a second ago.
      auto* bar = engine_.FindObjectOfType<LineTensonBar>();
      seenLevels_.push_back(bar ? bar->level() : 0);
      while (seenLevels_.size() > 15) seenLevels_.pop_front();
      FightCareful(seenLevels_.front());
      break;
    }
    case Phase::InHand: {
      if (!inHand) {
        allLandFrames_ += landFrames_;
        allLandSeen_ += landSeen_;
        landFrames_ = landSeen_ = 0;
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
      if (Shown("FishNetPanel") && Shown("RemoveButton") && !madeRoom_) {
        // The keepnet is full: let the first kept fish go, then keep again.
        Tap("RemoveButton");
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

void FishBot::WorkLure() {
  // The lure's inset frame turns green while the lure swims at the depth fish take it. A
  // resting reel lets the lure sink quickly; a slowly turning one lifts it gently. So the bot
  // lets it sink until the frame turns green, then winds slowly; when the frame goes red it
  // has left the band on the side it was heading to: below, wind; above, rest.
  auto* cam = engine_.FindObjectOfType<LureCamera>();
  Image* frame = cam ? cam->imgFrame.get() : nullptr;
  const bool green = frame && frame->gameObject()->activeInHierarchy() && frame->color.g > 0.5f && frame->color.r < 0.5f;
  if (phaseTime_ < kFrame * 1.5f) {
    lureAbove_ = true;  // a cast lure starts at the top
    lureWasGreen_ = false;
  }
  if (lureWasGreen_ && !green) lureAbove_ = reelDown_;
  lureWasGreen_ = green;
  if (green || !lureAbove_)
    Wind(5);
  else
    ReleaseReel();
}

void FishBot::FightCareful(int seen) {
  // Winds in spells with short pauses; lets the fish have line when the bar nears the top of
  // what the drag allows, and tightens the drag again once the strain is low.
  windClock_ += kFrame;
  easeOff_ -= kFrame;
  const int cap = static_cast<int>(drag_ * 10 + 1e-4f);
  if (easeOff_ <= 0) {
    if (seen >= 6 && seen >= cap - 1 && drag_ > 0.45f) {
      drag_ -= 0.1f;
      SetDrag(drag_);
      easeOff_ = 0.6f;
    } else if (seen <= 3 && drag_ < 0.75f) {
      drag_ += 0.1f;
      SetDrag(drag_);
      easeOff_ = 0.6f;
    }
  }
  bool pause = std::fmod(windClock_, 1.6f) > 1.2f;
  if (seen >= 6 || pause)
    ReleaseReel();
  else
    Wind(22);
}

bool FishBot::CaughtFishInView() const {
  auto* fm = engine_.FindObjectOfType<FishManager>();
  Camera* cam = Camera::main();
  GameObject* fish = fm ? fm->currentCastFish.get() : nullptr;
  return fish && cam && CatchCamera::InView(*cam, *fish);
}

void FishBot::WatchLanding() {
  auto* fs = engine_.FindObjectOfType<FishingScript>();
  auto* fm = engine_.FindObjectOfType<FishManager>();
  if (!fs || !fm || !CatchCamera::Landing(*fm, *fs)) return;
  ++landFrames_;
  if (CaughtFishInView()) ++landSeen_;
}

FishBot::Summary FishBot::summary() const {
  Summary s = s_;
  s.fish_visible = allLandFrames_ > 0 ? static_cast<float>(allLandSeen_) / static_cast<float>(allLandFrames_) : 0.0f;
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
                "\"keepnet_kg\":%.2f,\"coins\":%d,\"fish_visible\":%.2f}",
                s.casts, s.bites, s.hooked, s.landed, s.kept, s.released, s.lost, static_cast<double>(s.keepnet_kg),
                s.coins, static_cast<double>(s.fish_visible));
  return buf;
}
