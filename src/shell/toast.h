// The run-long notice: a short text that slides in for a few seconds. Creating it switches
// the game's debug log off for the rest of the run.
#pragma once

#include <string>

#include "platform/object.h"

#include "platform/ui.h"

class Toast : public Behaviour {
 public:
  static Toast* Instance();

  Ref<RectTransform> bgToast;  // the background, holding the text
  Ref<Text> txtToast;
  bool checkShow = false;
  float time = 0;     // seconds the current notice has been counted
  float timeDes = 5;  // seconds a notice stays

  // Shows str with its centre pos pixels above the screen's centre for time seconds. A
  // request while a notice is up replaces it, counted from the time already elapsed.
  void ShowToast(const std::string& str, int pos, float time);
  void ShowToast(const std::string& str, float pos, float time);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static constexpr float kScreenMargin = 24;
  void SetShown(bool on);
  void FitToScreen();
};
