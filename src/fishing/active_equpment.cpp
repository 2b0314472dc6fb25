#include "fishing/active_equpment.h"

void ActiveEqupment::SubCurrentPlayerItem(const std::string&, int) {}
int ActiveEqupment::CurrentId(const std::string&) const { return 0; }
void ActiveEqupment::KeepFishBtn() {}
void ActiveEqupment::ReleaseFishBtn() {}
void ActiveEqupment::Start() {}
