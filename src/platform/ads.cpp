/*
 * Plays the part of an ad network: loads finish after a timed wait, a presenter draws the
 * showings, and outcomes return through callbacks. Load marks a slot, Tick makes it ready or
 * reports failure, Show empties it, and the presenter's answers lead to Complete, Click and
 * Finish. Time moves only through Tick, which AdsSystem calls on its update, so without it neither
 * initialisation nor loads complete. One full-screen showing is active at a time; medium
 * rectangles are kept separately and need no Load.
 */
#include "platform/ads.h"

#include "platform/log.h"
#include "platform/time.h"

const char* AdFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::MRec: return "mrec";
  }
  return "?";
}

HouseAdProvider::HouseAdProvider() : self_(std::make_shared<HouseAdProvider*>(this)) {}

// Nulling the target covers an answer that has already locked the block and so keeps it alive past
// this point.
HouseAdProvider::~HouseAdProvider() { *self_ = nullptr; }

std::string HouseAdProvider::Key(AdFormat f, const std::string& unit) { return std::string(AdFormatName(f)) + "/" + unit; }

void HouseAdProvider::Initialize() {
  // Once initialised, a repeated call is answered at once; while still pending it merely sets the
  // flag again, so one notification follows.
  if (initialized_) {
    if (callbacks_.initialized) callbacks_.initialized();
    return;
  }
  initPending_ = true;  // answered on the next frame, as a network would
}

std::string HouseAdProvider::NextCreative() {
  if (inventory_.empty()) return "";
  // The modulo keeps the index valid even after SetInventory puts in a shorter list.
  const std::string& c = inventory_[nextCreative_ % inventory_.size()];
  ++nextCreative_;
  return c;
}

void HouseAdProvider::Load(AdFormat format, const std::string& unit) {
  Slot& s = slots_[Key(format, unit)];
  // A repeated request neither restarts the wait nor replaces an advertisement that is ready.
  if (s.loading || s.ready) return;
  s.loading = true;
  s.due = now_ + loadSeconds;
  ++loadsStarted_;
}

bool HouseAdProvider::IsReady(AdFormat format, const std::string& unit) const {
  auto it = slots_.find(Key(format, unit));
  return it != slots_.end() && it->second.ready;
}

void HouseAdProvider::Show(AdFormat format, const std::string& unit) {
  Slot& s = slots_[Key(format, unit)];
  auto fail = [&](const std::string& why) {
    Trace::Log(std::string("house ad: ") + AdFormatName(format) + " cannot show: " + why);
    if (callbacks_.showFailed) callbacks_.showFailed(format, unit, why);
  };
  if (!s.ready) return fail("not ready");
  // An advertisement is shown once: whatever happens next, the slot is empty again.
  s.ready = false;
  const std::string creative = s.creative;
  if (showing_.active) return fail("another advertisement is on screen");
  if (!presenter_) return fail("nothing draws house advertisements");
  const uint64_t id = nextShowId_++;
  std::weak_ptr<HouseAdProvider*> weak = self_;
  // Ties an answer to this showing's id: a late close from showing 4 does nothing while showing 5
  // is up.
  auto answer = [weak, id](void (HouseAdProvider::*fn)(uint64_t)) {
    return [weak, id, fn] {
      auto p = weak.lock();
      if (p && *p) ((*p)->*fn)(id);
    };
  };
  HouseAdShowing info;
  info.format = format;
  info.unit = unit;
  info.creative = creative;
  info.lengthSeconds = format == AdFormat::Rewarded ? videoSeconds : 0.0f;
  info.completed = answer(&HouseAdProvider::Complete);
  info.clicked = answer(&HouseAdProvider::Click);
  info.close = answer(&HouseAdProvider::Finish);
  // Recorded before the presenter is called, so an answer given from inside ShowFullScreen already
  // finds its id.
  showing_ = Showing{true, false, id, info};
  if (!presenter_->ShowFullScreen(showing_.info)) {
    showing_ = Showing{};
    return fail("the screen refused it");
  }
  Trace::Log(std::string("house ad: ") + AdFormatName(format) + " shown: " + creative);
  if (callbacks_.shown) callbacks_.shown(format, unit);
}

void HouseAdProvider::Complete(uint64_t id) {
  // The provider does not time the video itself; lengthSeconds goes to the presenter, whose
  // completed answer earns the reward, once per showing.
  if (!showing_.active || showing_.id != id || showing_.rewarded || showing_.info.format != AdFormat::Rewarded) return;
  showing_.rewarded = true;
  if (callbacks_.rewardEarned) callbacks_.rewardEarned(showing_.info.unit);
}

