/*
 * Ties the settings sliders to the stored preferences and the live profile. A moved slider runs
 * its handler, which cuts the value to a whole number, writes it to both places, applies it where
 * something must react, and calls onValuesShown. Enabling the panel goes the other way, from
 * profile to sliders, without waking the handlers. The advertising rectangle follows the panel's
 * enabling and disabling, and the saved game's export and import report through the save notice.
 */
#include "shell/settings_panel.h"

#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "core/game_manager.h"
#include "core/pref_keys.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "shell/main_scene.h"
#include "core/save_file.h"
#include "shell/language_manager.h"
#include "shell/optimize_main_scene.h"
#include "shell/save_notice.h"

namespace {
// Size of a medium rectangle, in density-independent units.
constexpr float kMrecWidth = 300.0f;
constexpr float kMrecHeight = 250.0f;
}  // namespace

namespace {
// Shows the translated text, with `more` on a second line when given, and logs it even when there
// is no notice to show it.
void Tell(const std::string& key, const std::string& more = "") {
  std::string text = LanguageManager::GetText(key) + (more.empty() ? "" : "\n" + more);
  if (SaveNotice* n = SaveNotice::Instance()) n->Show(text);
  Debug::Log(text);
}
}  // namespace

void SettingsPanel::ExportSave() {
  SaveFile::Channel& channel = SaveFile::CurrentChannel();
  std::string where;
  if (channel.write && channel.write(SaveFile::Export(engine().prefs()), &where))
    Tell("SAVE_EXPORTED", where);
  else
    Tell("SAVE_EXPORT_FAILED");
}

void SettingsPanel::ImportSave() {
  SaveFile::Channel& channel = SaveFile::CurrentChannel();
  if (!channel.read) {
    Tell("IMPORT_NO_FILE");
    return;
  }
  // The answer may come frames later (a browser's file picker): the engine outlives the panel.
  Engine* e = &engine();
  channel.read([e](bool ok, const std::string& text) {
    if (!ok) {
      Tell("IMPORT_NO_FILE");
      return;
    }
    std::string why;
    SaveFile::Refusal r = SaveFile::Import(e->prefs(), text, &why);
    if (r != SaveFile::Refusal::None) {
      // The detailed reason goes to the log only; the player gets the text for the kind of
      // refusal.
      Debug::Log("import refused: " + why);
      Tell(SaveFile::RefusalKey(r));
      return;
    }
    // The whole profile is new: read it again and start over from the main menu.
    if (GameManager* gm = GameManager::Instance()) gm->PlayerData_.GetDataFromPrefs();
    // The notice lives for the whole run, so the message can be raised before the scene changes.
    Tell("SAVE_IMPORTED");
    e->LoadScene("MainScene");
  });
}

int SettingsPanel::WholeValue(const Ref<Slider>& s) {
  // Cut toward zero, as the slider may stand between steps.
  return s ? static_cast<int>(s->value()) : 0;
}

// A 480 dpi screen gives 3, so 1080 pixels are 360 units there.
float SettingsPanel::ScreenDensity() const {
  float dpi = engine().device().dpi();
  return dpi > 0 ? dpi / 160.0f : 1.0f;
}

void SettingsPanel::Awake() {
  Ref<SettingsPanel> self(this);
  // Skips sliders that are not set. The listener ignores the value it is handed, because each
  // handler reads its own slider, and it does nothing once the panel is gone.
  auto bind = [self](const Ref<Slider>& s, void (SettingsPanel::*fn)()) {
    if (!s) return;
    s->onValueChanged.AddListener([self, fn](float) {
      if (self) (self.get()->*fn)();
    });
  };
  bind(graphicsOptionSlider, &SettingsPanel::OnChangeGraphics);
  bind(soundsOptionSlider, &SettingsPanel::OnChangeSound);
  bind(weightOptionSlider, &SettingsPanel::OnChangeWeight);
  bind(vibrationOptionSlider, &SettingsPanel::OnChangeVibration);
  bind(joystickOptionSlider, &SettingsPanel::OnSetJoystickPosition);
  bind(textSizeOptionSlider, &SettingsPanel::OnChangeTextSize);
  bind(leftHandedOptionSlider, &SettingsPanel::OnChangeLeftHanded);
  bind(highContrastOptionSlider, &SettingsPanel::OnChangeHighContrast);
  bind(recordSessionsOptionSlider, &SettingsPanel::OnChangeRecordSessions);
  PlaceMrec();
}

