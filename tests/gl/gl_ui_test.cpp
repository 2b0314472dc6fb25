// The widget tree over the 3D view: images, fills, group alpha and text in the game's scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "gl_fixture.h"
#include "platform/gl/png_writer.h"
#include "platform/ui.h"

namespace {

class GlUiTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    Camera::SetScreenSize(320, 180);
    Camera* cam = AddCamera("Cam", {0, 0, 0});
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = Color::black();
    canvas_ = CreateCanvas(*engine_, "Canvas");
    canvas_->GetComponent<Canvas>()->scaleMode = CanvasScaleMode::ConstantPixelSize;
  }
  // A widget of the given size whose lower-left corner is at (x, y) screen pixels.
  GameObject* Widget(const std::string& name, float x, float y, float w, float h, Transform* parent = nullptr) {
    GameObject* go = CreateUiObject(*engine_, name, parent ? parent : &canvas_->transform);
    RectTransform* r = GetRect(go);
    r->anchorMin = r->anchorMax = {0, 0};
    r->pivot = {0, 0};
    r->sizeDelta = {w, h};
    r->SetAnchoredPosition({x, y});
    return go;
  }
  Image* AddImage(GameObject* go, const Color& c) {
    Image* img = go->AddComponent<Image>();
    img->color = c;
    return img;
  }
  RenderImage RenderUi() {
    engine_->System<UiSystem>().UpdateLayout();
    return Render(320, 180);
  }
  // Screen pixel (origin bottom-left) of an image read top-down.
  static Color Px(const RenderImage& img, int x, int y) { return img.At(x, img.height - 1 - y); }
  GameObject* canvas_ = nullptr;
};

TEST_F(GlUiTest, ImagesDrawOverTheSceneInTreeOrderWithGroupAlpha) {
  AddMesh("Cube", MakeCube(2), MakeMaterial(ShaderKind::Unlit, Color::blue()), {0, 0, 5});
  AddImage(Widget("Red", 20, 20, 60, 40), Color::red());
  GameObject* panel = Widget("Panel", 150, 70, 60, 40);
  AddImage(panel, Color::green());
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;  // over the blue cube
  AddImage(Widget("OnTop", 60, 30, 40, 10), Color::white());  // later sibling covers the red one

  RenderImage img = RenderUi();
  EXPECT_GT(Px(img, 30, 25).r, 0.95f);
  EXPECT_GT(Brightness(Px(img, 70, 35)), 0.95f) << "a later widget draws over an earlier one";
  Color mixed = Px(img, 160, 90);
  EXPECT_NEAR(mixed.g, 0.5f, 0.03f) << "half-transparent group over the scene";
  EXPECT_NEAR(mixed.b, 0.5f, 0.03f);
  EXPECT_LT(Brightness(Px(img, 300, 170)), 0.01f) << "no widget, no camera object: background";
  EXPECT_GT(renderer_->stats().uiDrawCalls, 0);
}

TEST_F(GlUiTest, FilledImagesShowTheirFillAmount) {
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    // Points of a 100x100 image (relative to its corner) that must be filled / empty at fill 0.3.
    Vec2 filled, empty;
  } cases[] = {
      {FillMethod::Horizontal, 0, true, {10, 50}, {50, 50}},
      {FillMethod::Horizontal, 1, true, {90, 50}, {50, 50}},
      {FillMethod::Vertical, 0, true, {50, 10}, {50, 50}},
      {FillMethod::Radial360, 0, true, {30, 10}, {70, 10}},   // from the bottom towards the left
      {FillMethod::Radial360, 0, false, {70, 10}, {30, 10}},  // towards the right
      {FillMethod::Radial90, 0, true, {10, 90}, {90, 10}},    // from the left edge's top towards the right
      {FillMethod::Radial180, 0, true, {10, 20}, {90, 20}},   // from the left over the top
  };
  GameObject* go = Widget("Fill", 100, 40, 100, 100);
  Image* img = AddImage(go, Color::white());
  img->type = ImageType::Filled;
  img->fillAmount = 0.3f;
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillClockwise = c.clockwise;
    RenderImage out = RenderUi();
    std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " origin " + std::to_string(c.origin) +
                       (c.clockwise ? " cw" : " ccw");
    EXPECT_GT(Brightness(Px(out, 100 + static_cast<int>(c.filled.x), 40 + static_cast<int>(c.filled.y))), 0.9f) << what;
    EXPECT_LT(Brightness(Px(out, 100 + static_cast<int>(c.empty.x), 40 + static_cast<int>(c.empty.y))), 0.05f) << what;
  }
  img->fillAmount = 0;
  RenderImage none = RenderUi();
  EXPECT_LT(Brightness(Px(none, 150, 90)), 0.05f);
}

