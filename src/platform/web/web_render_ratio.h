// How many pixels per CSS pixel the page draws the world at: it starts at the device's pixel
// ratio and steps down while frames come slower than the game's 30 per second, never below 1,
// and back up while they come comfortably fast. The interface is always drawn at the full
// ratio (see GlRenderer::SetSceneScale). Pure arithmetic, so the desktop tests check it.
#pragma once

#include <algorithm>
#include <array>

class WebRenderRatio {
 public:
  static constexpr double kTargetSeconds = 1.0 / 30.0;
  // A window of frames is judged at once by its middle frame time, so a few slow frames (a
  // scene load) change nothing.
  static constexpr int kWindowFrames = 30;
  static constexpr double kStep = 0.25;
  // Slower than this (a fifth over the target) steps down; faster than that steps up.
  static constexpr double kSlow = kTargetSeconds * 1.2;
  static constexpr double kFast = kTargetSeconds * 0.75;
  // After a step down, this many fast windows in a row before trying a step up again, so a
  // device that is only just fast enough does not flip every second.
  static constexpr int kFastWindowsToRise = 3;
  // A pause longer than this (a hidden tab coming back) is no measure of drawing speed.
  static constexpr double kIgnoreAbove = 1.0;

  explicit WebRenderRatio(double deviceRatio = 1.0) { Reset(deviceRatio); }

  // The device's ratio changed (another screen, a zoom): start there again.
  void Reset(double deviceRatio) {
    max_ = std::max(1.0, deviceRatio);
    ratio_ = max_;
    frames_ = 0;
    fastWindows_ = 0;
    riseAfter_ = 1;
  }

  // One frame took seconds; true when the ratio changed.
  bool Frame(double seconds) {
    if (!(seconds > 0) || seconds > kIgnoreAbove) return false;
    window_[frames_] = seconds;
    if (++frames_ < kWindowFrames) return false;
    frames_ = 0;
    std::nth_element(window_.begin(), window_.begin() + kWindowFrames / 2, window_.end());
    const double middle = window_[kWindowFrames / 2];
    const double before = ratio_;
    if (middle > kSlow) {
      fastWindows_ = 0;
      riseAfter_ = kFastWindowsToRise;
      ratio_ = std::max(1.0, ratio_ - kStep);
    } else if (middle < kFast && ratio_ < max_) {
      if (++fastWindows_ >= riseAfter_) {
        fastWindows_ = 0;
        ratio_ = std::min(max_, ratio_ + kStep);
      }
    } else {
      fastWindows_ = 0;
    }
    return ratio_ != before;
  }

  double ratio() const { return ratio_; }
  double deviceRatio() const { return max_; }
  // The share of the full drawing size the world is drawn at (1 at the device's ratio).
  double sceneScale() const { return ratio_ / max_; }

 private:
  double max_ = 1, ratio_ = 1;
  std::array<double, kWindowFrames> window_{};
  int frames_ = 0, fastWindows_ = 0, riseAfter_ = 1;
};
