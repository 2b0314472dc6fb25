#include "scenes/text_fit.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui_text.h"

void TextFit::LateUpdate() {
  Text* t = GetComponent<Text>();
  RectTransform* rt = GetComponent<RectTransform>();
  if (!t || !rt) return;
  Vec2 box = rt->size();
  if (t->text == fitted_ && box == fittedRect_ && TextScale() == fittedScale_) return;
  fitted_ = t->text;
  fittedRect_ = box;
  fittedScale_ = TextScale();
  t->fontSize = maxSize;
  if (box.x <= 0) return;
  // Wrapping texts are fitted by height, single lines by width; a word wider than the box
  // would be broken inside, so the widest word must fit a line as well.
  const bool wraps = t->horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<std::string> words;
  if (wraps) {
    std::istringstream in(StripRichText(t->text));
    for (std::string w; in >> w;) words.push_back(w);
  }
  auto widestWord = [&] {
    TextSettings s = t->settings();
    s.richText = false;
    float widest = 0;
    for (const std::string& w : words) widest = std::max(widest, MeasureText(w, s).x);
    return widest;
  };
  for (int i = 0; i < 24 && t->fontSize > minSize; ++i) {
    bool fits;
    if (wraps) {
      TextLayout l = t->Layout();
      fits = l.height <= box.y + 0.5f && l.width <= box.x + 0.5f && widestWord() <= box.x + 0.5f;
    } else {
      fits = t->preferredWidth() <= box.x;
    }
    if (fits) break;
    t->fontSize = std::max(minSize, t->fontSize * 0.92f);
  }
}

