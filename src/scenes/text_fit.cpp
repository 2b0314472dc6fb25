#include "scenes/text_fit.h"

#include <algorithm>

void TextFit::LateUpdate() {
  Text* t = GetComponent<Text>();
  RectTransform* rt = GetComponent<RectTransform>();
  if (!t || !rt) return;
  Vec2 box = rt->size();
  if (t->text == fitted_ && box == fittedRect_) return;
  fitted_ = t->text;
  fittedRect_ = box;
  t->fontSize = maxSize;
  if (box.x <= 0) return;
  // Wrapping texts are fitted by height, single lines by width; a word wider than the box
  // never wraps, so the widest line counts too.
  const bool wraps = t->horizontalOverflow == HorizontalWrapMode::Wrap;
  for (int i = 0; i < 24 && t->fontSize > minSize; ++i) {
    TextLayout l = t->Layout();
    bool fits = wraps ? l.height <= box.y + 0.5f && l.width <= box.x + 0.5f : t->preferredWidth() <= box.x;
    if (fits) break;
    t->fontSize = std::max(minSize, t->fontSize * 0.92f);
  }
}