void SettingsPanel::PlaceMrec() {
  if (mrecPlaced_) return;
  const float d = ScreenDensity();
  float x = 0, w = kMrecWidth;
  if (PanelMrec) {
    // The layout is brought up to date first, since the frame's position and width are read right
    // after.
    engine().System<UiSystem>().UpdateLayout();
    x = PanelMrec->transform().position().x;
    w = PanelMrec->rect().width;
  }
  const float h = static_cast<float>(Camera::screenHeight());
  // With density 3, a frame at x = 300 and 360 wide gives 100 + 30 - 30 = 100; a screen 1080
  // pixels high gives (360 - 250) / 2 - 10 = 45 for the top. Without a frame, x is 0 and w the
  // rectangle's own width, so left is -30.
  mrecLeft = x / d + (w - kMrecWidth) * 0.5f - 30.0f;
  mrecTop = (h / d - kMrecHeight) * 0.5f - 10.0f;
  mrecPlaced_ = true;
  if (mrecCreate) mrecCreate(mrecLeft, mrecTop);
}

void SettingsPanel::OnEnable() {
  ShowStoredValues();
  if (applyBtn) applyBtn->SetActive(false);
  if (bg) bg->SetActive(true);
  mrecShown_ = true;
  if (mrecShow) mrecShow();
}

void SettingsPanel::OnDisable() {
  Debug::Log("Save Settings");
  if (bg) bg->SetActive(false);
  mrecShown_ = false;
  if (mrecHide) mrecHide();
}

void SettingsPanel::ShowStoredValues() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  auto show = [](const Ref<Slider>& s, int v) {
    // Setting the value with notification would run every handler on opening, storing each value
    // again and reapplying graphics and sound.
    if (s) s->SetValueWithoutNotify(static_cast<float>(v));
  };
  show(graphicsOptionSlider, p.graphic_level);
  show(soundsOptionSlider, p.sound_switch);
  show(weightOptionSlider, p.weight_unit);
  show(vibrationOptionSlider, p.vibration_swith);
  show(joystickOptionSlider, p.joystick_side);
  show(textSizeOptionSlider, p.text_size);
  show(leftHandedOptionSlider, p.left_handed);
  show(highContrastOptionSlider, p.high_contrast);
  show(recordSessionsOptionSlider, p.record_sessions);
  if (onValuesShown) onValuesShown();
}

void SettingsPanel::OnChangeGraphics() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !graphicsOptionSlider) return;
  const int v = WholeValue(graphicsOptionSlider);
  if (applyBtn) applyBtn->SetActive(false);
  engine().prefs().SetInt(PrefKey::Graphics, v);
  // SetGraphicsQuality is given no level, so the profile must hold the new one before the call;
  // the scene's optimizers are applied after it.
  gm->PlayerData_.graphic_level = v;
  gm->PlayerData_.SetGraphicsQuality();
  for (OptimizeMainScene* o : engine().FindObjectsOfType<OptimizeMainScene>()) o->Apply();
  if (onValuesShown) onValuesShown();
}

void SettingsPanel::OnChangeSound() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !soundsOptionSlider) return;
  const int v = WholeValue(soundsOptionSlider);
  engine().prefs().SetInt(PrefKey::Sound, v);
  gm->PlayerData_.sound_switch = v;
  // Any value other than 1 pauses the sound.
  AudioListener::SetPause(v != 1);
  if (onValuesShown) onValuesShown();
}

void SettingsPanel::OnChangeWeight() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !weightOptionSlider) return;
  const int v = WholeValue(weightOptionSlider);
  engine().prefs().SetInt(PrefKey::WeightUnit, v);
  gm->PlayerData_.weight_unit = v;
  Debug::Log("weight changed " + std::to_string(v));
  if (onValuesShown) onValuesShown();
}