TEST_F(GlUiTest, SpriteTexturesAreSampledUpright) {
  auto tex = std::make_shared<Texture>();
  tex->width = 1;
  tex->height = 2;
  tex->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // top row red, bottom row blue
  tex->filterLinear = false;
  tex->mipmaps = false;
  Image* img = AddImage(Widget("Pic", 100, 40, 40, 80), Color::white());
  img->sprite = SpriteFromTexture("pic", tex);
  RenderImage out = RenderUi();
  EXPECT_GT(Px(out, 120, 100).r, 0.9f);
  EXPECT_GT(Px(out, 120, 60).b, 0.9f);
}

// A soft disc: alpha falls off towards the edge, clear corners, as the game's round buttons.
TexturePtr Disc(int size, uint8_t r, uint8_t g, uint8_t b) {
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = size;
  tex->rgba.resize(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      float a = Mathf::Clamp01((0.5f - std::sqrt(dx * dx + dy * dy)) * 8.0f);
      uint8_t* p = &tex->rgba[(static_cast<size_t>(y) * size + x) * 4];
      p[0] = r, p[1] = g, p[2] = b, p[3] = static_cast<uint8_t>(a * 200);
    }
  return tex;
}

int MaxDifference(const RenderImage& a, const RenderImage& b) {
  int most = 0;
  for (size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) most = std::max(most, std::abs(a.rgba[i] - b.rgba[i]));
  return most;
}

// Widgets lying on one another are drawn from a flattened picture once they stay unchanged for
// two frames: it must look as the layers do, and any change must show on the very next frame.
TEST_F(GlUiTest, StackedWidgetsLookTheSameFlattenedAndShowEveryChange) {
  engine_->FindObjectOfType<Camera>()->backgroundColor = Color(0.3f, 0.5f, 0.2f, 1);
  GameObject* button = Widget("Button", 100, 40, 100, 100);
  Image* disc = AddImage(button, Color(1, 1, 1, 0.9f));
  disc->sprite = SpriteFromTexture("disc", Disc(96, 40, 40, 90));
  Image* face = AddImage(Widget("Face", 15, 15, 70, 70, &button->transform), Color(1, 0.4f, 0.4f, 0.6f));
  face->sprite = SpriteFromTexture("face", Disc(64, 255, 255, 255));
  Text* label = Widget("Label", 20, 30, 60, 40, &button->transform)->AddComponent<Text>();
  label->text = "Ab";
  label->fontSize = 24;
  label->color = Color::white();
  AddImage(Widget("Apart", 230, 60, 40, 40), Color(0, 0, 1, 0.5f));  // alone: drawn as it is

  RenderUi();  // the first frame rasterises the label's glyphs into the font atlas
  RenderImage direct = RenderUi();
  const int directDraws = renderer_->stats().uiDrawCalls;
  RenderUi();  // unchanged twice: flattened now
  RenderImage flat = RenderUi();
  EXPECT_LE(MaxDifference(direct, flat), 3) << "the flattened stack looks as its layers";
  EXPECT_LT(renderer_->stats().uiDrawCalls, directDraws) << "the stack is drawn as one picture";

  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"a layer's colour", [&] { face->color = Color(0.2f, 1, 0.2f, 0.8f); }},
      {"the text", [&] { label->text = "Cd"; }},
      {"a layer's sprite", [&] { face->sprite = SpriteFromTexture("face2", Disc(64, 255, 255, 0)); }},
      {"the texture's pixels", [&] {
         for (int x = 0; x < 64; ++x) face->sprite->texture->rgba[(52 * 64 + x) * 4 + 1] = 0;
         face->sprite->texture->MarkChanged();
       }},
      {"the place", [&] { GetRect(button)->SetAnchoredPosition({60, 50}); }},
      {"a layer switched off", [&] { face->gameObject()->SetActive(false); }},
  };
  for (const Change& c : changes) {
    RenderUi();
    RenderImage before = RenderUi();  // flattened
    c.apply();
    RenderImage next = RenderUi();
    RenderUi();
    RenderImage flatAgain = RenderUi();
    EXPECT_GT(MaxDifference(before, next), 20) << c.what << " shows on the next frame";
    EXPECT_LE(MaxDifference(next, flatAgain), 3) << c.what << " looks the same once flattened again";
  }
}

