#include "app/bot_tour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "boats/boat_base.h"
#include "core/game_manager.h"
#include "fishing/circle_progress.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_types.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "shell/main_scene.h"
#include "shop/bt_config.h"
#include "shop/view_slide.h"

namespace {
constexpr float kFrame = 1.0f / 30.0f;
// Fingers: the fish bot uses 0 to 4; the tour's own taps, drags and the stick come after.
constexpr int kTapFinger = 6, kDragFinger = 7, kStickFinger = 8;

std::string TextOf(GameObject* go) {
  if (!go) return "";
  if (auto* t = go->GetComponent<Text>()) return t->text;
  for (Transform* c : go->transform.children())
    if (std::string s = TextOf(c->gameObject()); !s.empty()) return s;
  return "";
}

// The digits of a shown price read as one number ("1 800" and "1,800" are 1800); 0 for none.
int PriceOf(const std::string& shown) {
  int price = 0;
  for (char ch : shown)
    if (ch >= '0' && ch <= '9') price = price * 10 + (ch - '0');
  return price;
}
}  // namespace

TourBot::TourBot(Engine& engine, uint64_t seed, float runSeconds)
    : engine_(engine), rng_(seed ^ 0x5851f42d4c957f2dull), seed_(seed), runSeconds_(runSeconds),
      hand_(engine, kTapFinger) {
  stages_ = {
      {"tutorial", &TourBot::Tutorial, 420},       {"free_fishing", &TourBot::FreeFishing, 600},
      {"fish_market", &TourBot::FishMarket, 60},   {"shop", &TourBot::Shop, 90},
      {"equipment", &TourBot::Equipment, 90},      {"quest", &TourBot::Quest, 300},
      {"tournament", &TourBot::Tournament, 300},   {"leaderboard", &TourBot::Leaderboard, 60},
      {"lucky_spin", &TourBot::LuckySpin, 60},     {"settings", &TourBot::Settings, 60},
      {"language", &TourBot::Language, 60},        {"boat", &TourBot::Boat, 0},
  };
  results_.assign(stages_.size(), -1);
  // Errors the game logs on the way count against the tour; the rest of the log stays quiet
  // unless the run traces.
  Debug::SetEnabled(true);
  Debug::SetSink([this](const std::string& line) {
    if (line.rfind("error: ", 0) == 0) {
      ++errors_;
      notes_.push_back(line);
    }
    if (Trace::Enabled()) std::fprintf(stderr, "%s\n", line.c_str());
  });
}

TourBot::~TourBot() { Debug::SetSink({}); }

float TourBot::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

int TourBot::Coins() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->PlayerData_.Coins : 0;
}

float TourBot::NetKg() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->PlayerData_.GetTotalFishVolumeNet() : 0;
}

bool TourBot::passed() const {
  if (errors_ > 0) return false;
  for (int r : results_)
    if (r != 1) return false;
  return true;
}

std::string TourBot::SummaryJson() const {
  std::string out = "{";
  for (size_t i = 0; i < stages_.size(); ++i) {
    out += "\"" + std::string(stages_[i].key) + "\":" + (results_[i] == 1 ? "true" : "false") + ",";
  }
  out += "\"coins_before\":" + std::to_string(std::max(coinsBefore_, 0)) + ",\"coins_after\":" +
         std::to_string(Coins()) + ",\"errors\":" + std::to_string(errors_) + "}";
  return out;
}

void TourBot::Fail(const std::string& why) {
  ++errors_;
  notes_.push_back(why);
  std::fprintf(stderr, "tour: %s\n", why.c_str());
}

void TourBot::Goto(int sub) {
  sub_ = sub;
  subTime_ = 0;
}

void TourBot::Next(float wait) {
  ++sub_;
  subTime_ = 0;
  wait_ = wait;
}

// ---- touches -------------------------------------------------------------------------------

GameObject* TourBot::ShownChild(GameObject* root, const std::string& name) const {
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (root->name == name) return root;
  for (Transform* c : root->transform.children())
    if (GameObject* found = ShownChild(c->gameObject(), name)) return found;
  return nullptr;
}

GameObject* TourBot::ShownChild(const char* root, const std::string& name) const {
  return ShownChild(engine_.Find(root), name);
}

bool TourBot::OnScreen(GameObject* go) const {
  Vec2 at;
  if (!hand_.Center(go, at)) return false;
  for (Transform* t = &go->transform; t; t = t->parent())
    if (auto* slide = t->gameObject()->GetComponent<ViewSlide>(); slide && slide->shown() < 0.9f) return false;
  return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Camera::screenWidth()) &&
         at.y <= static_cast<float>(Camera::screenHeight());
}

bool TourBot::TapChild(const char* root, const std::string& name) { return hand_.Tap(ShownChild(root, name)); }

void TourBot::Drag(Vec2 from, Vec2 to, int frames, int finger) {
  if (finger < 0) finger = kDragFinger;
  EventSystem* ev = &engine_.System<EventSystem>();
  gesture_.push_back([ev, from, finger] { ev->PointerDown(finger, from); });
  for (int i = 1; i <= frames; ++i) {
    Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
    gesture_.push_back([ev, at, finger] { ev->PointerMove(finger, at); });
  }
  gesture_.push_back([ev, to, finger] { ev->PointerMove(finger, to); });
  gesture_.push_back([ev, to, finger] { ev->PointerUp(finger, to); });
}

