// Font metrics for the interface's layout, measured from the font the renderer draws with.
#pragma once

#include <memory>
#include <string>

#include "platform/gl/font_atlas.h"
#include "platform/ui_text.h"

class AtlasFontMetrics : public FontMetrics {
 public:
  explicit AtlasFontMetrics(std::shared_ptr<FontAtlas> atlas) : atlas_(std::move(atlas)) {}
  float Advance(uint32_t codepoint, float fontSize, bool bold, bool italic) const override;
  float LineHeight(float fontSize) const override { return atlas_->LineHeight(fontSize); }
  float Ascent(float fontSize) const override { return atlas_->Ascent(fontSize); }

 private:
  std::shared_ptr<FontAtlas> atlas_;
};

// DejaVu Sans from its usual folder (FISHING_FONT_DIR overrides it); nullptr with a reason
// when the fonts are missing.
std::shared_ptr<FontAtlas> LoadDefaultFont(std::string* error);
// Makes every Text measure with this font (the same the renderer draws).
void InstallFontMetrics(const std::shared_ptr<FontAtlas>& atlas);
