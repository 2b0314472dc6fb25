// The equipment drawer drawn by the real renderer: the dragged icon glows green over the part
// that takes it, and a thrown groundbait leaves a cloud on the water. With LOCATION_SHOTS_DIR
// set the frames are written as PNGs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/game_manager.h"
#include "fishing/groundbait_zone.h"
#include "platform/desktop/egl_headless.h"
#include "platform/gl/gl_renderer.h"
#include "platform/gl/png_writer.h"
#include "shop/bt_config.h"
#include "shop/drag_handeler.h"
#include "shop/equipment_drawer.h"
#include "location_fixture.h"

namespace {

using namespace LocationTest;

// One pass per screen shape, landscape then portrait, each in a fresh Location. A pass gives the
// player a float and a groundbait, opens the drawer through real taps, drags the item's icon with
// pointer events and renders frames along the way. The float drag is judged by a pixel of the
// rendered image, the groundbait throw by the zone it leaves in the scene.
TEST(EquipmentDrawerDrawn, DragGlowAndGroundbaitCloud) {
  std::string error;
  auto context = EglHeadless::Create(&error);
  // The renderer is only tried once a context exists. Failure of either step leaves it null, and
  // the test is skipped rather than failed on machines without GL.
  std::unique_ptr<GlRenderer> renderer = context ? GlRenderer::Create(&error) : nullptr;
  if (!renderer) GTEST_SKIP() << "no GL: " << error;
  const char* dir = std::getenv("LOCATION_SHOTS_DIR");
  for (auto size : {std::pair<int, int>{844, 390}, {390, 844}}) {
    Location l(size.first, size.second);
    const std::string tag = std::to_string(size.first) + "x" + std::to_string(size.second);
    GameManager* gm = GameManager::Instance();
    ASSERT_TRUE(gm->PlayerData_.AddSubItem(2, "Float", 2));
    ASSERT_TRUE(gm->PlayerData_.AddSubItem(0, "Groundbait", 3));
    l.Frames(40);
    auto* drawer = l.engine->FindObjectOfType<EquipmentDrawer>();
    // Layout is brought up to date before the rect is read, so a tap aims at where the element is
    // now.
    auto centre = [&](GameObject* go) {
      l.engine->System<UiSystem>().UpdateLayout();
      Rect r = GetRect(go)->screenRect();
      return Vec2{r.x + r.width / 2, r.y + r.height / 2};
    };
    RenderImage shot;
    auto shoot = [&](const std::string& name) {
      // A failed assertion here returns from the lambda only; the test itself carries on.
      ASSERT_TRUE(renderer->RenderToImage(*l.engine, l.w, l.h, shot)) << renderer->lastError();
      if (dir) WritePng(std::string(dir) + "/drawer_" + name + "_" + tag + ".png", shot.width, shot.height, shot.rgba, nullptr);
    };
    auto open = [&](const char* button, int id) {
      l.Tap(centre(l.engine->Find(button)));
      l.Frames(25);
      for (Transform* t : drawer->panel->transform.children())
        if (t->gameObject()->GetComponent<BTconfig>()->itemId == id) l.Tap(centre(t->gameObject()));
      l.Frames(25);
    };
    // The icon is searched for at each use instead of being kept, and null means the panel holds
    // nothing to drag.
    auto icon = [&]() -> GameObject* {
      for (Transform* t : drawer->itemPanel->transform.children())
        if (t->gameObject()->GetComponent<DragHandeler>()) return t->gameObject();
      return nullptr;
    };
    auto& ev = l.engine->System<EventSystem>();

    // Holding float 2 over the float brought in front of the camera: the glow is green.
    open("FloatBtn", 2);
    ASSERT_NE(icon(), nullptr) << tag;
    Vec2 from = centre(icon());
    // The drop target is a world object while the pointer works in screen pixels, so its position
    // is projected first.
    Vec3 s = Camera::main()->WorldToScreenPoint(drawer->dropTargets["Float"]->transform.position());
    Vec2 to{s.x, s.y};
    ev.PointerDown(0, from);
    l.Frames(1);
    // The drag advances a tenth of the way per frame, so the drawer sees the pointer travel; at i
    // = 5 it is halfway. It stays down afterwards, because the glow must be captured before the
    // release.
    for (int i = 1; i <= 10; ++i) {
      ev.PointerMove(0, from + (to - from) * (i / 10.0f));
      l.Frames(1);
    }
    shoot("drag_float");
    Rect glow = GetRect(icon()->transform.Find("Glow")->gameObject())->screenRect();
    // Screen rects count y upwards from the bottom and image rows run from the top, hence the
    // flip: with a height of 390, y = 100 reads row 289. The sample sits 3 pixels inside the
    // glow's left edge, at mid height.
    Color c = shot.At(static_cast<int>(glow.x + 3), l.h - 1 - static_cast<int>(glow.y + glow.height / 2));
    EXPECT_GT(c.g, c.r + 0.2f) << tag << " no green glow over the float";
    ev.PointerUp(0, to);
    l.Frames(5);
    EXPECT_TRUE(drawer->IsEquipped("Float", 2)) << tag;
    drawer->DownPanelClose();
    l.Frames(30);

    // A groundbait thrown onto the water: the cloud shows where it lands.
    open("GroundbaitBtn", 0);
    ASSERT_NE(icon(), nullptr) << tag;
    from = centre(icon());
    Vec3 target = l.o.angler->transform.position() + l.o.angler->transform.forward() * 5.0f;
    // Setting the height to the water level puts the aimed point on the surface, so its projection
    // is where the pointer must let go.
    target.y = l.o.water->transform.position().y;
    s = Camera::main()->WorldToScreenPoint(target);
    to = {s.x, s.y};
    ev.PointerDown(0, from);
    l.Frames(1);
    for (int i = 1; i <= 10; ++i) {
      ev.PointerMove(0, from + (to - from) * (i / 10.0f));
      l.Frames(1);
    }
    shoot("aim_groundbait");
    ev.PointerUp(0, to);
    l.Frames(30);
    shoot("throw_groundbait");
    l.Frames(30 * 6);
    ASSERT_EQ(l.engine->FindObjectsOfType<GroundbaitZone>().size(), 1u) << tag;
    shoot("groundbait_cloud");
  }
}

}  // namespace
