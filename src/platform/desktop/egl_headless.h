// A window-less OpenGL ES 3 context on Mesa's surfaceless EGL platform: renders offscreen
// with no X server or display, for screenshots, tests and benchmarks.
#pragma once

#include <memory>
#include <string>

class EglHeadless {
 public:
  // Makes the context current on this thread; nullptr with a reason when EGL has no
  // usable display (no Mesa EGL, no GPU or software driver).
  static std::unique_ptr<EglHeadless> Create(std::string* error);
  ~EglHeadless();
  EglHeadless(const EglHeadless&) = delete;
  EglHeadless& operator=(const EglHeadless&) = delete;

  void MakeCurrent();
  // Driver name such as "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string rendererName() const;

 private:
  EglHeadless() = default;
  void* display_ = nullptr;
  void* context_ = nullptr;
};
