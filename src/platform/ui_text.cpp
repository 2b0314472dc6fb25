/*
 * Turns a UTF-8 string, with or without style tags, into positioned lines of styled runs.
 * LayoutText drives the work: ParseRichText splits the string into spans, DecodeUtf8 turns them
 * into glyphs with advances, the glyphs are cut into lines, and each line is regrouped into runs,
 * aligned and possibly truncated. MeasureText runs the same layout with wrapping and truncation
 * off, so measured and drawn sizes agree. Font metrics and the text scale are process-wide values;
 * layout reads the metrics, while the scale is only stored here for callers to apply.
 */
#include "platform/ui_text.h"

#include <cctype>
#include <cstdlib>

namespace {

// A function-local static is built on first use, so metrics can be installed even during static
// initialisation elsewhere.
std::shared_ptr<FontMetrics>& InstalledMetrics() {
  static std::shared_ptr<FontMetrics> m;
  return m;
}

std::string Lower(std::string s) {
  // The unsigned cast matters for bytes above 0x7F: tolower is undefined for negative values other
  // than EOF.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

enum class TagKind { None, Bold, Italic, Color, Size };

// Reads a tag starting at s[i] == '<'. Returns its length, or 0 when it is not a tag we know.
size_t ReadTag(const std::string& s, size_t i, TagKind& kind, bool& closing, Color& color, float& size) {
  // The tag runs to the next '>', whatever lies between. With no '>' the '<' is ordinary text.
  size_t end = s.find('>', i);
  if (end == std::string::npos) return 0;
  std::string body = s.substr(i + 1, end - i - 1);
  closing = !body.empty() && body[0] == '/';
  if (closing) body.erase(0, 1);
  std::string name = body, value;
  size_t eq = body.find('=');
  if (eq != std::string::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
    // Accepts "red" and 'red' as well as red. The length test keeps a lone quote character from
    // counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
  }
  // Only the name is lowered here; ParseUiColor lowers colour values itself.
  name = Lower(name);
  kind = TagKind::None;
  // The test on eq also rejects "<b=>", where the value is empty but an equals sign is present.
  if (name == "b" && value.empty() && eq == std::string::npos) kind = TagKind::Bold;
  else if (name == "i" && value.empty() && eq == std::string::npos) kind = TagKind::Italic;
  else if (name == "color") {
    if (closing) {
      if (eq != std::string::npos) return 0;
      kind = TagKind::Color;
    } else if (ParseUiColor(value, color)) {
      kind = TagKind::Color;
    }
  } else if (name == "size") {
    if (closing) {
      if (eq != std::string::npos) return 0;
      kind = TagKind::Size;
    } else if (!value.empty()) {
      char* endp = nullptr;
      float v = std::strtof(value.c_str(), &endp);
      // The whole value must be a number, so "20" passes and "20px" does not. Zero is refused
      // because a style size of 0 means the text's own size.
      if (endp && *endp == '\0' && v > 0) {
        size = v;
        kind = TagKind::Size;
      }
    }
  }
  // The length counts both brackets, so "<b>" gives 3 and the caller lands just past the '>'.
  return kind == TagKind::None ? 0 : end - i + 1;
}

}  // namespace

float FallbackFontMetrics::Advance(uint32_t codepoint, float fontSize, bool bold, bool /*italic*/) const {
  if (codepoint == '\n') return 0;
  // At size 20 a character is 10 wide, a space 6 and a bold character 11.
  float w = fontSize * 0.5f;
  if (codepoint == ' ') w = fontSize * 0.3f;
  return bold ? w * 1.1f : w;
}

// The reference points into the installed object, so do not hold it across a SetFontMetrics call,
// which may destroy that object.
const FontMetrics& CurrentFontMetrics() {
  static FallbackFontMetrics fallback;
  auto& m = InstalledMetrics();
  return m ? *m : fallback;
}

void SetFontMetrics(std::shared_ptr<FontMetrics> metrics) { InstalledMetrics() = std::move(metrics); }

namespace {
float& TextScaleValue() {
  static float scale = 1.0f;
  return scale;
}
}  // namespace

float TextScale() { return TextScaleValue(); }
// Zero, negative and NaN scales all fail the comparison and become 1.
void SetTextScale(float scale) { TextScaleValue() = scale > 0 ? scale : 1.0f; }

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  // Each code point uses at least one byte, so the byte count is an upper bound.
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // The lead byte's top bits give the number of continuation bytes: 110 means one, 1110 two,
    // 11110 three. Anything else, such as a stray continuation byte, is malformed.
    int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9,
    // 3 is shifted by 6 and joined with 0x29 to give U+00E9.
    uint32_t cp = ok ? (c & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (cc & 0x3F);
    }
    // Only one byte is skipped, so a valid character following a broken sequence is still decoded.
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

// The reverse of the decoder, with the length chosen by the code point's range: U+20AC falls below
// 0x10000 and becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The output is written only on success, so a failed parse leaves the caller's colour as it was.
bool ParseUiColor(const std::string& textIn, Color& out) {
  std::string text = Lower(textIn);
  static const struct {
    const char* name;
    int r, g, b;
  } kNamed[] = {
      {"aqua", 0, 255, 255},    {"black", 0, 0, 0},        {"blue", 0, 0, 255},       {"brown", 165, 42, 42},
      {"cyan", 0, 255, 255},    {"darkblue", 0, 0, 160},   {"fuchsia", 255, 0, 255},  {"green", 0, 128, 0},
      {"grey", 128, 128, 128},  {"gray", 128, 128, 128},   {"lightblue", 173, 216, 230}, {"lime", 0, 255, 0},
      {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},     {"navy", 0, 0, 128},       {"olive", 128, 128, 0},
      {"orange", 255, 165, 0},  {"purple", 128, 0, 128},   {"red", 255, 0, 0},        {"silver", 192, 192, 192},
      {"teal", 0, 128, 128},    {"white", 255, 255, 255},  {"yellow", 255, 255, 0},
  };
  for (const auto& n : kNamed)
    if (text == n.name) {
      out = Color::FromBytes(n.r, n.g, n.b);
      return true;
    }
  if (text.empty() || text[0] != '#') return false;
  std::string hex = text.substr(1);
  // Every digit is checked before any conversion, so HexDigit's -1 cannot enter the arithmetic
  // below.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;
  auto byteAt = [&](size_t i) { return HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]); };
  if (hex.size() == 3 || hex.size() == 4) {
    int v[4] = {255, 255, 255, 255};
    // Multiplying by 17 doubles a digit: "#f80" becomes 255, 136, 0, with alpha left at 255.
    for (size_t i = 0; i < hex.size(); ++i) v[i] = HexDigit(hex[i]) * 17;
    out = Color::FromBytes(v[0], v[1], v[2], v[3]);
    return true;
  }
  if (hex.size() == 6 || hex.size() == 8) {
    out = Color::FromBytes(byteAt(0), byteAt(2), byteAt(4), hex.size() == 8 ? byteAt(6) : 255);
    return true;
  }
  return false;
}