// Ink in a screen rectangle: how many pixels differ from the background.
int Ink(const RenderImage& img, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Brightness(img.At(x, img.height - 1 - y)) > 0.3f) ++n;
  return n;
}

// Width in pixels of the inked columns' span.
int InkWidth(const RenderImage& img) {
  int lo = img.width, hi = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (Brightness(img.At(x, y)) > 0.3f) lo = std::min(lo, x), hi = std::max(hi, x);
  return hi >= lo ? hi - lo + 1 : 0;
}

TEST_F(GlUiTest, TextInPolishRussianAndVietnameseIsDrawnWithItsOwnGlyphs) {
  ASSERT_TRUE(renderer_->font()) << "DejaVu Sans is needed for text (fonts-dejavu-core)";
  const char* lines[] = {"Zażółć gęślą jaźń", "Съешь же ещё", "Tiếng Việt dễ thương"};
  std::vector<Text*> texts;
  for (int i = 0; i < 3; ++i) {
    Text* t = Widget("Line" + std::to_string(i), 10, 130 - i * 50.0f, 300, 40)->AddComponent<Text>();
    t->text = lines[i];
    t->fontSize = 24;
    t->color = Color::white();
    texts.push_back(t);
  }
  RenderImage img = RenderUi();
  for (int i = 0; i < 3; ++i) {
    int y0 = 130 - i * 50;
    EXPECT_GT(Ink(img, 10, y0, 310, y0 + 40), 150) << lines[i];
  }
  EXPECT_GT(renderer_->stats().glyphs, 40);

  // Letters with diacritics are their own glyphs: changing only the marks changes the ink.
  texts[0]->text = "Zazolc gesla jazn";
  RenderImage plain = RenderUi();
  double diff = 0;
  for (size_t i = 0; i < img.rgba.size(); ++i) diff += std::abs(img.rgba[i] - plain.rgba[i]);
  EXPECT_GT(diff, 255.0 * 40) << "accents draw";
  for (uint32_t cp : {0x17Cu, 0x142u, 0x436u, 0x44Au, 0x1EBFu, 0x1EC7u, 0x1EC5u})
    EXPECT_TRUE(renderer_->font()->HasGlyph(cp)) << std::hex << cp;

  // The layout measured with the drawing font: its width is the sum of the glyph advances.
  float advances = 0;
  for (uint32_t cp : DecodeUtf8(lines[1])) advances += renderer_->font()->Advance(cp, 24, false);
  EXPECT_NEAR(texts[1]->preferredWidth(), advances, 0.5f);

  // A base letter with a combining mark inks about like the precomposed letter.
  texts[0]->text = "\u1EBF";  // e with circumflex and acute
  texts[1]->text = "";
  texts[2]->text = "";
  RenderImage one = RenderUi();
  texts[0]->text = "\u00EA\u0301";
  RenderImage two = RenderUi();
  EXPECT_NEAR(Ink(two, 0, 0, 320, 180), Ink(one, 0, 0, 320, 180), Ink(one, 0, 0, 320, 180) * 0.35);
  EXPECT_LE(InkWidth(two), InkWidth(one) + 3) << "the mark sits on its letter, not beside it";

  // Group alpha fades text too.
  canvas_->AddComponent<CanvasGroup>()->alpha = 0.0f;
  RenderImage faded = RenderUi();
  EXPECT_EQ(Ink(faded, 0, 0, 320, 180), 0);

  if (const char* dir = std::getenv("FISHING_GL_TEST_PNG")) {
    WritePng(std::string(dir) + "/ui_text.png", img.width, img.height, img.rgba, nullptr);
  }
}

TEST_F(GlUiTest, RichTextColoursAndBoldRuns) {
  Text* t = Widget("Rich", 10, 60, 300, 60)->AddComponent<Text>();
  t->text = "<color=#ff0000>Red</color> <b>Bold</b>";
  t->fontSize = 32;
  t->color = Color::white();
  RenderImage img = RenderUi();
  // The red word is on the left; somewhere in it a pixel is clearly red.
  bool red = false;
  for (int y = 60; y < 120 && !red; ++y)
    for (int x = 10; x < 70 && !red; ++x) {
      Color c = Px(img, x, y);
      red = c.r > 0.8f && c.g < 0.2f;
    }
  EXPECT_TRUE(red);
  // Bold is heavier than regular for the same word.
  t->text = "Bold";
  int regular = Ink(RenderUi(), 0, 0, 320, 180);
  t->text = "<b>Bold</b>";
  int bold = Ink(RenderUi(), 0, 0, 320, 180);
  EXPECT_GT(bold, regular + regular / 10);
}

}  // namespace
