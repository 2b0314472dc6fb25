// Advertising: the calls the game makes to an ad network (initialise, load, is-ready, show,
// medium rectangle) and the notifications it gets back. HouseAdProvider is the network we
// ship: it "loads" our own advertisements after a short wait and asks the game to draw them,
// with the same lifecycle as a real network (load, fail, show, close, reward).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"

enum class AdFormat { AppOpen, Interstitial, Rewarded, MRec };
const char* AdFormatName(AdFormat f);

// Notifications, each with the unit id it concerns. Any may be left empty.
struct AdCallbacks {
  std::function<void()> initialized;
  std::function<void(AdFormat, const std::string& unit)> loaded;
  std::function<void(AdFormat, const std::string& unit, const std::string& error)> loadFailed;
  std::function<void(AdFormat, const std::string& unit)> shown;
  std::function<void(AdFormat, const std::string& unit, const std::string& error)> showFailed;
  std::function<void(AdFormat, const std::string& unit)> clicked;
  // A full-screen advertisement went away (app-open: the "hidden" notification).
  std::function<void(AdFormat, const std::string& unit)> closed;
  // A rewarded video was watched to its end.
  std::function<void(const std::string& unit)> rewardEarned;
};

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Starts the network; callbacks.initialized follows (maybe at once).
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  void SetCallbacks(AdCallbacks callbacks) { callbacks_ = std::move(callbacks); }
  AdCallbacks& callbacks() { return callbacks_; }

  // App-open, interstitial and rewarded units.
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) const = 0;
  // Shows a ready advertisement; a unit that is not ready reports showFailed.
  virtual void Show(AdFormat format, const std::string& unit) = 0;

  // The medium rectangle (300 x 250 density-independent units) with its top-left corner at
  // (xDp, yDp) from the screen's top-left corner.
  virtual void CreateMRec(const std::string& unit, float xDp, float yDp) = 0;
  virtual void ShowMRec(const std::string& unit) = 0;
  virtual void HideMRec(const std::string& unit) = 0;

  // Called once per frame with the run's real time, for work that completes later.
  virtual void Tick(double /*now*/) {}

 protected:
  AdCallbacks callbacks_;
};

// One advertisement the house network puts on screen, and the answers the game gives it.
// The answers may be called at any time and in any number: only the first close counts,
// the reward only before the close, and nothing after the provider is gone.
struct HouseAdShowing {
  AdFormat format = AdFormat::Interstitial;
  std::string unit;
  std::string creative;  // which of our own advertisements, from the inventory
  float lengthSeconds = 0;  // a rewarded video runs this long before it pays
  float xDp = 0, yDp = 0;   // the medium rectangle's corner
  std::function<void()> completed;  // the video ran to its end
  std::function<void()> clicked;
  std::function<void()> close;
};

// What the game does to draw the house network's advertisements.
class HouseAdPresenter {
 public:
  virtual ~HouseAdPresenter() = default;
  // Puts a full-screen advertisement up; false when it cannot.
  virtual bool ShowFullScreen(const HouseAdShowing& showing) = 0;
  // Shows or hides the medium rectangle of a unit.
  virtual bool ShowMRec(const HouseAdShowing& showing) = 0;
  virtual void HideMRec(const std::string& unit) = 0;
};

class HouseAdProvider : public AdProvider {
 public:
  HouseAdProvider();
  ~HouseAdProvider() override;

  void SetSdkKey(const std::string& key) override { key_ = key; }
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void Load(AdFormat format, const std::string& unit) override;
  bool IsReady(AdFormat format, const std::string& unit) const override;
  void Show(AdFormat format, const std::string& unit) override;
  void CreateMRec(const std::string& unit, float xDp, float yDp) override;
  void ShowMRec(const std::string& unit) override;
  void HideMRec(const std::string& unit) override;
  void Tick(double now) override;

  // ---- set-up by the game
  void SetPresenter(std::shared_ptr<HouseAdPresenter> presenter) { presenter_ = std::move(presenter); }
  // Our advertisements, taken in turn by successive loads; an empty list fills nothing.
  void SetInventory(std::vector<std::string> creatives) { inventory_ = std::move(creatives); }
  const std::vector<std::string>& inventory() const { return inventory_; }
  // How long a load takes, and how long a rewarded video runs.
  float loadSeconds = 1.5f;
  float videoSeconds = 6.0f;
  // The next count loads of a format fail ("no fill"), as a network without stock would.
  void FailNextLoads(AdFormat format, int count) { failLoads_[format] = count; }

  // ---- what happened (tests, traces)
  bool IsShowing() const { return showing_.active; }
  const HouseAdShowing* current() const { return showing_.active ? &showing_.info : nullptr; }
  bool mrecShown(const std::string& unit) const;
  int loadsStarted() const { return loadsStarted_; }

 private:
  struct Slot {
    bool loading = false;
    bool ready = false;
    double due = 0;
    std::string creative;
  };
  struct Showing {
    bool active = false;
    bool rewarded = false;
    uint64_t id = 0;
    HouseAdShowing info;
  };
  struct MRec {
    float x = 0, y = 0;
    bool shown = false;
    std::string creative;
  };
  static std::string Key(AdFormat f, const std::string& unit);
  void Finish(uint64_t id);
  void Complete(uint64_t id);
  void Click(uint64_t id);
  std::string NextCreative();

  std::string key_;
  bool initialized_ = false;
  bool initPending_ = false;
  double now_ = 0;
  std::map<std::string, Slot> slots_;
  std::map<std::string, MRec> mrecs_;
  std::map<AdFormat, int> failLoads_;
  std::vector<std::string> inventory_;
  size_t nextCreative_ = 0;
  Showing showing_;
  uint64_t nextShowId_ = 1;
  int loadsStarted_ = 0;
  std::shared_ptr<HouseAdPresenter> presenter_;
  // Answers from the screen hold this weakly, so they do nothing once the provider is gone.
  std::shared_ptr<HouseAdProvider*> self_;
};

// The engine's hold on the ad network: ticks it every frame with the real time.
class AdsSystem : public EngineSystem {
 public:
  explicit AdsSystem(Engine& engine);
  void SetProvider(std::unique_ptr<AdProvider> provider) { provider_ = std::move(provider); }
  // The network in use; a house network until another is set.
  AdProvider& provider();
  // The house network when that is the one in use, else nullptr.
  HouseAdProvider* house() { return dynamic_cast<HouseAdProvider*>(&provider()); }
  void OnUpdate() override;

 private:
  Engine& engine_;
  std::unique_ptr<AdProvider> provider_;
};