std::vector<StyledSpan> ParseRichText(const std::string& text) {
  std::vector<StyledSpan> spans;
  // Bold and italic are nesting depths, while colours and sizes are stacks, so closing an inner
  // tag restores the outer value. Each kind is tracked separately, so tags of different kinds may
  // close in any order.
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::string cur;
  auto style = [&] {
    TextStyle st;
    st.bold = bold > 0;
    st.italic = italic > 0;
    if (!colors.empty()) {
      st.hasColor = true;
      st.color = colors.back();
    }
    if (!sizes.empty()) st.size = sizes.back();
    return st;
  };
  // Stamps the collected text with the current style, so it has to run before a tag changes that
  // style. Neighbours with equal styles merge: "a<b></b>c" yields the single span "ac".
  auto flush = [&] {
    if (cur.empty()) return;
    TextStyle st = style();
    if (!spans.empty() && spans.back().style == st) spans.back().text += cur;
    else spans.push_back({cur, st});
    cur.clear();
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] == '<') {
      TagKind kind;
      bool closing;
      Color color;
      float size = 0;
      size_t len = ReadTag(text, i, kind, closing, color, size);
      bool applied = false;
      if (len > 0) {
        if (!closing) {
          flush();
          if (kind == TagKind::Bold) ++bold;
          else if (kind == TagKind::Italic) ++italic;
          else if (kind == TagKind::Color) colors.push_back(color);
          else if (kind == TagKind::Size) sizes.push_back(size);
          applied = true;
        } else {
          bool open = (kind == TagKind::Bold && bold > 0) || (kind == TagKind::Italic && italic > 0) ||
                      (kind == TagKind::Color && !colors.empty()) || (kind == TagKind::Size && !sizes.empty());
          if (open) {
            flush();
            if (kind == TagKind::Bold) --bold;
            else if (kind == TagKind::Italic) --italic;
            else if (kind == TagKind::Color) colors.pop_back();
            else sizes.pop_back();
            applied = true;
          }
        }
      }
      // Otherwise just the '<' is copied and scanning resumes at the next character. In "<<b>x"
      // the first '<' stays as text and the second starts a bold tag.
      if (applied) {
        i += len;
        continue;
      }
    }
    cur += text[i];
    ++i;
  }
  flush();
  return spans;
}