bool TourBot::ScreenOf(GameObject* world, Vec2& out) const {
  Camera* cam = Camera::main();
  if (!world || !cam) return false;
  Vec3 p = cam->WorldToScreenPoint(world->transform.position());
  if (p.z <= 0) return false;  // behind the camera
  out = {p.x, p.y};
  return true;
}

void TourBot::Walk(Vec2 push) {
  Vec2 knob;
  if (!hand_.Center("Joystick", knob)) return;
  EventSystem& ev = engine_.System<EventSystem>();
  if (!stickDown_) {
    stickAt_ = knob;
    ev.PointerDown(kStickFinger, knob);
    stickDown_ = true;
    return;
  }
  ev.PointerMove(kStickFinger, stickAt_ + push);
}

bool TourBot::WalkToWater() {
  if (!hand_.Shown("Joystick")) return false;
  Walk({0, 70});
  if (subTime_ <= 2.5f) return false;
  LiftStick();
  return true;
}

void TourBot::LiftStick() {
  if (!stickDown_) return;
  engine_.System<EventSystem>().PointerUp(kStickFinger, stickAt_);
  stickDown_ = false;
}

// ---- the frame -----------------------------------------------------------------------------

void TourBot::BeforeFrame() {
  clock_ += kFrame;
  if (hand_.Lift()) return;
  if (!gesture_.empty()) {
    gesture_.front()();
    gesture_.pop_front();
    return;
  }
  if (finished()) {
    engine_.Quit();  // the whole game has been seen
    return;
  }
  if (coinsBefore_ < 0 && MainScene::Instance()) coinsBefore_ = Coins();
  stageTime_ += kFrame;
  subTime_ += kFrame;
  const Stage& s = stages_[stage_];
  // A step without a limit of its own may take what is left of the run (twenty minutes
  // when the run's length is not known).
  const float limit = s.limit > 0 ? s.limit : std::max(60.0f, (runSeconds_ > 0 ? runSeconds_ : 1200) - 15 - (clock_ - stageTime_));
  if (results_[stage_] < 0) {
    if (stageTime_ > limit) {
      LiftStick();
      Fail(std::string(s.key) + ": not done within " + std::to_string(static_cast<int>(limit)) + " s (at step " +
           std::to_string(sub_) + ", scene " + engine_.activeSceneName() + ")");
      results_[stage_] = 0;
    } else {
      // A fishing step's fish bot plays every frame; the menus wait between touches.
      if (wait_ > 0) {
        wait_ -= kFrame;
        if (!fish_) return;
      }
      Result r = (this->*s.run)();
      if (r == Result::Running) return;
      LiftStick();
      results_[stage_] = r == Result::Done ? 1 : 0;
      char buf[160];
      std::snprintf(buf, sizeof buf, "tour: %s %s at %.1f s with %d coins", s.key, r == Result::Done ? "done" : "failed",
                    static_cast<double>(clock_), Coins());
      Trace::Log(buf);
    }
  }
  // Between steps: back to the main menu, then the next one.
  if (fish_) {
    fish_->EndSession();
    fish_->BeforeFrame();
    if (engine_.FindObjectOfType<FishingScript>()) return;
    fish_.reset();
  }
  if (wait_ > 0) {
    wait_ -= kFrame;
    return;
  }
  if (!GoHome()) return;
  ++stage_;
  sub_ = 0;
  stageTime_ = subTime_ = 0;
  count_ = item_ = tries_ = 0;
  trip_ = false;
  text_.clear();
  wait_ = Uniform(0.6f, 1.2f);
}

bool TourBot::MenuClear() {
  if (!MainScene::Instance() || engine_.activeSceneName() != "MainScene") return false;
  // The day's spin window covers the menu when it opens by itself: spin it, or close it.
  if (hand_.Shown("LuckySpin")) {
    if (!hand_.Tap("LuckySpin/Window/SpinButton")) hand_.Tap("LuckySpin/Window/CloseButton");
    wait_ = Uniform(2.0f, 3.0f);
    return false;
  }
  // An advertisement between screens: its close control once it offers one.
  if (GameObject* ad = engine_.Find("HouseAdCanvas"); ad && ad->activeInHierarchy()) {
    if (!hand_.Tap(ShownChild(ad, "CloseButton"))) wait_ = 0.5f;
    else wait_ = Uniform(0.6f, 1.0f);
    return false;
  }
  for (const char* hint : {"SignInInfo", "RateInfo"})
    if (hand_.Shown(hint)) {
      hand_.Tap(hint);
      wait_ = Uniform(0.4f, 0.9f);
      return false;
    }
  return true;
}

bool TourBot::GoHome() {
  if (engine_.FindObjectOfType<FishingScript>()) {
    if (!fish_) fish_ = std::make_unique<FishBot>(engine_, seed_ + 17, 0.0f);
    fish_->EndSession();
    fish_->BeforeFrame();
    return false;
  }
  fish_.reset();
  if (engine_.activeSceneName() == "MainScene") {
    if (!MenuClear()) return false;
    // A window of the menu left open: its close control.
    for (const char* w : {"FreeFishingWindow", "TournamentWindow"})
      if (hand_.Shown(w)) {
        TapChild(w, "CloseButton");
        wait_ = 0.8f;
        return false;
      }
    if (GameObject* close = settingsClose()) {
      hand_.Tap(close);
      wait_ = 0.8f;
      return false;
    }
    return true;
  }
  // Any other screen has a back control.
  for (const char* back : {"BackButton"})
    if (hand_.Tap(back)) {
      wait_ = 3;
      return false;
    }
  wait_ = 1;
  return false;
}

