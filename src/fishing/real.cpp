#include "fishing/real.h"

void Real::Start() {}
void Real::Update() {}
