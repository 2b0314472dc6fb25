// The notice, panel fades and localized widget texts, on the engine's widgets.
#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "shell/fading.h"
#include "shell/language_manager.h"
#include "shell/localization_ui_text.h"
#include "shell/toast.h"
#include "shell/toast_position.h"

namespace {

// Checks the notice, the panel fade and the key-driven texts on real widgets, with frames stepped
// by hand so that timing can be counted. The fixture builds the notice as Toast, Bg and Text under
// a canvas, links the parts before EndBuild, and runs one frame so the toast can start up.
// Creating a toast turns the process-wide debug log off, so SetUp turns it on first and TearDown
// turns it on again.
struct ToastFixture : ::testing::Test {
  Engine e;
  Toast* toast = nullptr;
  RectTransform* bg = nullptr;
  Text* txt = nullptr;
  void SetUp() override {
    Debug::SetEnabled(true);
    e.System<UiSystem>();
    e.BeginBuild();
    GameObject* canvas = CreateCanvas(e);
    GameObject* holder = CreateUiObject(e, "Toast", &canvas->transform);
    toast = holder->AddComponent<Toast>();
    GameObject* bgObject = CreateUiObject(e, "Bg", &holder->transform);
    bgObject->AddComponent<Image>();
    bg = GetRect(bgObject);
    txt = CreateUiObject(e, "Text", &bgObject->transform)->AddComponent<Text>();
    toast->bgToast = bg;
    toast->txtToast = txt;
    e.EndBuild();
    e.Frame(0.1f);
  }
  void TearDown() override { Debug::SetEnabled(true); }
};

TEST_F(ToastFixture, CreatingItSilencesTheDebugLogAndHidesTheNotice) {
  EXPECT_FALSE(Debug::Enabled());
  EXPECT_EQ(Toast::Instance(), toast);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
}

TEST_F(ToastFixture, ShowsTheTextAtItsHeightSizedToTheText) {
  toast->ShowToast("Line broken", 90, 5.0f);
  EXPECT_TRUE(bg->gameObject()->activeSelf());
  EXPECT_TRUE(toast->checkShow);
  EXPECT_EQ(txt->text, "Line broken");
  EXPECT_EQ(bg->anchoredPosition(), Vec2(0, 90));
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, txt->preferredWidth() + 100);
  EXPECT_FLOAT_EQ(bg->sizeDelta.y, 100);
  // 49 frames of 0.1 s make 4.9 s of the 5; two more are run below because the added steps may
  // land just short of 5.0 after the fiftieth.
  for (int i = 0; i < 49; ++i) e.Frame(0.1f);
  EXPECT_TRUE(toast->checkShow);
  e.Frame(0.1f);
  e.Frame(0.1f);
  EXPECT_FALSE(toast->checkShow);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
  EXPECT_EQ(toast->time, 0.0f);
}

// A long notice on a narrow phone keeps to the screen, its text on more lines; a short
// one keeps the size of its text.
TEST_F(ToastFixture, ALongNoticeOnANarrowScreenWrapsInsideIt) {
  Camera::SetScreenSize(390, 844);
  e.Frame(0.1f);
  // The notice keeps its own object across scenes, so it may sit outside any canvas here.
  Canvas* canvas = bg->gameObject()->GetComponentInParent<Canvas>();
  // sizeDelta is in canvas units, so the 390 pixels are divided by the scale; with no canvas above
  // the notice, one unit is taken as one pixel.
  const float screen = 390 / (canvas ? canvas->scaleFactor() : 1.0f);
  toast->ShowToast("You have no boat yet. Boats are sold in the shop, with a motor or with oars.", 0, 5.0f);
  e.Frame(0.1f);
  EXPECT_LE(bg->sizeDelta.x, screen);
  EXPECT_GT(bg->sizeDelta.y, 100);
  EXPECT_LE(txt->preferredHeight(), bg->sizeDelta.y);
  toast->ShowToast("Saved", 0, 5.0f);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, txt->preferredWidth() + 100);
  EXPECT_FLOAT_EQ(bg->sizeDelta.y, 100);
  // The fixture's TearDown restores only the debug log, so the screen size is put back here for
  // the tests that follow.
  Camera::SetScreenSize(1280, 720);
}