// ---- fishing -------------------------------------------------------------------------------

bool TourBot::Fish(bool keep) {
  if (!engine_.FindObjectOfType<FishingScript>()) return false;
  if (!fish_ || fishScene_ != engine_.activeSceneName()) {
    fish_ = std::make_unique<FishBot>(engine_, seed_ * 31 + stage_, 0.0f);
    fishScene_ = engine_.activeSceneName();
  }
  // The fish in hand: the tour's own choice, checked against the keepnet.
  if (hand_.Shown("KeepFishBtn")) {
    if (!handChoice_) {
      if (!looked_) {
        looked_ = true;
        wait_ = Uniform(0.8f, 1.6f);  // a look at the fish first
      }
      if (wait_ > 0) return false;
      kgMark_ = NetKg();
      handChoice_ = hand_.Tap(keep ? "KeepFishBtn" : "ReleaseFishBtn");
      keepTap_ = keep;
      wait_ = 1;
    }
    return false;
  }
  if (handChoice_) {
    handChoice_ = looked_ = false;
    bool intoNet = NetKg() > kgMark_ + 1e-6f;
    if (keepTap_ != intoNet)
      Fail(std::string("a fish ") + (keepTap_ ? "kept did not reach" : "let go went into") + " the keepnet");
    (keepTap_ ? kept_ : released_)++;
    wait_ = 0;
    return true;
  }
  if (hand_.Shown("FishNetPanel") && !hand_.Shown("KeepFishBtn")) {
    fish_->BeforeFrame();
    return false;
  }
  fish_->BeforeFrame();
  return false;
}

// ---- the steps -----------------------------------------------------------------------------

TourBot::Result TourBot::Tutorial() {
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      coinsMark_ = Coins();
      if (hand_.Tap("TutorialButton")) Next(4);
      return Result::Running;
    case 1: {
      if (engine_.activeSceneName() == "MainScene") {
        LiftStick();
        fish_.reset();
        Next(0.5f);
        return Result::Running;
      }
      int chapter = -1;
      for (int i = 0; i < 16 && chapter < 0; ++i)
        if (hand_.Shown(("TutorialPanel_" + std::to_string(i)).c_str())) chapter = i;
      if (chapter < 0) return Result::Running;
      if (chapter != chapter_) {
        chapter_ = chapter;
        char buf[80];
        std::snprintf(buf, sizeof buf, "tour: tutorial chapter %d at %.1f s", chapter, static_cast<double>(clock_));
        Trace::Log(buf);
      }
      TutorialChapter(chapter);
      return Result::Running;
    }
    default:
      // The menu pays the lesson's reward a moment after it opens.
      if (Coins() >= coinsMark_ + 500) return Result::Done;
      if (subTime_ > 6) {
        Fail("tutorial: the reward did not arrive (coins " + std::to_string(coinsMark_) + " -> " +
             std::to_string(Coins()) + ")");
        return Result::Failed;
      }
      return Result::Running;
  }
}

void TourBot::TutorialChapter(int chapter) {
  GameObject* panel = engine_.Find("TutorialPanel_" + std::to_string(chapter));
  auto handParent = [&]() -> GameObject* {
    GameObject* carrier = engine_.Find("PointerHand");
    GameObject* pointer = ShownChild(carrier, "Pointer");
    if (!carrier || !pointer) return nullptr;
    Transform* p = carrier->transform.parent();
    if (!p || p->gameObject()->name == "Canvas" || p->gameObject()->name == "TutorialUI") return nullptr;
    return p->gameObject();
  };
  if (chapter != 1) LiftStick();
  switch (chapter) {
    case 0:
    case 14:
    case 15:
      if (wait_ <= 0 && hand_.Tap(ShownChild(panel, "ContinueButton"))) wait_ = Uniform(1.0f, 2.0f);
      return;
    case 1: {
      // Walk to the glowing ring, steering by where it lies from the angler as he faces: the
      // walk is done when the view behind him reaches its place, which it does on the way in
      // when he walks straight at the ring. Steering by the middle of the screen would not
      // do on a tall screen, where the view stands off to one side of him and looks down at
      // a narrow angle: near the end every small miss swings the ring far off the middle.
      GameObject* marker = engine_.Find("WalkingTarget");
      GameObject* angler = engine_.Find("Player");
      Transform* ring = marker ? marker->transform.Find("Look") : nullptr;
      if (!ring || !angler) return;
      const Vec3 d = ring->position() - angler->transform.position();
      const Vec3 fwd = angler->transform.forward(), right = angler->transform.right();
      const float err = std::atan2(d.x * right.x + d.z * right.z, d.x * fwd.x + d.z * fwd.z);  // positive: to his right
      const float turn = std::clamp(err * 120.0f, -60.0f, 60.0f);
      const float ahead = std::fabs(err) < 0.3f ? 60.0f : std::fabs(err) < 0.8f ? 25.0f : 0.0f;
      Walk({turn, ahead});
      return;
    }
    case 5:
    case 13:
      if (hand_.Shown("KeepFishBtn")) {
        if (wait_ <= 0 && hand_.Tap("KeepFishBtn")) wait_ = 1;
        return;
      }
      Fish(true);
      return;
    case 7:
      // The hand shows the keepnet's let-go button (it stays put when the list moves).
      if (wait_ <= 0 && hand_.Tap(ShownChild("FishNetPanel", "RemoveButton"))) wait_ = Uniform(0.8f, 1.4f);
      return;
    case 6:
    case 8:
      if (wait_ > 0) return;
      if (GameObject* p = handParent(); p && hand_.Tap(p)) wait_ = Uniform(0.8f, 1.4f);
      return;
    case 9: {
      if (wait_ > 0) return;
      if (GameObject* p = handParent(); p && hand_.Tap(p)) {
        wait_ = Uniform(0.8f, 1.4f);
        return;
      }
      // The lure's card is open: drag its picture onto the bait on the line, or the reel
      // when that misses.
      Vec2 from, to;
      GameObject* target = engine_.Find(++count_ % 2 ? "BaitDropTarget" : "ReelDropTarget");
      if (hand_.Center("EquipmentDragIcon", from) && ScreenOf(target, to)) {
        Drag(from, to, 15);
        wait_ = 1.5f;
      }
      return;
    }
    case 10:
      if (OnScreen(engine_.Find("DrawerCloseBtn"))) {
        if (wait_ <= 0 && hand_.Tap("DrawerCloseBtn")) wait_ = 1;
        return;
      }
      Fish(true);
      return;
    default:
      if (hand_.Shown("KeepFishBtn")) {
        if (wait_ <= 0 && hand_.Tap("KeepFishBtn")) wait_ = 1;
        return;
      }
      Fish(true);
      return;
  }
}

