// Text for the interface: the rich-text subset (<b>, <i>, <color=name or #hex>, <size=n>),
// measuring through a font-metrics interface, and line layout with wrapping and alignment.
// The renderer installs metrics that match its font; until then a fixed-width fallback
// keeps headless layout (preferred widths, line breaks) meaningful.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"

// Glyph measures of the font the renderer draws with, in units of the requested font size.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  // Horizontal advance of one code point at fontSize.
  virtual float Advance(uint32_t codepoint, float fontSize, bool bold, bool italic) const = 0;
  // Distance between two baselines at fontSize (before the text's lineSpacing factor).
  virtual float LineHeight(float fontSize) const { return fontSize * 1.15f; }
  // Height from a line's top to its baseline.
  virtual float Ascent(float fontSize) const { return fontSize * 0.9f; }
};

// Half a font size per character (a bit more when bold), no font needed.
class FallbackFontMetrics : public FontMetrics {
 public:
  float Advance(uint32_t codepoint, float fontSize, bool bold, bool italic) const override;
};

// The metrics every Text measures with. Never null: reset to nullptr restores the fallback.
const FontMetrics& CurrentFontMetrics();
void SetFontMetrics(std::shared_ptr<FontMetrics> metrics);

// The player's text size: every Text's font size is multiplied by it (1 = as authored). A
// text whose box cannot hold the larger size takes back as much of it as the box needs.
float TextScale();
void SetTextScale(float scale);

// Decodes UTF-8; malformed bytes come out as U+FFFD one by one.
std::vector<uint32_t> DecodeUtf8(const std::string& s);
void AppendUtf8(std::string& out, uint32_t codepoint);

// A piece of text with one style.
struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // false: the Text's own colour
  Color color;
  float size = 0;  // 0: the Text's own font size
  bool operator==(const TextStyle& o) const {
    return bold == o.bold && italic == o.italic && hasColor == o.hasColor && (!hasColor || color == o.color) &&
           size == o.size;
  }
};
struct StyledSpan {
  std::string text;
  TextStyle style;
};

// Splits rich text into spans. Tags that are not understood, and closing tags with nothing
// open, stay in the text as written, as a player would see a stray '<'.
std::vector<StyledSpan> ParseRichText(const std::string& text);
// Concatenated text of the spans (the string with recognised tags removed).
std::string StripRichText(const std::string& text);
// Colour names and "#RRGGBB" / "#RRGGBBAA" / "#RGB"; false for anything else.
bool ParseUiColor(const std::string& text, Color& out);

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  float fontSize = 14;
  bool bold = false;  // the Text's own style, combined with tags
  bool italic = false;
  bool richText = true;
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

// One styled run on a line, placed in the text's rectangle (x right, y up, origin at the
// rectangle's lower-left corner; baselineY is the run's baseline).
struct TextRun {
  std::string text;
  TextStyle style;  // size is always set here
  Color color;      // resolved: tag colour or the Text's colour
  float x = 0;
  float baselineY = 0;
  float width = 0;
};
struct TextLine {
  std::vector<TextRun> runs;
  float width = 0;
  float height = 0;
};
struct TextLayout {
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // sum of line heights
};

// Lays text out in a box of the given size. A width of 0 or less, or Overflow, never wraps.
TextLayout LayoutText(const std::string& text, const TextSettings& settings, Color baseColor, Vec2 boxSize);
// Width and height the text needs without wrapping.
Vec2 MeasureText(const std::string& text, const TextSettings& settings);