void HouseAdProvider::Click(uint64_t id) {
  if (!showing_.active || showing_.id != id) return;
  if (callbacks_.clicked) callbacks_.clicked(showing_.info.format, showing_.info.unit);
}

void HouseAdProvider::Finish(uint64_t id) {
  if (!showing_.active || showing_.id != id) return;
  // Copied out and cleared before the callback, so a closed handler may call Show without being
  // refused for an active showing.
  const AdFormat f = showing_.info.format;
  const std::string unit = showing_.info.unit;
  showing_ = Showing{};
  if (callbacks_.closed) callbacks_.closed(f, unit);
}

void HouseAdProvider::CreateMRec(const std::string& unit, float xDp, float yDp) {
  MRec& m = mrecs_[unit];
  // Creating a visible rectangle again takes it down, and ShowMRec must be called to bring it back
  // at the new corner. Its creative is kept.
  if (m.shown && presenter_) presenter_->HideMRec(unit);
  m.x = xDp;
  m.y = yDp;
  m.shown = false;
  if (m.creative.empty()) m.creative = NextCreative();
}

void HouseAdProvider::ShowMRec(const std::string& unit) {
  auto it = mrecs_.find(unit);
  if (it == mrecs_.end() || it->second.shown || !presenter_ || it->second.creative.empty()) return;
  HouseAdShowing info;
  info.format = AdFormat::MRec;
  info.unit = unit;
  info.creative = it->second.creative;
  info.xDp = it->second.x;
  info.yDp = it->second.y;
  std::weak_ptr<HouseAdProvider*> weak = self_;
  info.clicked = [weak, unit] {
    auto p = weak.lock();
    if (p && *p && (*p)->callbacks_.clicked) (*p)->callbacks_.clicked(AdFormat::MRec, unit);
  };
  // Keeps the presenter's verdict, so a refused rectangle can be tried again.
  it->second.shown = presenter_->ShowMRec(info);
}

void HouseAdProvider::HideMRec(const std::string& unit) {
  auto it = mrecs_.find(unit);
  if (it == mrecs_.end() || !it->second.shown) return;
  it->second.shown = false;
  if (presenter_) presenter_->HideMRec(unit);
}

bool HouseAdProvider::mrecShown(const std::string& unit) const {
  auto it = mrecs_.find(unit);
  return it != mrecs_.end() && it->second.shown;
}

void HouseAdProvider::Tick(double now) {
  // Set first, so a Load made from a callback below counts its wait from this frame.
  now_ = now;
  if (initPending_) {
    initPending_ = false;
    initialized_ = true;
    if (callbacks_.initialized) callbacks_.initialized();
  }
  // Collected first: a notification may start the next load.
  std::vector<std::string> due;
  for (auto& [key, s] : slots_)
    if (s.loading && s.due <= now) due.push_back(key);
  for (const std::string& key : due) {
    Slot& s = slots_[key];
    s.loading = false;
    // Undoes Key. The format names hold no slash, so splitting at the first one leaves a unit id
    // with slashes whole.
    const size_t slash = key.find('/');
    const std::string name = key.substr(0, slash), unit = key.substr(slash + 1);
    AdFormat f = AdFormat::Interstitial;
    for (AdFormat each : {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded})
      if (name == AdFormatName(each)) f = each;
    int& failures = failLoads_[f];
    // A forced failure takes no creative from the rotation. With a count of 2, two due loads of
    // this format fail and the third draws from the inventory.
    std::string creative = failures > 0 ? std::string() : NextCreative();
    if (failures > 0) --failures;
    if (creative.empty()) {
      // The slot is neither loading nor ready by now, so the handler may call Load again; that
      // load waits for a later Tick.
      if (callbacks_.loadFailed) callbacks_.loadFailed(f, unit, "no fill");
      continue;
    }
    s.ready = true;
    s.creative = creative;
    if (callbacks_.loaded) callbacks_.loaded(f, unit);
  }
}

AdsSystem::AdsSystem(Engine& engine) : engine_(engine) {}

AdProvider& AdsSystem::provider() {
  if (!provider_) provider_ = std::make_unique<HouseAdProvider>();
  return *provider_;
}

void AdsSystem::OnUpdate() {
  // Tests the pointer instead of calling provider(), which would create a house network merely by
  // ticking.
  if (provider_) provider_->Tick(engine_.time().unscaledTime);
}