TourBot::Result TourBot::FreeFishing() {
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("FreeFishingButton")) Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    case 1: {
      GameObject* card = ShownChild("FreeFishingWindow", "Location_0");
      if (!card) return Result::Running;
      if (hand_.Tap(ShownChild(card, "StartButton"))) {
        Next(6);
        return Result::Running;
      }
      // The lake's licence first.
      if (hand_.Tap(ShownChild(card, "BuyButton"))) wait_ = 1.5f;
      return Result::Running;
    }
    case 2:
      if (!engine_.FindObjectOfType<FishingScript>()) return Result::Running;
      kept_ = released_ = 0;
      Next(0);
      return Result::Running;
    case 3:
      // Down to the water's edge: from where the lake puts the angler a short rod may not
      // reach the water over the bank.
      if (WalkToWater()) Next(0.5f);
      return Result::Running;
    default:
      // One fish kept, then one let go.
      Fish(kept_ == 0);
      return kept_ >= 1 && released_ >= 1 ? Result::Done : Result::Running;
  }
}

void TourBot::SellAll(int first) {
  switch (sub_ - first) {
    case 0:
      if (hand_.Tap("FishMarketButton")) Next(4);
      return;
    case 1:
      if (engine_.activeSceneName() != "Fishmarket") return;
      if (hand_.Tap("SellAllButton")) Next(Uniform(0.8f, 1.4f));
      return;
    case 2:
      if (hand_.Tap(ShownChild("SellAllPanel", "YesButton"))) Next(1.5f);
      return;
    default:
      return;
  }
}

TourBot::Result TourBot::FishMarket() {
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      coinsMark_ = Coins();
      [[fallthrough]];
    case 1:
    case 2:
      SellAll(0);
      return Result::Running;
    default:
      if (Coins() > coinsMark_ && NetKg() == 0) return Result::Done;
      if (subTime_ > 5) {
        Fail("fish_market: selling the keepnet paid nothing (coins " + std::to_string(coinsMark_) + " -> " +
             std::to_string(Coins()) + ")");
        return Result::Failed;
      }
      return Result::Running;
  }
}

void TourBot::ShownAll(GameObject* root, const std::string& name, std::vector<GameObject*>& out) const {
  if (!root || !root->activeInHierarchy()) return;
  if (root->name == name) out.push_back(root);
  for (Transform* c : root->transform.children()) ShownAll(c->gameObject(), name, out);
}

TourBot::Result TourBot::Shop() {
  // A rod, then a bait: in each list the first item the coins pay for.
  static const char* const kWanted[] = {"Rod", "Bait"};
  const std::string category = kWanted[std::min(count_, 1)];
  auto tiles = [&] {
    std::vector<GameObject*> all;
    ShownAll(engine_.Find("DownPanel"), "ShopItemButton", all);
    return all;
  };
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("ShopButton")) Next(4);
      return Result::Running;
    case 1:
      if (engine_.activeSceneName() != "EquipmentAndShop") return Result::Running;
      if (hand_.Tap((category + "Button").c_str())) {
        item_ = 0;
        Next(1.5f);
      }
      return Result::Running;
    case 2: {
      std::vector<GameObject*> all = tiles();
      if (item_ >= static_cast<int>(all.size())) {
        Fail("shop: no " + category + " for " + std::to_string(Coins()) + " coins among " + std::to_string(all.size()));
        return Result::Failed;
      }
      if (hand_.Tap(all[static_cast<size_t>(item_)])) Next(1.5f);
      return Result::Running;
    }
    case 3: {
      // The price as the card shows it.
      const int price = PriceOf(TextOf(ShownChild("PanelInfoShop", "Price")));
      if (price <= 0 || price >= Coins() || !ShownChild("PanelInfoShop", "ActionButton")) {
        ++item_;
        sub_ = 2;
        return Result::Running;
      }
      price_ = price;
      coinsMark_ = Coins();
      if (TapChild("PanelInfoShop", "ActionButton")) Next(1);
      return Result::Running;
    }
    default: {
      if (Coins() != coinsMark_ - price_) {
        Fail("shop: buying a " + category + " for " + std::to_string(price_) + " took " +
             std::to_string(coinsMark_ - Coins()) + " coins");
        return Result::Failed;
      }
      std::vector<GameObject*> all = tiles();
      auto* tile = item_ < static_cast<int>(all.size()) ? all[static_cast<size_t>(item_)]->GetComponent<BTconfig>() : nullptr;
      (count_ == 0 ? boughtRod_ : boughtBait_) = tile ? tile->itemId : -1;
      if (++count_ < 2) {
        sub_ = 1;
        wait_ = Uniform(0.8f, 1.4f);
        return Result::Running;
      }
      return Result::Done;
    }
  }
}

