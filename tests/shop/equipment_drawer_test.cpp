// The equipment drawer of a built location, driven by touches: side buttons open the list of
// what the player owns, an item opens its info panel, and its icon dragged onto the angler's
// tackle, the water or anywhere else does exactly what that place takes and nothing more.
#include <gtest/gtest.h>

#include <string>

#include "../scenes/location_fixture.h"
#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/groundbait_zone.h"
#include "fishing/groundbaits_controller.h"
#include "platform/prefs.h"
#include "shop/bt_config.h"
#include "shop/drag_handeler.h"
#include "shop/equipment_bt_control.h"
#include "shop/equipment_drawer.h"

namespace {

using namespace LocationTest;

// Each Drawer builds a location of its own, so what one case equips, uses up or opens does not
// carry over inside the object to the next. Helpers turn objects and world points into screen
// points and feed those to touches; the tests then read the result from the drawer, the equipment
// and the player's data.
struct Drawer : Location {
  EquipmentDrawer* drawer = nullptr;
  ActiveEqupment* eq = nullptr;
  GameManager* gm = nullptr;
  explicit Drawer(int width = 1280, int height = 720) : Location(width, height) {
    // The lookups come after a few frames, so objects that finish their start-up in the first
    // updates are ready before drawer and eq are read.
    Frames(3);
    drawer = engine->FindObjectOfType<EquipmentDrawer>();
    eq = engine->FindObjectOfType<ActiveEqupment>();
    gm = GameManager::Instance();
    Frames(30);  // the side panels slide in once the angler stands idle
  }
  Rect RectOf(GameObject* go) {
    // Layout is brought up to date first; otherwise a panel moved or filled in this frame could
    // report its earlier rectangle, and a touch aimed at it would miss.
    engine->System<UiSystem>().UpdateLayout();
    return GetRect(go)->screenRect();
  }
  Vec2 Centre(GameObject* go) {
    Rect r = RectOf(go);
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Press(const std::string& name) {
    GameObject* go = engine->Find(name);
    // A fatal assertion in a helper leaves the helper alone: the failure is recorded but the
    // calling test goes on. Callers therefore check the drawer's state afterwards.
    ASSERT_NE(go, nullptr) << name;
    Tap(Centre(go));
    Frames(20);
  }
  // Opens the category's list and presses the item's button in it.
  bool OpenItem(const std::string& category, int id) {
    // Side buttons are found by name, so category "Rod" presses "RodBtn". The same string must
    // equal the tile's itemType. False comes back when the list does not open, no tile matches, or
    // the info panel shows another item; callers assert on it.
    Press(category + "Btn");
    if (!drawer->downPanelView) return false;
    Frames(20);
    for (Transform* t : drawer->panel->transform.children())
      if (auto* bt = t->gameObject()->GetComponent<BTconfig>(); bt && bt->itemId == id && bt->itemType == category) {
        // The function returns straight after this tap and its wait, so the loop does not walk on
        // through a list that the tap may have altered.
        Tap(Centre(t->gameObject()));
        Frames(25);
        return drawer->infoPanelView && drawer->currentItemIdInInfoPanel == id;
      }
    return false;
  }
  GameObject* Icon() {
    // An icon already marked for destruction counts as gone, so a null result means that no usable
    // icon is left. Fetch it anew after each drag instead of keeping the old pointer.
    for (Transform* t : drawer->itemPanel->transform.children())
      if (t->gameObject()->GetComponent<DragHandeler>() && !t->gameObject()->IsDestroyPending()) return t->gameObject();
    return nullptr;
  }
  // Drags the info panel's icon to a screen point and lets go there.
  void DragTo(Vec2 to, int steps = 12) {
    GameObject* icon = Icon();
    ASSERT_NE(icon, nullptr);
    Vec2 from = Centre(icon);
    auto& ev = engine->System<EventSystem>();
    // The first finger, as a mouse or a single touch would drag.
    ev.PointerDown(0, from);
    Frames(1);
    // The finger travels in equal parts with a frame after each, so the drag is seen as movement
    // and not as a jump. With 12 steps the first move covers 1/12 of the way and the last lands
    // exactly on the target. The cast matters: integer 1 / 12 would be 0.
    for (int i = 1; i <= steps; ++i) {
      ev.PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
      Frames(1);
    }
    ev.PointerUp(0, to);
    Frames(2);
  }
  // Depth is dropped here, so the result does not tell whether the point lies in front of the
  // camera.
  Vec2 Screen(const Vec3& world) {
    Vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // A point of water straight ahead of the angler, `metres` from the camera.
  Vec2 Water(float metres) {
    Camera* cam = Camera::main();
    // Columns are tried from the middle outwards, each in steps of half a percent of the screen
    // height. The ray's own hit must be tagged Water, so a pixel where something else is struck is
    // passed over. The distance is measured from the camera, not from the angler.
    for (float fx : {0.5f, 0.62f, 0.38f, 0.7f})
      for (float fy = 0.05f; fy < 0.95f; fy += 0.005f) {
        RaycastHit hit;
        Vec2 p{w * fx, h * fy};
        if (engine->System<PhysicsWorld>().Raycast(cam->ScreenPointToRay(p), hit, 1000) &&
            hit.gameObject()->CompareTag("Water") && Vec3::Distance(hit.point, cam->transform().position()) <= metres)
          return p;
      }
    // This failure is not fatal: the test carries on with a default point, so later mismatches in
    // the same run may merely follow from it.
    ADD_FAILURE() << "no water within " << metres << " m";
    return {};
  }
  // A point 1.5 units behind the angler, used as a place that takes neither a boat nor groundbait.
  Vec2 Land() { return Screen(o.angler->transform.position() + o.angler->transform.forward() * -1.5f); }
  // The key names the drop volume, which need not be the item's category: a line is dropped on
  // "Reel".
  Vec2 Target(const std::string& category) { return Screen(drawer->dropTargets[category]->transform.position()); }
  int Owned(const std::string& tag, int id) { return gm->PlayerData_.OwnedCount(tag, id); }
};

// Every case starts with item 0 in all six slots and drags item 1, so a change in any slot can be
// told from the starting state.
TEST(EquipmentDrawer, TackleDroppedOnItsPartIsEquippedAndElsewhereRefused) {
  struct Case {
    const char* category;
    int id;
    const char* target;  // the drop volume aimed at; "" drops on the water
    bool equips;
  } cases[] = {
      {"Rod", 1, "Rod", true},     {"Rod", 1, "", false},         {"Reel", 1, "Reel", true}, {"Line", 1, "Reel", true},
      {"Line", 1, "", false},      {"Float", 1, "Float", true},   {"Hook", 1, "Hook", true}, {"Bait", 1, "Bait", true},
      {"Bait", 1, "", false},
  };
  const char* const keys[] = {"CurrentROD", "CurrentREEL", "CurrentLINE", "CurrentFLOAT", "CurrentHOOK", "CurrentBAIT"};
  for (const Case& c : cases) {
    const std::string tag = std::string(c.category) + " onto " + (*c.target ? c.target : "the water");
    Drawer d;
    ASSERT_TRUE(d.gm->PlayerData_.AddSubItem(c.id, c.category, 3)) << tag;
    // Read after the three are added, so anything owned from the start is included and the later
    // comparison shows just what the drop did.
    const int before = d.Owned(c.category, c.id);
    ASSERT_TRUE(d.OpenItem(c.category, c.id)) << tag;
    Vec2 start = d.Centre(d.Icon());
    Vec2 at = *c.target ? d.Target(c.target) : d.Water(30);
    d.DragTo(at);
    EXPECT_EQ(d.drawer->IsEquipped(c.category, c.id), c.equips) << tag;
    // Equipping uses nothing up, and no other slot changes.
    EXPECT_EQ(d.Owned(c.category, c.id), before) << tag;
    for (const char* other : {"Rod", "Reel", "Line", "Float", "Hook", "Bait"})
      if (std::string(other) != c.category) {
        EXPECT_TRUE(d.drawer->IsEquipped(other, 0)) << tag << ": " << other << " changed";
      }
    // The six saved ids are summed. Equipping item 1 must give 1 + 0 + 0 + 0 + 0 + 0 = 1, and a
    // refusal must give 0, so a second slot saved by mistake would raise the total.
    int stored = 0;
    for (const char* key : keys) stored += d.engine->prefs().GetInt(key, 0);
    EXPECT_EQ(stored, c.equips ? c.id : 0) << tag;
    if (c.equips) {
      EXPECT_EQ(d.Icon(), nullptr) << tag << ": the icon goes with the item";
      EXPECT_FALSE(d.drawer->infoPanelView) << tag;
    } else {
      ASSERT_NE(d.Icon(), nullptr) << tag;
      Vec2 back = d.Centre(d.Icon());
      EXPECT_LT(Vec2::Distance(back, start), 1.0f) << tag << ": a refused icon goes back";
    }
  }
}

TEST(EquipmentDrawer, TheItemInUseDoesNotMoveAndTheListMarksIt) {
  Drawer d;
  ASSERT_TRUE(d.OpenItem("Rod", 0));
  Vec2 start = d.Centre(d.Icon());
  d.DragTo(d.Water(30));
  EXPECT_LT(Vec2::Distance(d.Centre(d.Icon()), start), 1.0f);
  EXPECT_EQ(d.eq->currentRodId, 0);
  // The equipped rod's tile shows itself selected.
  for (Transform* t : d.drawer->panel->transform.children()) {
    // Every child of the list must be an item tile; a decoration added to this panel would fail
    // here.
    auto* bt = t->gameObject()->GetComponent<BTconfig>();
    ASSERT_NE(bt, nullptr);
    EXPECT_EQ(bt->image->sprite->name, bt->itemId == 0 ? bt->imageBtSelected : bt->imageBtNormal);
  }
  // The basic rod is unlimited: its count is the endless sign.
  EXPECT_EQ(d.drawer->panel->transform.children()[0]->Find("Count")->gameObject()->GetComponent<Text>()->text, "\xE2\x88\x9E");
}

TEST(EquipmentDrawer, ABoatGoesOnTheWaterOnly) {
  for (bool onWater : {true, false}) {
    Drawer d;
    // Registered only when the name is free, so an existing boat template is kept. A plain object
    // is enough, since the test looks at placement and not at the model.
    if (!d.engine->HasTemplate("boat_0"))
      d.engine->RegisterTemplate("boat_0", [](Engine& e) { return e.CreateGameObject("TestBoat"); });
    ASSERT_TRUE(d.gm->PlayerData_.AddSubItem(0, "Boat", 1));
    d.Frames(2);
    ASSERT_TRUE(d.OpenItem("Boat", 0)) << onWater;
    // Opening the boat's info panel already starts the placing mode, before the icon is touched.
    EXPECT_TRUE(d.eq->isSetingBoatPosition);
    d.DragTo(onWater ? d.Water(10) : d.Land());
    d.Frames(2);
    EXPECT_EQ(static_cast<bool>(d.eq->currentBoat), onWater);
    EXPECT_EQ(d.drawer->downPanelView, !onWater) << "a placed boat closes the drawer";
    EXPECT_EQ(d.Owned("Boat", 0), 1) << "a boat is not used up";
    // The placing cursor must be gone after a refused drop as well as after a successful one.
    EXPECT_FALSE(d.eq->current_boat_cursor);
  }
}

TEST(EquipmentDrawer, AGroundbaitIsThrownAtTheWaterAndUsedUpOnce) {
  for (bool onWater : {true, false}) {
    Drawer d;
    ASSERT_TRUE(d.gm->PlayerData_.AddSubItem(0, "Groundbait", 5));
    d.Frames(2);
    ASSERT_TRUE(d.OpenItem("Groundbait", 0));
    d.DragTo(onWater ? d.Water(10) : d.Land());
    // Checked before the long wait below: the count falls from 5 to 4 at the throw, not at the
    // landing.
    EXPECT_EQ(d.Owned("Groundbait", 0), onWater ? 4 : 5) << onWater;
    // These 240 frames cover the flight and landing, after which the zone exists and the drawer
    // has closed. On land the same wait shows that no zone turns up late.
    d.Frames(30 * 8);
    auto zones = d.engine->FindObjectsOfType<GroundbaitZone>();
    ASSERT_EQ(zones.size(), onWater ? 1u : 0u);
    if (onWater) {
      EXPECT_EQ(zones[0]->idFish, d.gm->game_groundbaits[0].fishIdGroundbaits);
      EXPECT_FALSE(d.drawer->downPanelView) << "the landing closes the drawer";
    } else {
      EXPECT_TRUE(d.drawer->downPanelView);
    }
  }
}

TEST(EquipmentDrawer, ASonarIsTakenAtOnceAndSideButtonsFollowTheBait) {
  Drawer d;
  // The sonar's own hand and model, as the sonar brings them.
  d.eq->sonarContainer = d.engine->CreateGameObject("SonarContainer");
  d.engine->RegisterTemplate(d.gm->game_sonars[1].Model, [](Engine& e) { return e.CreateGameObject("TestSonar"); });
  ASSERT_TRUE(d.gm->PlayerData_.AddSubItem(1, "Sonar", 1));
  d.Frames(2);
  // OpenItem does not suit a sonar: it expects an info panel to stay open, while this tap equips
  // the item and closes the drawer.
  d.Press("SonarBtn");
  ASSERT_TRUE(d.drawer->downPanelView);
  d.Frames(20);
  Transform* item = d.drawer->panel->transform.children().front();
  d.Tap(d.Centre(item->gameObject()));
  d.Frames(2);
  EXPECT_EQ(d.eq->currentSonarId, 1);
  EXPECT_FALSE(d.drawer->downPanelView);

  // A spinning lure leaves no float or hook to change.
  int lure = -1;
  // There is no break, so the last spinning bait in the table is taken; -1 remains if there is
  // none, and the assertion stops the test before it is used as an id.
  for (size_t i = 0; i < d.gm->game_baits.size(); ++i)
    if (d.gm->game_baits[i].isSpinningMethod) lure = static_cast<int>(i);
  ASSERT_GE(lure, 0);
  d.eq->ChangeBait(lure);
  d.Frames(2);
  for (const char* name : {"FloatBtn", "HookBtn"}) EXPECT_FALSE(d.engine->Find(name)->GetComponent<Button>()->interactable) << name;
  d.Press("FloatBtn");
  EXPECT_FALSE(d.drawer->downPanelView) << "an unavailable button opens nothing";
  d.eq->ChangeBait(0);
  d.Frames(2);
  for (const char* name : {"FloatBtn", "HookBtn"}) EXPECT_TRUE(d.engine->Find(name)->GetComponent<Button>()->interactable) << name;
}

TEST(EquipmentDrawer, FloatsAreBroughtToTheCameraAndFallBackWhenTheListChanges) {
  Drawer d;
  d.Press("FloatBtn");
  d.Frames(60);
  EXPECT_TRUE(d.drawer->isViewItemPosition);
  EXPECT_LT(Vec3::Distance(d.o.floatPoint->transform.position(), d.drawer->ChangePoint->transform.position()), 1e-3f);
  // The list is switched without closing the drawer first, so the float has to be released by the
  // change of category itself.
  d.Press("RodBtn");
  EXPECT_FALSE(d.drawer->isViewItemPosition);
  // Not kinematic means that physics moves the float again; left kinematic, it would hang where it
  // was brought.
  EXPECT_FALSE(d.o.floatPoint->GetComponent<Rigidbody>()->isKinematic);
  d.drawer->DownPanelClose();
  d.Frames(30);
  EXPECT_TRUE(d.drawer->leftPanelView);
  EXPECT_TRUE(d.o.fishing->joystic->gameObject()->activeSelf());
}

TEST(EquipmentDrawer, PanelsFitBothOrientationsWithTranslatedTexts) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {844, 390}, {390, 844}, {1080, 2400}};
  auto inside = [](const Rect& r, int w, int h) {
    return r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= w + 0.5f && r.y + r.height <= h + 0.5f;
  };
  // Rectangles must share more than half a pixel on both axes to count. If one ends at x = 100, a
  // neighbour starting at 99.7 passes as rounding, while one starting at 99 is an overlap.
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height && b.y + 0.5f < a.y + a.height;
  };
  for (const Case& c : cases) {
    const std::string tag = std::to_string(c.w) + "x" + std::to_string(c.h);
    Drawer d(c.w, c.h);
    std::vector<GameObject*> buttons;
    for (const char* n : {"RodBtn", "ReelBtn", "LineBtn", "FloatBtn", "HookBtn", "BaitBtn", "BoatBtn", "SonarBtn", "GroundbaitBtn"})
      buttons.push_back(d.engine->Find(n));
    for (const char* n : {"FishNetButton", "PauseButton", "JoystickArea", "DistancePlate"}) {
      Rect other = d.RectOf(d.engine->Find(n));
      for (GameObject* b : buttons) EXPECT_FALSE(overlap(d.RectOf(b), other)) << tag << " " << b->name << " overlaps " << n;
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_TRUE(inside(d.RectOf(buttons[i]), c.w, c.h)) << tag << " " << buttons[i]->name;
      // The least width follows the shorter side of the screen: 57.6 pixels at 1280x720 and 31.2
      // at 390x844.
      EXPECT_GE(d.RectOf(buttons[i]).width, 0.08f * std::min(c.w, c.h)) << tag << " finger-sized " << buttons[i]->name;
      // Starting at i + 1 compares each pair once and keeps a button from being tested against
      // itself.
      for (size_t j = i + 1; j < buttons.size(); ++j)
        EXPECT_FALSE(overlap(d.RectOf(buttons[i]), d.RectOf(buttons[j]))) << tag << buttons[i]->name << buttons[j]->name;
    }
    for (const char* cat : {"Reel", "Groundbait"}) {
      ASSERT_TRUE(d.gm->PlayerData_.AddSubItem(0, "Groundbait", 1));
      d.Frames(2);
      ASSERT_TRUE(d.OpenItem(cat, 0)) << tag << cat;
      Rect list = d.RectOf(d.drawer->downPanel.get()), info = d.RectOf(d.drawer->infoPanel.get());
      EXPECT_TRUE(inside(list, c.w, c.h)) << tag << cat;
      EXPECT_TRUE(inside(info, c.w, c.h)) << tag << cat;
      EXPECT_FALSE(overlap(list, info)) << tag << cat;
      // The angler stays in view beside the panels in landscape.
      if (c.w > c.h) {
        Vec2 angler = d.Screen(d.o.angler->transform.position() + Vec3(0, 1.2f, 0));
        EXPECT_FALSE(list.Contains(angler) || info.Contains(angler)) << tag << cat << " hides the angler";
      }
      for (Text* t : {d.drawer->infoPanelName.get(), d.drawer->infoPanelDescription.get(), d.drawer->infoPanelHint.get(),
                      d.drawer->listTitle.get()}) {
        EXPECT_FALSE(t->text.empty()) << tag << cat;
        // An untranslated text would show as "Undefined" or as a raw key, which the underscore
        // gives away, so neither may appear in any of the four texts.
        EXPECT_EQ(t->text.find("Undefined"), std::string::npos) << tag << cat;
        EXPECT_EQ(t->text.find('_'), std::string::npos) << tag << cat << " shows a key: " << t->text;
      }
      // The drawer is closed and given time to slide away, so the next category starts from the
      // side buttons again.
      d.drawer->DownPanelClose();
      d.Frames(30);
    }
  }
}

}  // namespace
