/*
 * Connects the glyph atlas to the layout's font metrics. The result of LoadDefaultFont can go
 * straight to InstallFontMetrics, as a null atlas leaves the current metrics in place.
 */
#include "platform/gl/atlas_font_metrics.h"

#include <cstdlib>

float AtlasFontMetrics::Advance(uint32_t codepoint, float fontSize, bool bold, bool /*italic*/) const {
  // Italic is drawn slanted from the upright glyphs, so it advances the same.
  return atlas_->Advance(codepoint, fontSize, bold);
}

std::shared_ptr<FontAtlas> LoadDefaultFont(std::string* error) {
  std::string folder = FontAtlas::DefaultFolder();
  // An empty variable counts as unset. The slash is added because the file names are joined on
  // directly.
  if (const char* dir = std::getenv("FISHING_FONT_DIR"); dir && *dir) folder = std::string(dir) + "/";
  auto atlas = std::make_shared<FontAtlas>();
  if (!atlas->Load(folder + "DejaVuSans.ttf", folder + "DejaVuSans-Bold.ttf", error)) return nullptr;
  return atlas;
}

void InstallFontMetrics(const std::shared_ptr<FontAtlas>& atlas) {
  if (atlas) SetFontMetrics(std::make_shared<AtlasFontMetrics>(atlas));
}
