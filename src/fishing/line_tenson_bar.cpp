#include "fishing/line_tenson_bar.h"

void LineTensonBar::OnEnable() {}
void LineTensonBar::FixedUpdate() {}
Image* LineTensonBar::img() { return image.get(); }
