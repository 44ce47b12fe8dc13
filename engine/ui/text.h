#pragma once
// UTF-8 text in a UI rect (Chinese included), drawn from the font's glyph atlas. Glyphs are
// rasterised at the size they appear on screen (font size times the canvas scale), once; a text
// that does not change costs no rasterising and no layout.
//
// Rich text (on by default): <color=#RRGGBB>…</color>, <color=#RRGGBBAA>…</color> and named
// colours such as <color=yellow> colour parts of the text; a marked part shows its own colour in
// place of the text's (the text's alpha still applies). See engine/text/markup.h.
#include <memory>
#include <string>

#include "engine/text/markup.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace eng {

class Font;

class Text : public Graphic {
 public:
  Text();
  // The text as set, markup included.
  const std::string& text() const { return text_; }
  void SetText(std::string utf8);
  bool richText() const { return richText_; }
  // Off: tags are shown as typed (input fields).
  void SetRichText(bool on);
  const std::shared_ptr<Font>& font() const { return font_; }
  // Swaps the typeface at run time; nullptr falls back to the default CJK font.
  void SetFont(std::shared_ptr<Font> font);
  int fontSize() const { return fontSize_; }  // UI units
  void SetFontSize(int size);
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a);
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m);
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m);
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  // Best fit: the largest size in [min, max] at which the text fits its rect.
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool on);
  void SetBestFitRange(int minSize, int maxSize);

  // Unwrapped width and the height at the current width, UI units.
  float preferredWidth() const;
  float preferredHeight() const;
  Vec2 preferredSize() const override { return {preferredWidth(), preferredHeight()}; }
  // What the player reads: the text without its markup.
  std::string displayText() const override;

  // Caret position before code point `index` (UI units, local space; x, and the line's top and
  // bottom), from the last layout.
  struct CaretPlace {
    float x = 0, top = 0, bottom = 0;
  };
  CaretPlace CaretAt(size_t index) const;
  // Indices count visible code points (markup removed).
  // The code point index nearest to a local point (for clicking into an input field).
  size_t IndexAt(Vec2 localPoint) const;
  // The layout of the last mesh build (pixels of the rasterised size).
  const TextLayout& layout() const { return layout_; }

 protected:
  void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelsPerUnit) override;

 private:
  TextSettings Settings(float pixelsPerUnit, const Rect& rect) const;
  void ComposePicture(UiMesh& mesh, const Rect& rect, float pixelsPerUnit);
  float Scale() const;

  void Decode();

  std::string text_;
  std::u32string codepoints_;  // visible code points (markup removed)
  std::vector<ColorSpan> spans_;
  bool richText_ = true;
  bool markupRemoved_ = false;
  std::shared_ptr<Font> font_;
  int fontSize_ = 32;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Overflow;
  float lineSpacing_ = 1;
  bool bestFit_ = false;
  int bestMin_ = 10, bestMax_ = 40;
  TextLayout layout_;
  std::shared_ptr<DynamicTexture> picture_;
  Rect layoutRect_{};
  float layoutScale_ = 1;
};

}  // namespace eng
