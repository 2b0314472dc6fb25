/*
 * Builds the settings window in code and hands its widgets to a SettingsPanel, which does the work
 * behind them. BuildSettingsWindow makes the window hidden, attaches the panel, then adds the box,
 * the scrolling option rows, the save buttons and the advertisement frame, storing sliders and
 * callbacks in the panel as it goes. The panel must have these before its first opening, because
 * it binds its sliders when it wakes. BuildRow makes one option, and ShowValue later puts the
 * slider's position into words through onValuesShown. OpenSettingsWindow reuses a panel found in
 * the scene or builds one, then opens it.
 */
#include "scenes/settings_window.h"

#include <algorithm>
#include <vector>

#include "art/ui_art.h"
#include "boats/joystick.h"
#include "boats/steering_wheel.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/ads_controller.h"
#include "scenes/handed_layout.h"
#include "scenes/menu_widgets.h"
#include "shell/localization_ui_text.h"
#include "shell/settings_panel.h"
#include "shell/text_keys.h"

using namespace MenuWidgets;

namespace {

// Rows are placed by index in steps of this height, and the scrolled content is as tall as the row
// count times it, so both change together.
constexpr float kRowHeight = 96;
// The row of the saved game's export and import buttons.
constexpr float kSaveButtonHeight = 62;
// 62 for the buttons plus a gap of 22 makes 84. The box height and the bottom edge of the options
// both count with this sum, so the save row has its room in either orientation.
constexpr float kSaveRowHeight = kSaveButtonHeight + 22;
// The slider starts 28 to the right of the label column and stops 28 before the value column, so
// in a row it runs from 278 to 168 short of the right edge.
constexpr float kLabelWidth = 250;
constexpr float kValueWidth = 140;
// The frame around the 300 x 250 advertisement.
const Vec2 kMrecFrame{320, 270};

// One option: the label, a whole-number slider from 0 to maxValue and the text of the
// value it stands at (one key per value).
struct OptionRow {
  // BuildRow fills both pointers, and ShowValue skips a row that lacks either. Copying a row
  // copies the pointers, not the widgets, so a copy still shows the same slider and text.
  Slider* slider = nullptr;
  LocalizationUIText* value = nullptr;
  std::vector<std::string> valueKeys;
};

// Turns the slider's position into the localization key at that index and has the text apply it. A
// row without slider, text or keys is left alone.
void ShowValue(const OptionRow& row) {
  if (!row.slider || !row.value || row.valueKeys.empty()) return;
  int v = static_cast<int>(row.slider->value());
  // The index is held within the list, so a value outside the row's range shows the nearest
  // choice: with two keys, 3 becomes 1 and -1 becomes 0.
  if (v < 0) v = 0;
  if (v >= static_cast<int>(row.valueKeys.size())) v = static_cast<int>(row.valueKeys.size()) - 1;
  const std::string& key = row.valueKeys[static_cast<size_t>(v)];
  // An unchanged key ends the call here, which spares the text a new lookup when the values are
  // shown again.
  if (row.value->key == key) return;
  row.value->key = key;
  row.value->Apply();
}

// Builds one row and returns its slider, value text and keys. The row hangs from the top of
// options: index 2 covers the strip from 192 to 288 below the top edge. The value text starts
// blank and gets its words when ShowValue runs.
OptionRow BuildRow(Engine& e, Transform* options, int index, const std::string& name, const std::string& labelKey,
                   std::vector<std::string> valueKeys) {
  OptionRow row;
  row.valueKeys = std::move(valueKeys);
  GameObject* go = Node(e, name, options,
                        RectPose::Stretch({0, 1}, {1, 1}, {0, -(index + 1) * kRowHeight}, {0, index * kRowHeight}));
  Transform* t = &go->transform;
  // A faint band behind every other row keeps the rows apart.
  if (index % 2 == 0) {
    UiArt::PanelStyle bandStyle = ButtonStyle({1, 1, 1, 0.06f}, {1, 1, 1, 0.035f}, 14);
    bandStyle.borderWidth = 0;
    bandStyle.shadow = 0;
    Image* band = Panel(e, "Band", t, RectPose::Stretch({0, 0}, {1, 1}, {0, 6}, {0, 6}), bandStyle);
    band->raycastTarget = false;
  }
  // A long name takes two lines before it gets smaller.
  Text* label = Label(e, "Label", t, RectPose::Stretch({0, 0}, {0, 1}, {18, 8}, {-kLabelWidth, 8}), labelKey, 28,
                      TextAnchor::MiddleLeft, true, true);
  label->horizontalOverflow = HorizontalWrapMode::Wrap;
  Text* value = Label(e, "Value", t, RectPose::Stretch({1, 0}, {1, 1}, {-kValueWidth, 0}, {14, 0}), "", 26,
                      TextAnchor::MiddleCenter, false, true, Palette::gold);
  // The value has its own localization component so that ShowValue can change the key without
  // rebuilding the text.
  row.value = value->gameObject()->AddComponent<LocalizationUIText>();

  // The slider: track, fill cropped from the left, and a round handle riding on it.
  GameObject* sl = Node(e, "Slider", t, RectPose::Stretch({0, 0}, {1, 1}, {kLabelWidth + 28, 16}, {kValueWidth + 28, 16}));
  auto* slider = sl->AddComponent<Slider>();
  // The finger is taken over the whole row height and a knob's width beyond both ends, so a
  // knob at an end is caught anywhere on it.
  GameObject* touch = Node(e, "TouchArea", &sl->transform, RectPose::Stretch({0, 0}, {1, 1}, {-26, -16}, {-26, -16}));
  // The image is fully clear but still takes touches. The handle is 46 wide and stands 23 past the
  // track at either end, which the 26 units of overhang cover.
  touch->AddComponent<Image>()->color = Color::clear();
  slider->minValue = 0;
  // Positions count from 0, so four keys give a slider from 0 to 3. The list must hold at least
  // one key, since size() is unsigned and cannot go below zero.
  slider->maxValue = static_cast<float>(row.valueKeys.size() - 1);
  slider->wholeNumbers = true;
  Transform* st = &sl->transform;
  UiArt::PanelStyle track = ButtonStyle({0.03f, 0.07f, 0.12f, 0.9f}, {0.08f, 0.13f, 0.2f, 0.9f}, 9);
  track.shadow = 0;
  track.border = Palette::panelBorder;
  // Insets of -9 above and below the middle line make the bar 18 high, and the corner radius of 9
  // rounds its ends into half circles. The fill uses the same numbers to lie exactly on the track.
  Image* trackImg = Panel(e, "Track", st, RectPose::Stretch({0, 0.5f}, {1, 0.5f}, {0, -9}, {0, -9}), track);
  trackImg->raycastTarget = false;
  UiArt::PanelStyle fillStyle = ButtonStyle({1.0f, 0.86f, 0.42f, 1}, {0.93f, 0.6f, 0.16f, 1}, 9);
  fillStyle.shadow = 0;
  Image* fill = Panel(e, "Fill", st, RectPose::Stretch({0, 0.5f}, {1, 0.5f}, {0, -9}, {0, -9}), fillStyle);
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->raycastTarget = false;
  slider->fillRect = fill->rectTransform();
  // A notch at every step.
  const int steps = static_cast<int>(row.valueKeys.size());
  // Notches divide the track evenly, matching the slider's whole-number stops: four keys put them
  // at 0, 1/3, 2/3 and 1. A single key would divide by zero, so its notch goes to 0.
  for (int i = 0; i < steps; ++i) {
    float at = steps > 1 ? static_cast<float>(i) / static_cast<float>(steps - 1) : 0;
    Image* dot = Picture(e, "Step" + std::to_string(i), st, RectPose::At({at, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10}),
                         "circle", false);
    dot->color = Color{1, 1, 1, 0.45f};
  }
  GameObject* area = Node(e, "HandleArea", st, RectPose::Stretch({0, 0}, {1, 1}));
  Image* handle = Picture(e, "Handle", &area->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 46}),
                          "circle", false);
  handle->color = Palette::gold;
  // Inset by 5 on all sides, the pale knob is 36 across and leaves a gold ring of the 46-wide
  // handle around it.
  Image* knob = Picture(e, "Knob", &handle->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {5, 5}, {5, 5}),
                        "circle", false);
  knob->color = Color{0.98f, 0.98f, 1.0f, 1};
  slider->handleRect = handle->rectTransform();
  row.slider = slider;
  return row;
}

