// The settings pop-up: graphics quality, sound, weight unit, vibration and the side of the
// walking joystick, one whole-number slider each. A change is stored and applied at once;
// there is nothing to confirm. While the panel is open a medium-rectangle advertisement
// sits in its own frame (PanelMrec), placed and shown through the advertising hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class Joystick;
class PlayerData;
class SteeringWheel;

class SettingsPanel : public Behaviour {
 public:
  Ref<Slider> graphicsOptionSlider;   // 0..3
  Ref<Slider> soundsOptionSlider;     // 1 on, 0 off
  Ref<Slider> weightOptionSlider;     // 0 kg, 1 lb
  Ref<Slider> vibrationOptionSlider;  // 1 on, 0 off
  Ref<Slider> joystickOptionSlider;   // 1 joystick on the right, 0 on the left; may be empty
  // Comfort options; each may be empty.
  Ref<Slider> textSizeOptionSlider;        // 0 normal, 1 large, 2 largest
  Ref<Slider> leftHandedOptionSlider;      // 1 the location controls mirrored
  Ref<Slider> highContrastOptionSlider;    // 1 outlines on the float and the aim marker
  Ref<Slider> recordSessionsOptionSlider;  // 1 a window session kept as a recording
  // Mirrors the scene's controls after a change of the left-handed option (the scene's part).
  std::function<void(bool leftHanded)> onLeftHandedChanged;
  Ref<Joystick> joystick;             // the scene's walking joystick, or none
  Ref<SteeringWheel> wheel;           // the scene's reel handle, or none
  Ref<GameObject> applyBtn;           // kept hidden
  Ref<GameObject> bg;                 // backdrop shown while the panel is open
  Ref<RectTransform> PanelMrec;       // frame of the medium rectangle

  // The advertising controller's medium rectangle: made once where the frame is (in
  // density-independent units), then shown and hidden with the panel. Any may be empty.
  std::function<void(float xDp, float yDp)> mrecCreate;
  std::function<void()> mrecShow;
  std::function<void()> mrecHide;
  // Where the medium rectangle was placed, in density-independent units.
  float mrecLeft = 0;
  float mrecTop = 0;
  bool mrecPlaced() const { return mrecPlaced_; }
  bool mrecShown() const { return mrecShown_; }
  // Pixels per density-independent unit (160 dpi is one); 1 when the screen reports none.
  float ScreenDensity() const;

  // Binds the sliders and places the medium rectangle (once per scene).
  void Awake() override;
  // Opening: sliders from the profile, backdrop and advertisement shown.
  void OnEnable() override;
  // Closing: backdrop and advertisement hidden.
  void OnDisable() override;

  // ---- bound to the sliders' change events; each reads its own slider
  void OnChangeGraphics();
  void OnChangeSound();
  void OnChangeWeight();
  void OnChangeVibration();
  void OnSetJoystickPosition();
  void OnChangeTextSize();
  void OnChangeLeftHanded();
  void OnChangeHighContrast();
  void OnChangeRecordSessions();

  // The saved game out to a file for the player (the desktop: next to the data folder; the
  // browser: a download) and back in from one (a file picker in the browser). What happened
  // is told by the save notice; an import that is refused changes nothing.
  void ExportSave();
  void ImportSave();

  // Shows the panel (on top of its siblings) or hides it.
  void Open();
  void Close();
  bool isOpen() const { return gameObject()->activeInHierarchy(); }

  // Sets every slider from the profile without firing the change handlers.
  void ShowStoredValues();
  // Runs after the sliders were set from the profile and after every change (value labels).
  std::function<void()> onValuesShown;

 private:
  void PlaceMrec();
  static int WholeValue(const Ref<Slider>& s);
  // Stores a whole-number option under key and in its profile field; false without a slider.
  bool StoreOption(const Ref<Slider>& s, const char* key, int32_t PlayerData::*field);
  // Puts the joystick and the reel handle on the sides the profile asks for.
  void PlaceSticks(int side);
  bool mrecPlaced_ = false;
  bool mrecShown_ = false;
};
