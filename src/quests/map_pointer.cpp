/*
 * Ties a map marker to the player's data and to a point on the globe. Refresh turns licence and
 * targets into an icon at start and again when the map asks, for instance after a licence is
 * bought. Follow projects the point to the screen at start and in LateUpdate, so marker and globe
 * stay together as the camera turns.
 */
#include "quests/map_pointer.h"

#include "core/game_manager.h"
#include "platform/globe.h"
#include "platform/log.h"
#include "platform/render.h"
#include "quests/quest_scene.h"

void MapPointer::Start() {
  Refresh();
  Follow();
}

void MapPointer::LateUpdate() { Follow(); }

void MapPointer::Refresh() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const PlayerData& p = gm->PlayerData_;
  const bool licence = p.HasLicence(LocationID);
  // Reached needs the licence too, so exactly one of the three conditions below holds.
  const bool reached = licence && p.GetQestTargetsInLocationIsReached(country_id, quest_id);
  if (LockedIcon) LockedIcon->SetActive(!licence);
  if (OpenIcon) OpenIcon->SetActive(licence && !reached);
  if (ReachedIcon) ReachedIcon->SetActive(reached);
}

void MapPointer::Select() {
  Debug::Log("selected quest id: " + std::to_string(quest_id));
  if (QuestScene* map = engine().FindObjectOfType<QuestScene>()) map->ShowLocationQuestPanel(quest_id);
}

void MapPointer::Follow() {
  Camera* cam = Camera::main();
  RectTransform* rt = GetComponent<RectTransform>();
  if (!cam || !rt || !HandleObjectMap) return;
  Vec3 world = HandleObjectMap->transform.position();
  Vec3 screen = cam->WorldToScreenPoint(world);
  // Behind the globe (or the camera) the marker is not drawn.
  bool visible = screen.z > 0;
  if (WorldGlobe* globe = HandleObjectMap->GetComponentInParent<WorldGlobe>()) {
    Vec3 centre = globe->transform().position();
    Vec3 n = (world - centre).normalized();
    // The outward normal at the point must lean towards the camera: a positive dot product is the
    // near side, zero or less the horizon or the far side.
    visible = visible && Vec3::Dot(n, cam->transform().position() - world) > 0;
  }
  if (CanvasGroup* g = GetComponent<CanvasGroup>()) {
    // Alpha keeps the object active, so LateUpdate can show it again.
    g->alpha = visible ? 1.0f : 0.0f;
    g->blocksRaycasts = visible;
  }
  // The container is centred on its pivot like the marker's anchors.
  Vec2 local;
  if (RectTransform* parent = rt->parentRect(); parent && parent->ScreenPointToLocal({screen.x, screen.y}, local)) {
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->SetAnchoredPosition(local);
  }
}
