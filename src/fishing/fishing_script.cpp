#include "fishing/fishing_script.h"

#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/line_tenson_bar.h"

bool FishingScript::isZaczep = false;

void FishingScript::ThrowRod() {}
void FishingScript::SetIsThrow() {}
void FishingScript::SetToIdle() {}
void FishingScript::PulledRod() {}
void FishingScript::CutLineManual() {}
bool FishingScript::ZaczepControler() { return false; }
void FishingScript::CutFishOut() {}
void FishingScript::PulledRodPodbierak() {}
float FishingScript::GetLineDiffrent() const { return 0; }
void FishingScript::SmoothLook(const Vec3&) {}
void FishingScript::ResetHands() {}
void FishingScript::ResetBendRod() {}
void FishingScript::ResetLineLenght() {}
void FishingScript::HideShowRightHand(bool) {}
void FishingScript::ShowHideJoystick(bool) {}
void FishingScript::ShowHideUIreal(bool) {}
void FishingScript::DrawThrowUICurrsor(const Vec3&) {}
void FishingScript::DestroyThrowUICurrsor() {}
void FishingScript::DrawRollCurrsor() {}
void FishingScript::DestroyRollCurrsor() {}
void FishingScript::SetRopeDiameter(float) {}
void FishingScript::RestartRopeDiameter() {}
void FishingScript::SetRopeSegmentsLink(int, int) {}
void FishingScript::RestartRopeSegmentsLink() {}
void FishingScript::RegenerateRope() {}
void FishingScript::AddWaterCircleFx(const Vec3&, float) {}
bool FishingScript::AddWaterCircleFxOnce(const Vec3&, float) { return false; }
void FishingScript::AiRodBending() {}
void FishingScript::RodBending() {}
float FishingScript::WaterHeight() const { return 0; }
void FishingScript::SetFloatBehaviour(int) {}
Animator* FishingScript::floatAnimator() const { return nullptr; }
float FishingScript::dragValue() const { return 1; }
bool FishingScript::podbierakShown() const { return false; }
bool FishingScript::podbierakInUse() const { return false; }
void FishingScript::Start() {}
void FishingScript::Update() {}
void FishingScript::LateUpdate() {}
void FishingScript::FixedUpdate() {}
void FishingScript::OnControllerColliderHit(const ControllerColliderHit&) {}
