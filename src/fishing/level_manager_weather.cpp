// The location's weather: sky, rain, sun light, ambient loop and the storm's lightning.
#include "fishing/level_manager.h"

void LevelManager::SetupWeather() {}
void LevelManager::StormStep(float) {}
