/*
 * Builds menu widgets in layers: Node makes a posed object, Panel, Picture and Label add one
 * graphic to it, and MakeButton joins a Panel and a Label. Style functions only fill in a
 * PanelStyle, which Panel paints into a texture of the widget's own size. CoverImage is the one
 * part that works after building, recutting its sprite whenever the picture or the rectangle
 * changes.
 */
#include "scenes/menu_widgets.h"

#include <algorithm>
#include <cmath>

#include "shell/localization_ui_text.h"

namespace MenuWidgets {

UiArt::PanelStyle DarkPanel(float radius) {
  UiArt::PanelStyle s;
  s.top = Palette::panelTop;
  s.bottom = Palette::panelBottom;
  s.border = Palette::panelBorder;
  s.borderWidth = 2;
  s.radius = radius;
  return s;
}

UiArt::PanelStyle MenuWindowPanel() {
  UiArt::PanelStyle style = DarkPanel(26);
  style.top.a = style.bottom.a = 0.97f;
  return style;
}

UiArt::PanelStyle ButtonStyle(const Color& top, const Color& bottom, float radius) {
  UiArt::PanelStyle s;
  s.top = top;
  s.bottom = bottom;
  s.border = Color{1, 1, 1, 0.35f};
  s.borderWidth = 2;
  s.radius = radius;
  s.shadow = 5;
  return s;
}

UiArt::PanelStyle GreenButton() { return ButtonStyle({0.45f, 0.8f, 0.35f, 1}, {0.2f, 0.55f, 0.2f, 1}); }
UiArt::PanelStyle OrangeButton() { return ButtonStyle({1.0f, 0.7f, 0.28f, 1}, {0.86f, 0.42f, 0.1f, 1}); }
UiArt::PanelStyle BlueButton() { return ButtonStyle({0.3f, 0.6f, 0.92f, 1}, {0.14f, 0.36f, 0.7f, 1}); }
UiArt::PanelStyle GreyButton() { return ButtonStyle({0.55f, 0.58f, 0.62f, 1}, {0.38f, 0.4f, 0.44f, 1}); }

void RegisterIconSprite(const std::string& name, const TexturePtr& texture) {
  // The first texture registered under a name stays; later calls with that name change nothing.
  if (name.empty() || FindSprite(name)) return;
  SpritePtr s = SpriteFromTexture(name, texture);
  s->pivot = {0.5f, 0.5f};
  RegisterSprite(s);
}

GameObject* Node(Engine& e, const std::string& name, Transform* parent, const RectPose& pose) {
  GameObject* go = CreateUiObject(e, name, parent);
  pose.ApplyTo(*GetRect(go));
  return go;
}

namespace {
// Rounds to whole pixels and allows no side under 4, so a zero or negative size still gives a
// texture: 120.6 by 2 becomes 121 by 4.
SpritePtr PanelSprite(const std::string& name, Vec2 size, const UiArt::PanelStyle& style) {
  int w = std::max(4, static_cast<int>(std::lround(size.x)));
  int h = std::max(4, static_cast<int>(std::lround(size.y)));
  SpritePtr s = SpriteFromTexture(name, UiArt::Panel(w, h, style));
  s->pivot = {0.5f, 0.5f};
  return s;
}
}  // namespace

Image* Panel(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const UiArt::PanelStyle& style) {
  GameObject* go = Node(e, name, parent, pose);
  auto* img = go->AddComponent<Image>();
  // Stretched panels are painted at the size they have in a 1280 x 720 canvas.
  Vec2 size = pose.size;
  // With separate anchors pose.size is only the difference from the anchored span and is often
  // negative, so the rectangle is synced with its parent first and its real size read.
  if (pose.anchorMin != pose.anchorMax) {
    GetRect(go)->Sync();
    size = GetRect(go)->size();
  }
  img->sprite = PanelSprite(name, size, style);
  return img;
}

Image* Picture(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const std::string& sprite,
               bool preserveAspect) {
  GameObject* go = Node(e, name, parent, pose);
  auto* img = go->AddComponent<Image>();
  img->SetSprite(sprite);
  img->preserveAspect = preserveAspect;
  // Lets the pointer through, so a picture laid over a button does not take its clicks.
  img->raycastTarget = false;
  return img;
}

VerticalLayoutGroup* ScrollColumn(Engine& e, const std::string& viewName, const std::string& columnName,
                                  Transform* parent, const RectPose& pose, float spacing, const RectOffset& padding,
                                  bool stretchRows, float shade) {
  GameObject* view = Node(e, viewName, parent, pose);
  view->AddComponent<Image>()->color = Color(0, 0, 0, shade);
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // The column hangs from the view's top edge with its pivot there, so it grows downward as rows
  // are added. Its zero sizeDelta keeps it as wide as the view, and the fitter below sets its
  // height from the rows.
  GameObject* column = Node(e, columnName, &view->transform, RectPose::Stretch({0, 1}, {1, 1}));
  GetRect(column)->pivot = {0.5f, 1};
  GetRect(column)->sizeDelta = {0, 0};
  auto* layout = column->AddComponent<VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->padding = padding;
  layout->childControlWidth = stretchRows;
  layout->childForceExpandWidth = stretchRows;
  layout->childForceExpandHeight = false;
  layout->childAlignment = TextAnchor::UpperCenter;
  column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = GetRect(column);
  scroll->viewport = GetRect(view);
  return layout;
}

void CoverImage::LateUpdate() {
  auto* img = GetComponent<Image>();
  auto* rt = GetComponent<RectTransform>();
  if (!img || !rt || !img->sprite) return;
  // Any sprite other than our own cut must have been set from outside and becomes the new source.
  // Cuts are made from this whole picture, never from the last cut, so repeated resizing does not
  // eat it away.
  if (img->sprite != cut_) source_ = img->sprite;  // a new picture was set
  Vec2 size(rt->rect().width, rt->rect().height);
  if (img->sprite == cut_ && size == size_) return;
  size_ = size;
  const Sprite& src = *source_;
  Rect uv = src.uv;
  if (size.x > 0 && size.y > 0 && src.size.x > 0 && src.size.y > 0) {
    float box = size.x / size.y, pic = src.size.x / src.size.y;
    // A 200 x 100 box (ratio 2) with a square picture (ratio 1) keeps half the uv height and moves
    // its start up by a quarter, leaving the middle half.
    if (box > pic) {  // a wider box: keep the full width, cut top and bottom
      float h = uv.height * pic / box;
      uv.y += (uv.height - h) * 0.5f;
      uv.height = h;
    } else {
      float w = uv.width * box / pic;
      uv.x += (uv.width - w) * 0.5f;
      uv.width = w;
    }
  }
  // Cuts a copy, because the source sprite may be shared with other images. The copy takes the
  // box's size, so filling the rectangle does not distort it.
  cut_ = std::make_shared<Sprite>(src);
  cut_->uv = uv;
  cut_->size = size;
  img->sprite = cut_;
  img->preserveAspect = false;
}

Text* Label(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const std::string& textOrKey,
            float fontSize, TextAnchor align, bool isKey, bool bold, const Color& color) {
  GameObject* go = Node(e, name, parent, pose);
  auto* t = go->AddComponent<Text>();
  t->text = isKey ? "" : textOrKey;
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = color;
  t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  t->raycastTarget = false;
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  t->verticalOverflow = VerticalWrapMode::Overflow;
  // Apply fills in the translated text right away; until then the label is empty, so the raw key
  // is not left showing.
  if (isKey) {
    auto* loc = go->AddComponent<LocalizationUIText>();
    loc->key = textOrKey;
    loc->Apply();
  }
  auto* fit = go->AddComponent<TextFit>();
  fit->maxSize = fontSize;
  // Text may shrink to 45% of its size but not under 9: size 40 stops at 18.
  fit->minSize = std::max(9.0f, fontSize * 0.45f);
  return t;
}

Button* MakeButton(Engine& e, const std::string& name, Transform* parent, const RectPose& pose,
                   const UiArt::PanelStyle& style, const std::string& textOrKey, bool isKey, float fontSize,
                   std::function<void()> fn) {
  Image* bg = Panel(e, name, parent, pose, style);
  auto* b = bg->gameObject()->AddComponent<Button>();
  b->targetGraphic = bg;
  // An empty function is not added, since calling one would throw.
  if (fn) b->onClick.AddListener(std::move(fn));
  if (!textOrKey.empty()) {
    // The bottom inset grows with the shadow to centre the label on the button's face: a shadow of
    // 5 gives 9 below against 4 above, lifting the centre by 2.5.
    RectPose lp = RectPose::Stretch({0, 0}, {1, 1}, {12, style.shadow + 4}, {12, 4});
    Label(e, "Label", &bg->gameObject()->transform, lp, textOrKey, fontSize, TextAnchor::MiddleCenter, isKey, true);
  }
  return b;
}

// Relies on the child name "Label" that MakeButton uses; a button made with empty text has no such
// child and gives null.
Text* ButtonLabel(Button* b) {
  if (!b) return nullptr;
  Transform* t = b->transform().Find("Label");
  return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

OrientationLayout* Orient(GameObject* go, const RectPose& landscape, const RectPose& portrait) {
  auto* o = go->AddComponent<OrientationLayout>();
  o->landscape = landscape;
  o->portrait = portrait;
  return o;
}

UiArt::PanelStyle PopupPanel() {
  UiArt::PanelStyle s = DarkPanel(28);
  s.top.a = s.bottom.a = 0.98f;
  s.shadow = 10;
  return s;
}

// The panel is painted once, for the pose PoseFor returns; a later switch of orientation only
// changes the rectangle.
Image* OrientedPanel(Engine& e, const std::string& name, Transform* parent, const RectPose& landscape,
                     const RectPose& portrait, const UiArt::PanelStyle& style) {
  Image* img = Panel(e, name, parent, PoseFor(landscape, portrait), style);
  Orient(img->gameObject(), landscape, portrait);
  return img;
}

}  // namespace MenuWidgets
