// A real location with a boat put on the water through the equipment's placement, and a
// finger on the walking joystick.
#pragma once

#include <cmath>

#include "boats/boat.h"
#include "boats/boat_templates.h"
#include "boats/boat_type_two.h"
#include "boats/joystick.h"
#include "fishing/active_equpment.h"
#include "fishing/player_equipment.h"
#include "fishing/world_fixture.h"
#include "platform/ui_events.h"

namespace boat_test {

struct BoatWorld : world_test::World {
  ActiveEqupment* eq = nullptr;
  PlayerEquipment* drawer = nullptr;
  Joystick* stick = nullptr;
  bool fingerDown = false;

  explicit BoatWorld(const std::string& scene = "OldMillLake", int screenW = 1280, int screenH = 720)
      : World(scene, 3, screenW, screenH) {
    eq = engine->FindObjectOfType<ActiveEqupment>();
    // The location's own equipment drawer, which the placement asks what is being dropped.
    drawer = engine->FindObjectOfType<PlayerEquipment>(true);
    if (!drawer) drawer = engine->CreateGameObject("EquipmentDrawer")->AddComponent<PlayerEquipment>();
    stick = o.fishing->joystic.get();
    Frame(3);
  }

  // The boat place of the location: open water.
  Vec3 BoatPlace() const {
    GameObject* bp = engine->FindWithTag("BoatPlace");
    return bp ? bp->transform.position() : Vec3();
  }

  // Drops catalog boat `id` where the placement cursor stands, as the equipment drawer does.
  BoatBase* Launch(int id, const Vec3& at, float heading = 0) {
    drawer->downPanelView = true;
    drawer->currentItemTypeInInfoPanel = "Boat";
    drawer->currentItemIdInInfoPanel = id;
    eq->current_boat_cursor = engine->Instantiate("BoatCursor", nullptr, at, Quat::identity());
    eq->SetBoatOnWater();
    if (!eq->currentBoat) return nullptr;
    auto* b = eq->currentBoat->GetComponent<BoatBase>();
    b->transform().SetEulerAngles({0, heading, 0});
    Frame();
    return b;
  }

  // The finger on the joystick's knob, pushed to the given axes.
  void Hold(Vec2 axes) {
    EventSystem& ev = engine->System<EventSystem>();
    Vec2 rest = stick->startPosition;
    if (!fingerDown) ev.PointerDown(7, rest);
    fingerDown = true;
    ev.PointerMove(7, rest + axes * static_cast<float>(stick->joystickZone));
  }
  void Let() {
    if (fingerDown) engine->System<EventSystem>().PointerUp(7, stick->startPosition);
    fingerDown = false;
  }

  static float Heading(BoatBase* b) { return b->transform().eulerAngles().y; }
  static float Turned(float from, float to) { return Mathf::DeltaAngle(from, to); }

  // The direction from `from` in which the bottom first rises to the surface, and how far.
  float ShoreDirection(const Vec3& from, float& distance) {
    float bestHeading = 0;
    distance = 1e9f;
    const float water = o.water->transform.position().y;
    for (int k = 0; k < 36; ++k) {
      float h = k * 10.0f;
      Vec3 dir = Quat::Euler(0, h, 0) * Vec3::forward();
      for (float d = 2; d < 80 && d < distance; d += 0.5f) {
        Vec3 p = from + dir * d;
        RaycastHit hit;
        if (engine->System<PhysicsWorld>().Raycast(Vec3(p.x, water + 20, p.z), Vec3::down(), hit, 60, 1 << 0,
                                                   QueryTriggerInteraction::Ignore) &&
            hit.gameObject()->name == "Terrain" && hit.point.y > water - 0.2f) {
          distance = d;
          bestHeading = h;
          break;
        }
      }
    }
    return bestHeading;
  }
};

}  // namespace boat_test
