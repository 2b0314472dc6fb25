/*
 * Has the profile set its graphics quality, then switches each decoration object by comparing the
 * level with that object's threshold.
 */
#include "shell/optimize_main_scene.h"

#include "core/game_manager.h"
#include "platform/render.h"

void OptimizeMainScene::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->PlayerData_.SetGraphicsQuality();
  Apply();
}

void OptimizeMainScene::Apply() {
  if (GameManager* gm = GameManager::Instance()) Apply(gm->PlayerData_.graphic_level);
}

void OptimizeMainScene::Apply(int level) {
  if (level < 0 || level > 3) return;
  // The lowest level each object needs.
  static const int kFrom[kObjects] = {3, 3, 3, 2, 2, 1};
  // The list may be shorter than the table, and objects beyond the sixth are left alone. At level
  // 2, objects 3, 4 and 5 pass (2 >= 2, 2 >= 2, 2 >= 1) and 0 to 2 are hidden.
  for (size_t i = 0; i < mainObjectUnderwater.size() && i < static_cast<size_t>(kObjects); ++i)
    if (mainObjectUnderwater[i]) mainObjectUnderwater[i]->SetActive(level >= kFrom[i]);
  if (level == 0) return;
  if (Terrain* terrain = Terrain::activeTerrain()) {
    terrain->basemapDistance = 25.0f;
    terrain->detailObjectDistance = 10.0f;
    terrain->treeBillboardDistance = 10.0f;
    terrain->treeDistance = 10.0f;
  }
}
