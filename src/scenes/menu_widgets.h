// Building blocks of the menu screens: painted panels, labels, buttons, text that shrinks
// to fit its box, and placement that follows the screen's orientation.
#pragma once

#include <functional>
#include <string>

#include "art/ui_art.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"

#include "scenes/orientation_layout.h"
#include "scenes/text_fit.h"

namespace MenuWidgets {
// The menu's colours.
namespace Palette {
inline const Color panelTop{0.09f, 0.17f, 0.27f, 0.9f};
inline const Color panelBottom{0.05f, 0.1f, 0.17f, 0.92f};
inline const Color panelBorder{0.55f, 0.75f, 0.9f, 0.35f};
inline const Color text{0.96f, 0.97f, 1.0f, 1};
inline const Color dimText{0.72f, 0.8f, 0.88f, 1};
inline const Color gold{1.0f, 0.84f, 0.36f, 1};
}  // namespace Palette

UiArt::PanelStyle DarkPanel(float radius = 18);
// The near-opaque panel of a menu window.
UiArt::PanelStyle MenuWindowPanel();
UiArt::PanelStyle ButtonStyle(const Color& top, const Color& bottom, float radius = 16);
UiArt::PanelStyle GreenButton();
UiArt::PanelStyle OrangeButton();
UiArt::PanelStyle BlueButton();
UiArt::PanelStyle GreyButton();

// Registers a texture as a centred sprite under name, unless the name is taken already.
void RegisterIconSprite(const std::string& name, const TexturePtr& texture);

// A widget object with its pose.
GameObject* Node(Engine& e, const std::string& name, Transform* parent, const RectPose& pose);
// An image with a painted panel of the pose's size.
Image* Panel(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const UiArt::PanelStyle& style);
// An image showing a registered sprite.
Image* Picture(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const std::string& sprite,
               bool preserveAspect = true);
// A text; a non-empty key makes it follow the language (LocalizationUIText).
Text* Label(Engine& e, const std::string& name, Transform* parent, const RectPose& pose, const std::string& textOrKey,
            float fontSize, TextAnchor align = TextAnchor::MiddleCenter, bool isKey = false, bool bold = false,
            const Color& color = Palette::text);
// A painted button with a label that fits; onClick gets fn.
Button* MakeButton(Engine& e, const std::string& name, Transform* parent, const RectPose& pose,
                   const UiArt::PanelStyle& style, const std::string& textOrKey, bool isKey, float fontSize,
                   std::function<void()> fn);
// The label of a button made by MakeButton.
Text* ButtonLabel(Button* b);
// Adds the orientation switch to a widget (the landscape pose is applied at once).
OrientationLayout* Orient(GameObject* go, const RectPose& landscape, const RectPose& portrait);
// The near-opaque box of a pop-up over the game.
UiArt::PanelStyle PopupPanel();
// A painted panel that switches between a landscape and a portrait pose.
Image* OrientedPanel(Engine& e, const std::string& name, Transform* parent, const RectPose& landscape,
                     const RectPose& portrait, const UiArt::PanelStyle& style);

// A masked, lightly shaded view that scrolls a column of rows up and down; returns the
// column (the rows go in it; the view is its parent). Rows are stretched to the column's
// width when stretchRows is set, else they keep their own width, centred.
VerticalLayoutGroup* ScrollColumn(Engine& e, const std::string& viewName, const std::string& columnName,
                                  Transform* parent, const RectPose& pose, float spacing, const RectOffset& padding,
                                  bool stretchRows, float shade = 0.15f);

// Keeps an image's picture filling its rectangle without stretching: the middle of the
// sprite is cut to the rectangle's shape, whatever sprite is set later and however the
// rectangle changes with the screen.
class CoverImage : public Behaviour {
 public:
  void LateUpdate() override;

 private:
  SpritePtr source_, cut_;
  Vec2 size_;
};
}  // namespace MenuWidgets
