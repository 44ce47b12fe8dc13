#pragma once
// Lays out a UTF-8 string in a box: line breaking (between any two CJK characters, at spaces for
// other scripts, always at '\n'), alignment, line spacing and best fit. Works in pixels of the
// size the glyphs are rasterised at; the Text component converts to UI units.
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"

namespace eng {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// The anchors' names in prefabs and dumps.
inline constexpr EnumNames<TextAnchor, 9> kTextAnchorNames{{{
    {TextAnchor::UpperLeft, "UpperLeft"},
    {TextAnchor::UpperCenter, "UpperCenter"},
    {TextAnchor::UpperRight, "UpperRight"},
    {TextAnchor::MiddleLeft, "MiddleLeft"},
    {TextAnchor::MiddleCenter, "MiddleCenter"},
    {TextAnchor::MiddleRight, "MiddleRight"},
    {TextAnchor::LowerLeft, "LowerLeft"},
    {TextAnchor::LowerCenter, "LowerCenter"},
    {TextAnchor::LowerRight, "LowerRight"},
}}};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
  Font* font = nullptr;
  int pixelSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  float lineSpacing = 1.0f;
  float width = 0, height = 0;  // the box, pixels; a width of 0 never wraps
  bool bestFit = false;
  int bestFitMin = 10, bestFitMax = 40;  // pixel sizes tried when bestFit is on
};

struct PlacedGlyph {
  int page = 0;
  RectInt uv{};
  float x = 0, y = 0, w = 0, h = 0;  // top-left and size, pixels from the box's top-left, y down
  size_t index = 0;                  // the code point it shows
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  // Pen position before each code point and one after the last (for carets), box pixels.
  struct Caret {
    float x = 0, y = 0;  // y: top of the line
  };
  std::vector<Caret> carets;
  float lineHeight = 0;
  float width = 0, height = 0;  // extent of the laid-out lines
  int lineCount = 0;
  int pixelSize = 0;  // the size used (differs from the asked one under best fit)
};

TextLayout LayoutText(std::u32string_view text, const TextSettings& settings);
// The unwrapped size of `text` (preferred width and height of one layout without a box).
Vec2 MeasureText(std::u32string_view text, const TextSettings& settings);

}  // namespace eng