std::string StripRichText(const std::string& text) {
  std::string out;
  for (const auto& s : ParseRichText(text)) out += s.text;
  return out;
}

namespace {

// One code point with the index of its span, through which line breaking and run building find its
// style.
struct Glyph {
  uint32_t cp;
  size_t span;
  float advance;
};

float LineHeightOf(const FontMetrics& fm, float size, float spacing) { return fm.LineHeight(size) * spacing; }

}  // namespace

// The result has at least one line: empty text still yields a blank line at the settings' font
// size.
TextLayout LayoutText(const std::string& text, const TextSettings& settings, Color baseColor, Vec2 boxSize) {
  const FontMetrics& fm = CurrentFontMetrics();
  std::vector<StyledSpan> spans;
  if (settings.richText) spans = ParseRichText(text);
  else spans.push_back({text, TextStyle{}});
  // Resolves each style once, so later steps can rely on a set size. Tags can add bold or italic
  // but cannot remove what the settings turn on.
  for (auto& s : spans) {
    s.style.bold = s.style.bold || settings.bold;
    s.style.italic = s.style.italic || settings.italic;
    if (s.style.size <= 0) s.style.size = settings.fontSize;
  }
  std::vector<Glyph> glyphs;
  for (size_t si = 0; si < spans.size(); ++si) {
    const TextStyle& st = spans[si].style;
    for (uint32_t cp : DecodeUtf8(spans[si].text))
      glyphs.push_back({cp, si, cp == '\n' ? 0.0f : fm.Advance(cp, st.size, st.bold, st.italic)});
  }

  // Break into lines of glyph ranges.
  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && boxSize.x > 0;
  struct Range {
    size_t begin, end;
  };
  std::vector<Range> lines;
  size_t start = 0;
  float width = 0;
  size_t lastSpace = std::string::npos;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    // The newline belongs to neither line. Text ending in one gets a further empty line from the
    // push after the loop.
    if (glyphs[i].cp == '\n') {
      lines.push_back({start, i});
      start = i + 1;
      width = 0;
      lastSpace = std::string::npos;
      continue;
    }
    width += glyphs[i].advance;
    if (glyphs[i].cp == ' ') lastSpace = i;
    // The small tolerance absorbs rounding in the summed advances. Requiring i > start gives a
    // glyph wider than the box its own line instead of producing empty ones.
    if (wrap && width > boxSize.x + 1e-3f && i > start) {
      // Breaks at the last space, or inside the word if there is none after the line's start. With
      // characters of 10, spaces of 6 and a box of 55, "aaa bbb" overflows at the second b (56)
      // and breaks after "aaa".
      size_t cut = (lastSpace != std::string::npos && lastSpace > start) ? lastSpace : i;
      lines.push_back({start, cut});
      // A space used as the break is dropped from both lines.
      start = (cut == lastSpace) ? cut + 1 : cut;
      width = 0;
      // Glyphs already read past the break move to the new line, so its width and last space are
      // recomputed; in the example above it starts with 20.
      for (size_t k = start; k <= i; ++k) width += glyphs[k].advance;
      lastSpace = std::string::npos;
      for (size_t k = start; k <= i; ++k)
        if (glyphs[k].cp == ' ') lastSpace = k;
    }
  }
  lines.push_back({start, glyphs.size()});

  TextLayout out;
  std::vector<float> ascents;
  for (const Range& r : lines) {
    TextLine line;
    // Starting from the base size means small tagged text does not shrink its line.
    float maxSize = settings.fontSize;
    for (size_t i = r.begin; i < r.end; ++i) maxSize = std::max(maxSize, spans[glyphs[i].span].style.size);
    // An empty line has no glyphs of its own, so it takes the size in force at its newline.
    if (r.begin == r.end && !spans.empty() && r.begin < glyphs.size())
      maxSize = std::max(maxSize, spans[glyphs[r.begin].span].style.size);
    line.height = LineHeightOf(fm, maxSize, settings.lineSpacing);
    float x = 0;
    for (size_t i = r.begin; i < r.end; ++i) {
      const Glyph& g = glyphs[i];
      const TextStyle& st = spans[g.span].style;
      if (line.runs.empty() || !(line.runs.back().style == st)) {
        TextRun run;
        run.style = st;
        // A tag's alpha is multiplied by the base alpha, so fading the whole text fades coloured
        // parts too.
        run.color = st.hasColor ? Color(st.color.r, st.color.g, st.color.b, st.color.a * baseColor.a) : baseColor;
        run.x = x;
        line.runs.push_back(run);
      }
      AppendUtf8(line.runs.back().text, g.cp);
      line.runs.back().width += g.advance;
      x += g.advance;
    }
    // Trailing spaces do not count for alignment.
    float trimmed = x;
    // Only the measured width loses the trailing spaces; the runs keep them.
    for (size_t i = r.end; i > r.begin && glyphs[i - 1].cp == ' '; --i) trimmed -= glyphs[i - 1].advance;
    line.width = trimmed;
    out.width = std::max(out.width, line.width);
    out.height += line.height;
    ascents.push_back(fm.Ascent(maxSize));
    out.lines.push_back(std::move(line));
  }

  // Place lines: alignment inside the box, y up from the box's bottom.
  int col = static_cast<int>(settings.alignment) % 3;
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
  int row = static_cast<int>(settings.alignment) / 3;
  float top;
  if (row == 0) top = boxSize.y;
  else if (row == 1) top = boxSize.y * 0.5f + out.height * 0.5f;
  else top = out.height;
  float y = top;
  for (size_t li = 0; li < out.lines.size(); ++li) {
    TextLine& line = out.lines[li];
    // The shift turns negative for a line wider than the box, so centred text spills out equally
    // on both sides.
    float shift = col == 0 ? 0.0f : col == 1 ? (boxSize.x - line.width) * 0.5f : boxSize.x - line.width;
    float baseline = y - ascents[li];
    for (TextRun& run : line.runs) {
      run.x += shift;
      run.baselineY = baseline;
    }
    y -= line.height;
  }
  if (settings.verticalOverflow == VerticalWrapMode::Truncate && boxSize.y > 0) {
    // Lines that do not fit completely are dropped (always keep the first).
    float used = 0;
    size_t keep = 0;
    for (; keep < out.lines.size(); ++keep) {
      // With a box of 40 and lines of 16.1, two lines use 32.2 and a third would need 48.3, so two
      // are kept.
      if (keep > 0 && used + out.lines[keep].height > boxSize.y + 1e-3f) break;
      used += out.lines[keep].height;
    }
    out.lines.resize(keep);
  }
  return out;
}

Vec2 MeasureText(const std::string& text, const TextSettings& settings) {
  TextSettings s = settings;
  s.horizontalOverflow = HorizontalWrapMode::Overflow;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  TextLayout l = LayoutText(text, s, Color::white(), {0, 0});
  return {l.width, l.height};
}
