#include "fishing/fish_zone.h"

void FishZone::AddFishJumpEffect() {}
void FishZone::Start() {}
void FishZone::Update() {}
