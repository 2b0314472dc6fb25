#include "fishing/rod_bend.h"

void RodBend::ResetBend() { angle_x = angle_y = 0; }
void RodBend::FixedUpdate() {}