TourBot::Result TourBot::Equipment() {
  // At the first lake: each bought item from the drawer's list dragged onto the tackle.
  static const char* const kParts[] = {"Rod", "Bait"};
  const std::string part = kParts[std::min(count_, 1)];
  const int wanted = count_ == 0 ? boughtRod_ : boughtBait_;
  auto* eq = engine_.FindObjectOfType<ActiveEqupment>();
  switch (sub_) {
    case 0:
      if (boughtRod_ < 0 || boughtBait_ < 0) {
        Fail("equipment: nothing bought to equip");
        return Result::Failed;
      }
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("FreeFishingButton")) Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    case 1:
      if (hand_.Tap(ShownChild(ShownChild("FreeFishingWindow", "Location_0"), "StartButton"))) Next(6);
      return Result::Running;
    case 2:
      if (!eq || !OnScreen(engine_.Find(part + "Btn"))) return Result::Running;
      if (hand_.Tap((part + "Btn").c_str())) Next(1.5f);
      return Result::Running;
    case 3: {
      std::vector<GameObject*> all;
      ShownAll(engine_.Find("DownPanel"), "EquipmentItemButton", all);
      for (GameObject* b : all)
        if (auto* cfg = b->GetComponent<BTconfig>(); cfg && cfg->itemId == wanted) {
          if (hand_.Tap(b)) Next(1.5f);
          return Result::Running;
        }
      Fail("equipment: the " + part + " bought is not in the drawer");
      return Result::Failed;
    }
    case 4: {
      Vec2 from, to;
      GameObject* target = engine_.Find(part + "DropTarget");
      if (!hand_.Center("EquipmentDragIcon", from) || !ScreenOf(target, to)) return Result::Running;
      Drag(from, to, 15);
      Next(1.5f);
      return Result::Running;
    }
    default: {
      int now = !eq ? -1 : count_ == 0 ? eq->currentRodId : eq->currentBaitId;
      if (now != wanted) {
        if (subTime_ < 1 && ++tries_ < 4) {
          sub_ = 4;  // dropped short of the tackle: again
          return Result::Running;
        }
        Fail("equipment: dragged onto the tackle, the " + part + " in use is " + std::to_string(now) + ", not " +
             std::to_string(wanted));
        return Result::Failed;
      }
      tries_ = 0;
      if (OnScreen(engine_.Find("DrawerCloseBtn"))) {
        hand_.Tap("DrawerCloseBtn");
        wait_ = 1;
        return Result::Running;
      }
      if (++count_ < 2) {
        sub_ = 2;
        return Result::Running;
      }
      return Result::Done;
    }
  }
}
TourBot::Result TourBot::Quest() {
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("QuestsButton")) Next(4);
      return Result::Running;
    case 1: {
      if (engine_.activeSceneName() != "QuestScene") return Result::Running;
      // An open location's pin on the globe's near side.
      std::vector<GameObject*> pins;
      ShownAll(engine_.Find("Pointers"), "MapPointer", pins);
      for (GameObject* pin : pins) {
        auto* group = pin->GetComponent<CanvasGroup>();
        if ((group && group->alpha < 0.5f) || !ShownChild(pin, "OpenIcon")) continue;
        if (hand_.Tap(ShownChild(pin, "Marker"))) {
          Next(1.5f);
          return Result::Running;
        }
      }
      // None in view: the first country of the list.
      if (TapChild("Countries", "Country_0") || hand_.Tap("Country_0")) wait_ = 2;
      else if (subTime_ > 20) {
        Fail("quest: no open quest location on the map");
        return Result::Failed;
      }
      return Result::Running;
    }
    case 2:
      if (TapChild("LocationQuestPanel", "StartButton")) {
        Next(6);
        return Result::Running;
      }
      if (subTime_ > 5) sub_ = 1;  // the panel did not open: the pin again
      return Result::Running;
    case 3:
      if (!engine_.FindObjectOfType<FishingScript>()) return Result::Running;
      kept_ = released_ = 0;
      Next(0);
      return Result::Running;
    default:
      Fish(true);
      return kept_ >= 1 ? Result::Done : Result::Running;
  }
}
TourBot::Result TourBot::Tournament() {
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("TournamentButton")) Next(3);
      return Result::Running;
    case 1:
      // Join (the entry fee), then enter; the window waits for the server's answer.
      if (TapChild("TournamentWindow", "EnterButton")) {
        Next(6);
        return Result::Running;
      }
      if (TapChild("TournamentWindow", "JoinButton")) {
        wait_ = 3;
        return Result::Running;
      }
      if (subTime_ > 30) {
        Fail("tournament: the window offers neither join nor enter (" +
             TextOf(ShownChild("TournamentWindow", "NotAvailableText")) + ")");
        return Result::Failed;
      }
      return Result::Running;
    case 2:
      if (!engine_.FindObjectOfType<FishingScript>()) {
        if (subTime_ > 20) {
          Fail("tournament: entering did not open its lake");
          return Result::Failed;
        }
        return Result::Running;
      }
      if (!hand_.Shown("TournamentPanel")) return Result::Running;
      kept_ = released_ = 0;
      Next(0);
      return Result::Running;
    case 3:
      Fish(true);
      if (kept_ >= 1) Next(0);
      return Result::Running;
    default:
      // The fish reached the server when the standings list the player.
      if (hand_.Shown("YourPositionText")) return Result::Done;
      if (subTime_ > 40) {
        Fail("tournament: a fish kept, the standings never showed the player's place");
        return Result::Failed;
      }
      return Result::Running;
  }
}
bool TourBot::WaterAhead(Vec2& out) const {
  // Water in sight: up the middle of the screen from the bottom to where the view meets the
  // lake, then on out as far as a boat can be put (ten units, as the drawer allows). Each try
  // looks a little further to the side.
  Camera* cam = Camera::main();
  if (!cam) return false;
  const float w = static_cast<float>(Camera::screenWidth()), h = static_cast<float>(Camera::screenHeight());
  static const float kSide[] = {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.5f};
  const float x = w * kSide[tries_ % 6];
  for (float y = h * 0.15f; y < h * 0.8f; y += h * 0.01f) {
    RaycastHit hit;
    if (!engine_.System<PhysicsWorld>().Raycast(cam->ScreenPointToRay({x, y}), hit, 10)) continue;
    if (!hit.gameObject()->CompareTag(FishingTags::Water)) continue;
    // As far out as the reach allows, clear of the shore the boat would touch.
    // A little short of the farthest point: right at the reach a drop may land just beyond it.
    float last = y;
    for (float y2 = y; y2 < h; y2 += h * 0.005f) {
      RaycastHit far;
      if (!engine_.System<PhysicsWorld>().Raycast(cam->ScreenPointToRay({x, y2}), far, 10) ||
          !far.gameObject()->CompareTag(FishingTags::Water))
        break;
      last = y2;
    }
    out = {x, std::max(y, last - h * 0.02f)};
    return true;
  }
  return false;
}

