#include "fishing/fish_manager.h"

bool FishManager::isTake = false;
bool FishManager::isCatch = false;

void FishManager::GetTakeFish() {}
void FishManager::FishTakeControler() {}
void FishManager::FishTakeControlerSpinning() {}
void FishManager::CreateFish(int) {}
void FishManager::ResetFish() {}
bool FishManager::CheckBaitForFish(int, int) const { return false; }
void FishManager::FishControler() {}
void FishManager::DelayFishTake(int) {}
void FishManager::SetToAnimationFishing() {}
void FishManager::ResetIsCast() {}
void FishManager::SetToOnHookView() {}
void FishManager::SetAnimationToLookAtHook() {}
void FishManager::RegenerateRope() {}
void FishManager::FishBattles() {}
float FishManager::PingPongStrenghtFish(float, float) { return 0; }
float FishManager::RoundWeight(float w) { return w; }
void FishManager::Start() {}
void FishManager::Update() {}
