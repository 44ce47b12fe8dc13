#pragma once
// Text standing in the world (a price on a lock marker, a line in a speech bubble): drawn in the
// world pass among the sprites, sorted by the same sorting layer, order and groups, moved, turned
// and scaled by its transform. Sizes are world units; glyphs are rasterised at `fontSize` times
// `pixelsPerUnit` pixels (the density of the home art, so the text stays crisp at the closest
// zoom). The object's position is the anchor point: `alignment` says which point of the text's
// box sits there (MiddleCenter: the text is centred on it). Colour markup works as on UI texts
// (engine/text/markup.h). Layout is redone only when something it depends on changes.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/text/markup.h"
#include "engine/text/text_layout.h"
#include "engine/world/color_target.h"
#include "engine/world/renderer2d.h"

namespace eng {

class Font;

class WorldText : public Renderer2D, public ColorTarget {
 public:
  WorldText();

  const std::string& text() const { return text_; }
  void SetText(std::string utf8);
  // What the player reads: the text without its markup.
  std::string displayText() const;
  const std::shared_ptr<Font>& font() const { return font_; }
  // nullptr falls back to the default CJK font.
  void SetFont(std::shared_ptr<Font> font);
  float fontSize() const { return fontSize_; }  // world units (the em height)
  void SetFontSize(float size);
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  void SetPixelsPerUnit(float ppu);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  // Lines wrap at this width (world units); 0 never wraps.
  float wrapWidth() const { return wrapWidth_; }
  void SetWrapWidth(float width);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  Color color() const override { return color_; }
  void SetColor(Color c) override { color_ = c; }

  // The laid-out text's box in local units (before the transform); zero size when empty.
  Rect localBounds() const;
  Rect bounds() const override;
  void AppendQuads(std::vector<WorldQuad>& out) const override;

 private:
  void Decode();
  void Invalidate() { layoutValid_ = false; }
  void EnsureLayout() const;

  std::string text_;
  std::u32string codepoints_;
  std::vector<ColorSpan> spans_;
  std::shared_ptr<Font> font_;
  float fontSize_ = 0.32f;
  float pixelsPerUnit_ = 200;
  TextAnchor alignment_ = TextAnchor::MiddleCenter;
  float wrapWidth_ = 0;
  float lineSpacing_ = 1;
  Color color_ = Color::White();

  // Glyph quads in local units, rebuilt with the layout.
  struct LocalGlyph {
    int page = 0;
    Vec2 corners[4];
    Vec2 uv[4];
    size_t index = 0;
  };
  mutable bool layoutValid_ = false;
  mutable std::vector<LocalGlyph> glyphs_;
  mutable std::vector<TextureRef> pages_;
  mutable Rect localBox_{};
};

}  // namespace eng