TourBot::Result TourBot::Boat() {
  auto* eq = engine_.FindObjectOfType<ActiveEqupment>();
  auto* boat = engine_.FindObjectOfType<BoatBase>();
  GameManager* gm = GameManager::Instance();
  const bool owned = gm && !gm->PlayerData_.boats.empty();
  auto tile = [&]() -> GameObject* {
    std::vector<GameObject*> all;
    ShownAll(engine_.Find("DownPanel"), "ShopItemButton", all);
    return all.empty() ? nullptr : all.front();
  };
  switch (sub_) {
    // The shop's cheapest boat, bought once the coins pay for it.
    case 0:
      if (!MenuClear()) return Result::Running;
      if (owned) {
        sub_ = 20;
        return Result::Running;
      }
      if (hand_.Tap("ShopButton")) Next(4);
      return Result::Running;
    case 1:
      if (engine_.activeSceneName() != "EquipmentAndShop") return Result::Running;
      if (hand_.Tap("BoatButton")) Next(1.5f);
      return Result::Running;
    case 2:
      if (hand_.Tap(tile())) Next(1.5f);
      return Result::Running;
    case 3: {
      const int price = PriceOf(TextOf(ShownChild("PanelInfoShop", "Price")));
      if (price <= 0) {
        Fail("boat: the shop shows no price for a boat");
        return Result::Failed;
      }
      price_ = price;
      coinsMark_ = Coins();
      if (price < Coins()) {
        if (TapChild("PanelInfoShop", "ActionButton")) Next(1);
        return Result::Running;
      }
      // Not enough yet: off fishing to earn it.
      hand_.Tap("BackButton");
      Goto(10);
      wait_ = 3;
      return Result::Running;
    }
    case 4:
      if (Coins() != coinsMark_ - price_ || !owned) {
        Fail("boat: buying a boat for " + std::to_string(price_) + " took " + std::to_string(coinsMark_ - Coins()) +
             " coins");
        return Result::Failed;
      }
      hand_.Tap("BackButton");
      sub_ = 20;
      wait_ = 3;
      return Result::Running;
    // Earning: a video for coins while the menu offers one, otherwise fish the first lake,
    // keep what bites and sell it at the market.
    case 10:
      if (!MenuClear()) return Result::Running;
      if (!trip_ && OnScreen(engine_.Find("FreeCoinsButton")) && hand_.Tap("FreeCoinsButton")) {
        coinsMark_ = Coins();
        Trace::Log("tour: a video for coins");
        Goto(30);
        wait_ = 1;
        return Result::Running;
      }
      // The next video may take a moment to come.
      if (!trip_ && subTime_ < 10) return Result::Running;
      if (hand_.Tap("FreeFishingButton")) Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    case 11:
      if (hand_.Tap(ShownChild(ShownChild("FreeFishingWindow", "Location_0"), "StartButton"))) Next(6);
      return Result::Running;
    case 12:
      if (!engine_.FindObjectOfType<FishingScript>()) return Result::Running;
      kept_ = 0;
      Next(0);
      return Result::Running;
    case 13: {
      // Home with a keepnet three quarters full, or after two minutes: a new video for coins
      // comes every two minutes.
      float full = eq && eq->fishNetButtonProgress ? eq->fishNetButtonProgress->value : 0;
      if (!handChoice_ && !hand_.Shown("KeepFishBtn") && (full >= 0.75f || kept_ >= 8 || subTime_ > 120)) {
        Next(0);
        return Result::Running;
      }
      Fish(true);
      return Result::Running;
    }
    case 14:
      if (!GoHome()) return Result::Running;
      [[fallthrough]];
    case 15:
    case 16:
      SellAll(14);
      return Result::Running;
    case 17:
      if (hand_.Tap("BackButton")) {
        Goto(Coins() > price_ ? 0 : 10);
        wait_ = 3;
      }
      return Result::Running;
    case 30: {
      // The video plays to its end, then its close control.
      GameObject* ad = engine_.Find("HouseAdCanvas");
      if (!ad || !ad->activeInHierarchy()) {
        if (Coins() >= coinsMark_ + 200) {
          Goto(Coins() > price_ ? 0 : 10);
        } else if (subTime_ > 5) {
          trip_ = true;  // no video came: fishing it is
          Trace::Log("tour: the video did not pay");
          Goto(10);
        }
        return Result::Running;
      }
      if (ShownChild(ad, "RewardEarned") && TapChild("HouseAdCanvas", "CloseButton")) wait_ = 1.5f;
      else if (subTime_ > 120) {
        Fail("boat: the video for coins never ended");
        return Result::Failed;
      }
      return Result::Running;
    }
    // On the water: the boat from the drawer dragged onto the lake, then driven.
    case 20:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("FreeFishingButton")) Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    case 21:
      if (hand_.Tap(ShownChild(ShownChild("FreeFishingWindow", "Location_0"), "StartButton"))) Next(6);
      return Result::Running;
    case 22:
      // Down to the water's edge first: the boat goes on water within reach.
      if (eq && WalkToWater()) Next(1.5f);
      return Result::Running;
    case 23:
      if (!OnScreen(engine_.Find("BoatBtn"))) return Result::Running;
      if (hand_.Tap("BoatBtn")) Next(1.5f);
      return Result::Running;
    case 24: {
      std::vector<GameObject*> all;
      ShownAll(engine_.Find("DownPanel"), "EquipmentItemButton", all);
      if (all.empty()) {
        Fail("boat: the drawer lists no boat");
        return Result::Failed;
      }
      if (hand_.Tap(all.front())) Next(1.5f);
      return Result::Running;
    }
    case 25: {
      Vec2 from, to;
      GameObject* icon = engine_.Find("EquipmentDragIcon");
      if (!hand_.Center(icon, from) || !WaterAhead(to)) return Result::Running;
      // A notice that has just come up over the icon (a record, a tournament's result) takes
      // the finger instead: wait for it to go, as a person would.
      Graphic* top = engine_.System<UiSystem>().Raycast(from);
      Transform* under = top ? &top->gameObject()->transform : nullptr;
      while (under && under->gameObject() != icon) under = under->parent();
      if (!under) return Result::Running;
      // Slowly: the boat goes where the finger last moved over the water. With the first
      // finger, as a phone numbers the only one on the screen: the boat's cursor follows
      // where that finger last was, and another finger's old place could be on land.
      Drag(from, to, 45, 0);
      Next(1.5f);
      return Result::Running;
    }
    case 26:
      if (!boat) {
        if (++tries_ < 6) {
          sub_ = hand_.Shown("EquipmentDragIcon") ? 25 : 23;
          return Result::Running;
        }
        Fail("boat: dragged onto the water, no boat floats there");
        return Result::Failed;
      }
      boatFrom_ = boat->transform().position();
      Next(0);
      return Result::Running;
    case 27:
    case 28: {
      // Push the stick forward: the angler sits down and rows. Where the bow touches the
      // shore the boat stays put, so the second try rows backwards.
      Walk({0, sub_ == 27 ? 70.0f : -70.0f});
      if (subTime_ < 4) return Result::Running;
      LiftStick();
      Vec3 d = boat ? boat->transform().position() - boatFrom_ : Vec3();
      d.y = 0;
      if (!boat) {
        Fail("boat: the boat went away while driven");
        return Result::Failed;
      }
      if (d.magnitude() >= 0.5f) return Result::Done;
      if (sub_ == 28) {
        // Aground: put it on the water somewhere else along the shore in view.
        if (++tries_ < 6) {
          sub_ = 23;
          return Result::Running;
        }
        Fail("boat: rowed forward and back, the boat moved " + std::to_string(d.magnitude()));
        return Result::Failed;
      }
      Next(1.5f);
      return Result::Running;
    }
    default:
      return Result::Failed;
  }
}