void SettingsPanel::OnChangeVibration() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !vibrationOptionSlider) return;
  const int v = WholeValue(vibrationOptionSlider);
  engine().prefs().SetInt(PrefKey::Vibration, v);
  gm->PlayerData_.vibration_swith = v;
  if (onValuesShown) onValuesShown();
}

void SettingsPanel::OnSetJoystickPosition() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !joystickOptionSlider) return;
  const int v = WholeValue(joystickOptionSlider);
  // The new side is passed in because the profile still holds the old one at this point.
  PlaceSticks(v);
  engine().prefs().SetInt(PrefKey::JoystickSide, v);
  gm->PlayerData_.joystick_side = v;
  if (onValuesShown) onValuesShown();
}

// Sides other than 0 and 1 move nothing. Side 1 puts the joystick right and the wheel left; with
// left_handed at 1 the same side puts the joystick left and the wheel right. The two always end up
// on opposite sides.
void SettingsPanel::PlaceSticks(int side) {
  GameManager* gm = GameManager::Instance();
  if (!gm || (side != 0 && side != 1)) return;
  // The left-handed layout mirrors the whole set of controls, these two with it.
  const bool right = (side == 1) != (gm->PlayerData_.left_handed == 1);
  if (joystick) joystick->SetObjectPosition(right ? "Right" : "Left");
  if (wheel) wheel->SetObjectPosition(right ? "Left" : "Right");
}

// The member pointer lets one body serve several options. True also means that the game manager
// exists, which OnChangeLeftHanded relies on when it uses gm afterwards.
bool SettingsPanel::StoreOption(const Ref<Slider>& s, const char* key, int32_t PlayerData::*field) {
  GameManager* gm = GameManager::Instance();
  if (!gm || !s) return false;
  const int v = WholeValue(s);
  engine().prefs().SetInt(key, v);
  gm->PlayerData_.*field = v;
  if (onValuesShown) onValuesShown();
  return true;
}

// The text size is taken up by the game manager on its next frame.
void SettingsPanel::OnChangeTextSize() { StoreOption(textSizeOptionSlider, PrefKey::TextSize, &PlayerData::text_size); }

void SettingsPanel::OnChangeLeftHanded() {
  GameManager* gm = GameManager::Instance();
  // Read before StoreOption overwrites the field, as the old value is needed to tell a real
  // change.
  const int before = gm ? gm->PlayerData_.left_handed : 0;
  if (!StoreOption(leftHandedOptionSlider, PrefKey::LeftHanded, &PlayerData::left_handed)) return;
  const bool on = gm->PlayerData_.left_handed == 1;
  // Stops here when the layout stays the same, so the scene's controls are not mirrored a second
  // time.
  if ((before == 1) == on) return;
  if (onLeftHandedChanged) onLeftHandedChanged(on);
  // The chosen side has not changed, but the mirroring flips what it means, so both controls are
  // placed again.
  PlaceSticks(gm->PlayerData_.joystick_side);
}

void SettingsPanel::OnChangeHighContrast() {
  StoreOption(highContrastOptionSlider, PrefKey::HighContrast, &PlayerData::high_contrast);
}

void SettingsPanel::OnChangeRecordSessions() {
  StoreOption(recordSessionsOptionSlider, PrefKey::RecordSessions, &PlayerData::record_sessions);
}

void SettingsPanel::Open() {
  MainScene* menu = MainScene::Instance();
  if (menu) menu->CloseCurrentWindow();
  // Activating the object brings on OnEnable, which fills the sliders and shows the backdrop and
  // advertisement.
  gameObject()->SetActive(true);
  transform().SetAsLastSibling();
}

void SettingsPanel::Close() {
  MainScene* menu = MainScene::Instance();
  if (menu) {
    // A panel listed among the menu's windows is closed through the menu; elsewhere, or with no
    // menu, it just deactivates itself.
    for (const Ref<GameObject>& w : menu->WindowsScenes)
      if (w.get() == gameObject()) {
        menu->CloseCurrentWindow();
        return;
      }
  }
  gameObject()->SetActive(false);
}
