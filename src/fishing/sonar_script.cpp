#include "fishing/sonar_script.h"

#include "fishing/active_equpment.h"

void SonarScript::HideSonar() {
  if (auto* eq = engine().FindObjectOfType<ActiveEqupment>(true))
    if (eq->sonarHand) eq->sonarHand->SetActive(false);
}
