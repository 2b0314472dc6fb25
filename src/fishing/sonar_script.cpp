#include "fishing/sonar_script.h"

void SonarScript::HideSonar() {}
