/*
 * Clamps a gauge value to [0, 1] and shows it as a radial fill, rechecked each frame so direct
 * writes to value appear too.
 */
#include "fishing/circle_progress.h"

void CircleProgress::SetValue(float v) {
  value = Mathf::Clamp01(v);
  if (fill) fill->fillAmount = value;
}

void CircleProgress::Awake() {
  if (!fill) fill = GetComponent<Image>();
  if (fill) {
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
  }
  SetValue(value);
}

void CircleProgress::LateUpdate() {
  if (fill && fill->fillAmount != value) fill->fillAmount = value;
}