TourBot::Result TourBot::Leaderboard() {
  static const char* const kPanels[] = {"WorldRankingPanel", "FishesRankingPanel", "FishesWeightRankingPanel",
                                        "FishTotalRecordsPanel", "FishWeeklyRecordsPanel"};
  auto shownPanel = [&]() -> std::string {
    for (const char* p : kPanels)
      if (hand_.Shown(p)) return p;
    return "";
  };
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("LeaderboardButton")) Next(4);
      return Result::Running;
    case 1:
      if (!hand_.Shown("Tabs")) return Result::Running;
      Next(0.5f);
      return Result::Running;
    default: {
      // Every tab in turn, each showing its own list.
      if (sub_ >= 3) {
        std::string now = shownPanel();
        if (now.empty() || now == text_) {
          Fail("leaderboard: tab " + std::to_string(count_ - 1) + " showed no list of its own");
          return Result::Failed;
        }
        text_ = now;
      }
      if (!hand_.Shown(("Tab" + std::to_string(count_)).c_str())) {
        if (count_ < 2) {
          Fail("leaderboard: fewer than two tabs");
          return Result::Failed;
        }
        return Result::Done;
      }
      if (count_ == 0) text_ = "";
      hand_.Tap(("Tab" + std::to_string(count_)).c_str());
      ++count_;
      Next(Uniform(1.0f, 2.0f));
      return Result::Running;
    }
  }
}

