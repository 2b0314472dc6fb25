#include "fishing/level_manager.h"

bool LevelManager::RandomFish() { return false; }
void LevelManager::Start() {}
void LevelManager::FixedUpdate() {}
Vec3 LevelManager::ReferencePoint() const { return {}; }