// The gear is painted and registered just once, as a later call finds it by name. This has to run
// before the window's pictures ask for their sprites.
void RegisterSettingsSprites() {
  if (!FindSprite("gear")) {
    SpritePtr s = SpriteFromTexture("gear", UiArt::GearIcon());
    s->pivot = {0.5f, 0.5f};
    RegisterSprite(s);
  }
  UiArt::RegisterMenuSprites(kLocalizedLocationCount);
}

}  // namespace

// Returns the panel of a window that is still hidden; the caller opens it. The engine is kept by
// reference in one of the panel's callbacks, so it has to outlive the panel.
SettingsPanel* BuildSettingsWindow(Engine& e, Transform* parent, bool withJoystickSide) {
  RegisterSettingsSprites();
  GameObject* window = Node(e, kSettingsWindowName, parent, RectPose::Stretch({0, 0}, {1, 1}));
  // Hidden before the panel is attached: it wakes (binding its sliders) on the first opening,
  // when the sliders below exist, whether built with the scene or later from a pause menu.
  window->SetActive(false);
  auto* panel = window->AddComponent<SettingsPanel>();
  Transform* w = &window->transform;

  // The backdrop dims the screen and closes the window when tapped beside the box.
  GameObject* backdrop = Node(e, "Backdrop", w, RectPose::Stretch({0, 0}, {1, 1}));
  backdrop->AddComponent<Image>()->color = Color{0.01f, 0.03f, 0.06f, 0.55f};
  // The callbacks copy this Ref and test it before use, so a tap that arrives when the panel is
  // gone does nothing.
  Ref<SettingsPanel> self(panel);
  backdrop->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Close();
  });
  panel->bg = backdrop;

  // Must equal the number of BuildRow calls below, as it sets the height of the scrolled content:
  // nine rows make 864, eight make 768. A row added without raising it would hang below the
  // content.
  const int rows = withJoystickSide ? 9 : 8;
  // The options scroll when the screen is too short for all of them.
  const Vec2 screen = ScreenSize();
  // Height of the upright screen in canvas units when its short side counts 720: a 1080 x 2400
  // screen gives 1600. Dividing the longer side by the shorter gives the same answer however the
  // device is held. With no screen size yet, 1280 stands for a 16:9 screen.
  const float tall = screen.x > 0 && screen.y > 0 ? 720.0f * std::max(screen.x, screen.y) / std::min(screen.x, screen.y) : 1280.0f;
  // Room for options in a landscape box at most 690 high: 690 - 150 - 84 = 456. Either row count
  // is taller than that, so the options scroll in landscape.
  const float landRoom = 690 - 150 - kSaveRowHeight;
  // What the fixed parts of the portrait box leave over, with 60 kept free on the screen. A height
  // of 1600 leaves 1600 - 60 - 524 = 1016, enough for nine rows; 1280 leaves 696, so they scroll.
  // Two rows of room are kept however short the screen is.
  const float portRoom = std::max(2 * kRowHeight, tall - 60 - (130 + kSaveRowHeight + kMrecFrame.y + 40));
  const float optionsHeight = rows * kRowHeight;
  RectPose land = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                               {1160, 150 + std::min(optionsHeight, landRoom) + kSaveRowHeight});
  RectPose port = RectPose::Stretch({0, 0.5f}, {1, 0.5f}, {18, 0}, {18, 0});
  // The stretched pose fixes only the width, 18 in from either side, so the height is set by hand
  // from the stacked parts.
  port.size.y = 130 + std::min(optionsHeight, portRoom) + kSaveRowHeight + kMrecFrame.y + 40;
  UiArt::PanelStyle style = MenuWindowPanel();
  style.shadow = 8;
  Image* box = OrientedPanel(e, "Box", w, land, port, style);
  Transform* b = &box->gameObject()->transform;

  Picture(e, "Icon", b, RectPose::At({0, 1}, {0.5f, 0.5f}, {46, -44}, {48, 48}), "gear");
  Label(e, "Title", b, RectPose::Stretch({0, 1}, {1, 1}, {90, -80}, {90, 12}), "SETTINGS", 38, TextAnchor::MiddleCenter,
        true, true);
  Button* close = MakeButton(e, "CloseButton", b, RectPose::At({1, 1}, {1, 1}, {-16, -16}, {58, 58}),
                             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 14), "X", false, 30,
                             [self] {
                               if (self) self->Close();
                             });
  GetRect(close->gameObject())->pivot = {1, 1};

  // Options on the left (landscape) or on top (portrait); the advertisement beside or below.
  RectPose optLand = RectPose::Stretch({0, 0}, {1, 1}, {30, 40 + kSaveRowHeight}, {kMrecFrame.x + 70, 100});
  // Portrait stacks upwards from the bottom of the box: the advertisement from 34 to 304, the save
  // buttons from 326 to 388, the options from 404. Changing one of these heights means moving
  // those above it.
  RectPose optPort = RectPose::Stretch({0, 0}, {1, 1}, {22, kMrecFrame.y + 50 + kSaveRowHeight}, {22, 100});
  GameObject* options = Node(e, "Options", b, PoseFor(optLand, optPort));
  // The node was created with the pose for the present orientation; Orient is given both so that
  // it can follow a turn of the screen.
  Orient(options, optLand, optPort);
  options->AddComponent<RectMask2D>();
  auto* scroll = options->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* rowsNode = Node(e, "Rows", &options->transform, RectPose::Stretch({0, 1}, {1, 1}));
  RectTransform* rowsRect = GetRect(rowsNode);
  // With the pivot on the top edge, position 0 shows the first row, and extra height hangs out
  // below, where it can be scrolled into view.
  rowsRect->pivot = {0.5f, 1};
  rowsRect->sizeDelta = {0, optionsHeight};
  rowsRect->SetAnchoredPosition({0, 0});
  scroll->content = rowsRect;
  scroll->viewport = GetRect(options);
  // A bar at the right edge says there are more options below when they do not all fit.
  UiArt::PanelStyle trackStyle;
  trackStyle.top = trackStyle.bottom = Color(1, 1, 1, 0.12f);
  trackStyle.radius = 3;
  // The bar is a child of the viewport and not of the rows, so it stays in place while they
  // scroll.
  Image* track = Panel(e, "ScrollTrack", &options->transform, RectPose::Stretch({1, 0}, {1, 1}, {-7, 4}, {1, 4}), trackStyle);
  track->raycastTarget = false;
  UiArt::PanelStyle thumbStyle;
  thumbStyle.top = thumbStyle.bottom = Color(1.0f, 0.84f, 0.36f, 0.85f);
  thumbStyle.radius = 3;
  Image* thumb = Panel(e, "ScrollThumb", &track->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}), thumbStyle);
  thumb->raycastTarget = false;
  thumb->gameObject()->AddComponent<ScrollIndicator>()->scroll = scroll;
  Transform* o = &rowsNode->transform;
  std::vector<OptionRow> shown;
  shown.push_back(BuildRow(e, o, 0, "GraphicsRow", "GRAPHICS",
                           {"GRAPHICS_LOW", "GRAPHICS_MEDIUM", "GRAPHICS_HIGH", "GRAPHICS_ULTRA"}));
  panel->graphicsOptionSlider = shown.back().slider;
  shown.push_back(BuildRow(e, o, 1, "SoundRow", "SOUND", {"OFF", "ON"}));
  panel->soundsOptionSlider = shown.back().slider;
  shown.push_back(BuildRow(e, o, 2, "WeightRow", "WEIGHT_UNIT", {"UNIT_KG", "UNIT_LB"}));
  panel->weightOptionSlider = shown.back().slider;
  shown.push_back(BuildRow(e, o, 3, "VibrationRow", "VIBRATION", {"OFF", "ON"}));
  panel->vibrationOptionSlider = shown.back().slider;
  if (withJoystickSide) {
    shown.push_back(BuildRow(e, o, 4, "JoystickRow", "JOYSTICK_SIDE", {"LEFT", "RIGHT"}));
    panel->joystickOptionSlider = shown.back().slider;
  }
  // The rows after the joystick row take their index from here, so they move up by one when it is
  // left out and no empty strip remains.
  int next = withJoystickSide ? 5 : 4;
  shown.push_back(BuildRow(e, o, next++, "TextSizeRow", "TEXT_SIZE", {"TEXT_NORMAL", "TEXT_LARGE", "TEXT_LARGEST"}));
  panel->textSizeOptionSlider = shown.back().slider;
  shown.push_back(BuildRow(e, o, next++, "LeftHandedRow", "LEFT_HANDED", {"OFF", "ON"}));
  panel->leftHandedOptionSlider = shown.back().slider;
  shown.push_back(BuildRow(e, o, next++, "HighContrastRow", "HIGH_CONTRAST", {"OFF", "ON"}));
  panel->highContrastOptionSlider = shown.back().slider;
  shown.push_back(BuildRow(e, o, next++, "RecordSessionsRow", "RECORD_SESSIONS", {"OFF", "ON"}));
  panel->recordSessionsOptionSlider = shown.back().slider;
  // The list is captured by copy because the local one ends with this function, while the panel
  // calls this later. The copied pointers still lead to the widgets built above.
  panel->onValuesShown = [shown] {
    for (const OptionRow& row : shown) ShowValue(row);
  };

  // The saved game out to a file and back, under the options.
  RectPose saveLand = RectPose::Stretch({0, 0}, {1, 0}, {30, 34}, {kMrecFrame.x + 70, -(34 + kSaveButtonHeight)});
  RectPose savePort = RectPose::Stretch({0, 0}, {1, 0}, {22, kMrecFrame.y + 56},
                                        {22, -(kMrecFrame.y + 56 + kSaveButtonHeight)});
  GameObject* saveRow = Node(e, "SaveRow", b, PoseFor(saveLand, savePort));
  Orient(saveRow, saveLand, savePort);
  const UiArt::PanelStyle saveStyle = ButtonStyle({0.26f, 0.52f, 0.78f, 1}, {0.14f, 0.32f, 0.55f, 1}, 14);
  // The two buttons share the row in halves, each stopping 8 short of the middle, which leaves a
  // gap of 16.
  MakeButton(e, "ExportSaveButton", &saveRow->transform, RectPose::Stretch({0, 0}, {0.5f, 1}, {0, 0}, {8, 0}), saveStyle,
             "EXPORT_SAVE", true, 26, [self] {
               if (self) self->ExportSave();
             });
  MakeButton(e, "ImportSaveButton", &saveRow->transform, RectPose::Stretch({0.5f, 0}, {1, 1}, {8, 0}, {0, 0}), saveStyle,
             "IMPORT_SAVE", true, 26, [self] {
               if (self) self->ImportSave();
             });

  // Beside the options, level with their middle.
  RectPose mrecLand = RectPose::At({1, 0.5f}, {1, 0.5f}, {-30, -30}, kMrecFrame);
  mrecLand.pivot = {1, 0.5f};
  RectPose mrecPort = RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 34}, kMrecFrame);
  mrecPort.pivot = {0.5f, 0};
  UiArt::PanelStyle frameStyle = ButtonStyle({0.02f, 0.05f, 0.09f, 0.85f}, {0.02f, 0.05f, 0.09f, 0.85f}, 16);
  frameStyle.shadow = 0;
  frameStyle.border = Palette::panelBorder;
  Image* frame = Panel(e, "PanelMrec", b, PoseFor(mrecLand, mrecPort), frameStyle);
  frame->raycastTarget = false;
  Orient(frame->gameObject(), mrecLand, mrecPort);
  panel->PanelMrec = frame->rectTransform();
  // The advertisement in the frame comes from the advertising controller.
  panel->mrecCreate = [](float x, float y) {
    if (AdsController* ads = AdsController::Instance()) ads->InitializeMRecAds(x, y);
  };
  panel->mrecShow = [] {
    if (AdsController* ads = AdsController::Instance()) ads->ShowMRec();
  };
  panel->mrecHide = [] {
    if (AdsController* ads = AdsController::Instance()) ads->HideMRec();
  };

  // The controls of a fishing scene, moved when the player changes hands.
  panel->onLeftHandedChanged = [&e](bool on) { HandedLayout::ApplyAll(e, on); };
  // Both stay null in a scene without these controls. OpenSettingsWindow looks again for whichever
  // is missing.
  panel->joystick = e.FindObjectOfType<Joystick>(true);
  panel->wheel = e.FindObjectOfType<SteeringWheel>(true);
  return panel;
}

// Finds the scene's panel or builds one, then opens it. The search takes in inactive objects,
// because a window that has been built but not opened is inactive; otherwise a second one would be
// built beside it.
SettingsPanel* OpenSettingsWindow(Engine& e) {
  SettingsPanel* panel = e.FindObjectOfType<SettingsPanel>(true);
  if (!panel) {
    GameObject* canvas = CreateCanvas(e, "SettingsCanvas", 30);
    OrientCanvas(canvas);
    panel = BuildSettingsWindow(e, &canvas->transform, e.FindObjectOfType<Joystick>(true) != nullptr);
  }
  // A panel built before the scene's controls existed has empty pointers here, so they are filled
  // in before it opens.
  if (!panel->joystick) panel->joystick = e.FindObjectOfType<Joystick>(true);
  if (!panel->wheel) panel->wheel = e.FindObjectOfType<SteeringWheel>(true);
  panel->Open();
  return panel;
}