TourBot::Result TourBot::LuckySpin() {
  switch (sub_) {
    case 0:
      if (!MainScene::Instance()) return Result::Running;
      if (hand_.Shown("LuckySpin")) {
        Next(0.5f);
        return Result::Running;
      }
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("LuckySpinButton")) Next(Uniform(1.0f, 1.6f));
      return Result::Running;
    case 1:
      coinsMark_ = Coins();
      if (hand_.Tap("LuckySpin/Window/SpinButton")) {
        Next(Uniform(2.0f, 3.0f));
        return Result::Running;
      }
      Fail("lucky_spin: the wheel has no spin button");
      return Result::Failed;
    default:
      // Collect once the strip settles; the window closes with the prize taken.
      if (!hand_.Shown("LuckySpin")) return Result::Done;
      if (hand_.Tap("LuckySpin/Window/SpinButton")) wait_ = Uniform(2.0f, 3.0f);
      return Result::Running;
  }
}

GameObject* TourBot::settingsClose() const {
  // The window's close control: the one beside its title.
  GameObject* options = engine_.Find("VibrationRow");
  for (Transform* t = options ? &options->transform : nullptr; t; t = t->parent())
    for (Transform* c : t->children())
      if (c->gameObject()->name == "CloseButton" && c->gameObject()->activeInHierarchy()) return c->gameObject();
  return nullptr;
}

TourBot::Result TourBot::Settings() {
  const char* row = "VibrationRow";
  auto value = [&] { return TextOf(ShownChild(row, "Value")); };
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      if (hand_.Tap("SettingsButton")) Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    case 1: {
      // Slide the row to its other end.
      text_ = value();
      GameObject* r = ShownChild(row, row);
      GameObject* first = ShownChild(r, "Step0");
      GameObject* last = ShownChild(r, "Step1");
      if (text_.empty() || !first || !last) {
        Fail("settings: no vibration row");
        return Result::Failed;
      }
      Vec2 a, b;
      hand_.Center(first, a);
      hand_.Center(last, b);
      Drag(count_ == 0 ? b : a, count_ == 0 ? a : b, 8);
      Next(1);
      return Result::Running;
    }
    case 2:
      if (value() == text_) {
        if (++count_ < 2) {
          sub_ = 1;  // it was at that end already: the other way
          return Result::Running;
        }
        Fail("settings: the vibration setting did not change");
        return Result::Failed;
      }
      text_ = value();
      hand_.Tap(settingsClose());
      Next(1);
      return Result::Running;
    case 3:
      if (ShownChild(row, row)) {
        Fail("settings: the window did not close");
        return Result::Failed;
      }
      if (hand_.Tap("SettingsButton")) Next(1);
      return Result::Running;
    default:
      if (value() != text_) {
        Fail("settings: reopened, the window shows '" + value() + "' instead of '" + text_ + "'");
        return Result::Failed;
      }
      return Result::Done;
  }
}

TourBot::Result TourBot::Language() {
  auto name = [&] { return TextOf(engine_.Find("LanguageButton")); };
  auto caption = [&] { return TextOf(engine_.Find("SettingsButton")); };
  switch (sub_) {
    case 0:
      if (!MenuClear()) return Result::Running;
      text_ = name();
      caption_ = caption();
      if (hand_.Tap("LanguageButton")) Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    default: {
      // Round all the languages back to the first; each one names itself and retitles the menu.
      std::string now = name();
      ++count_;
      if (now == text_) {
        if (count_ < 2) {
          Fail("language: the button did not change the language");
          return Result::Failed;
        }
        if (caption() != caption_) {
          Fail("language: back at '" + now + "', the menu still reads '" + caption() + "'");
          return Result::Failed;
        }
        return Result::Done;
      }
      if (caption() == caption_) {
        Fail("language: '" + now + "' left the menu's texts as they were");
        return Result::Failed;
      }
      if (count_ > 20) {
        Fail("language: the languages do not come round");
        return Result::Failed;
      }
      if (!MenuClear()) return Result::Running;
      hand_.Tap("LanguageButton");
      Next(Uniform(0.8f, 1.4f));
      return Result::Running;
    }
  }
}