// ShowToast replaces text, height and duration but leaves the running time alone, so a second
// notice can be cut short or vanish on the next frame.
TEST_F(ToastFixture, ANoticeReplacedWhileShownCountsFromTheTimeAlreadySpent) {
  toast->ShowToast("first", ToastPosition::MID(), 5.0f);
  for (int i = 0; i < 40; ++i) e.Frame(0.1f);  // 4 s in
  toast->ShowToast("second", 12.5f, 3.0f);
  EXPECT_EQ(txt->text, "second");
  EXPECT_EQ(bg->anchoredPosition(), Vec2(0, 12.5f));
  EXPECT_TRUE(bg->gameObject()->activeSelf());
  e.Frame(0.1f);  // 4.1 s counted against 3 s: gone at once
  EXPECT_FALSE(toast->checkShow);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
}

TEST(ToastPositionTest, FixedFromTheFirstScreenHeight) {
  Engine e;
  e.device().SetScreen(1280, 722, 96);
  EXPECT_EQ(ToastPosition::TOP(), 180);
  EXPECT_EQ(ToastPosition::MID(), 0);
  EXPECT_EQ(ToastPosition::BOT(), -180);
  // The height is now 1280, yet TOP keeps the value worked out at 722.
  e.device().SetScreen(722, 1280, 96);  // rotated
  EXPECT_EQ(ToastPosition::TOP(), 180);
}

// Up runs the alpha from 0 to 1 and Down from 1 to 0, on the panel's own image and on the text
// below it.
TEST(FadingTest, FadesEveryPictureAndTextInRealTimeWhenShown) {
  for (fade_type type : {fade_type::Up, fade_type::Down}) {
    Engine e;
    e.System<UiSystem>();
    e.BeginBuild();
    GameObject* canvas = CreateCanvas(e);
    GameObject* panel = CreateUiObject(e, "Panel", &canvas->transform);
    Image* image = panel->AddComponent<Image>();
    Text* text = CreateUiObject(e, "Label", &panel->transform)->AddComponent<Text>();
    auto* fading = panel->AddComponent<Fading>();
    fading->fade_Type = type;
    fading->time_fade = 1;
    panel->SetActive(false);
    e.EndBuild();
    e.Frame(0.1f);
    e.time().timeScale = 0;  // a paused game still fades
    panel->SetActive(true);
    const float from = type == fade_type::Up ? 0.0f : 1.0f;
    // Read before a frame has run: the starting alpha has to be set on activation, or the panel
    // would flash at its old one.
    EXPECT_EQ(image->GetAlpha(), from);
    EXPECT_EQ(text->GetAlpha(), from);
    // 12 frames make 1.2 s, past the 1 s fade, so the end value must be held and not overshot.
    for (int i = 0; i < 12; ++i) e.Frame(0.1f);
    EXPECT_NEAR(image->GetAlpha(), 1.0f - from, 1e-4f);
    EXPECT_NEAR(text->GetAlpha(), 1.0f - from, 1e-4f);
  }
}

TEST(LocalizationUITextTest, WritesItsKeysTextIntoTheWidget) {
  Engine e;
  e.BeginBuild();
  GameObject* canvas = CreateCanvas(e);
  Text* label = CreateUiObject(e, "Label", &canvas->transform)->AddComponent<Text>();
  label->text = "authored";
  auto* loc = label->gameObject()->AddComponent<LocalizationUIText>();
  loc->key = "MENU_SHOP";
  e.EndBuild();
  e.Frame(0.02f);
  EXPECT_EQ(label->text, "authored");  // no manager yet: the authored text stays
  e.prefs().SetInt("LANGUAGE_ID", 4);
  LanguageManager* lm = LanguageManager::Create(e);
  ASSERT_NE(lm, nullptr);
  EXPECT_EQ(lm->loadError, "");
  // Writes the text into the widget at once; no frame runs before the check.
  lm->RefreshLanguage();
  EXPECT_EQ(label->text, "Shop & Ausrüstung");
}

}  // namespace
