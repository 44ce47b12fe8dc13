#pragma once
// Colour markup in UI text: <color=#RRGGBB>…</color>, <color=#RRGGBBAA>…</color> and named
// colours (<color=yellow>…</color>). Tags nest; an unclosed tag colours to the end. Anything that
// is not a well-formed tag (a lone "<", an unknown colour, a stray "</color>") stays as text, so
// markup can never make a text disappear.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ColorSpan {
  size_t begin = 0, end = 0;  // code point indices into the visible text, end exclusive
  Color color;
};

struct MarkedText {
  std::u32string text;           // the visible text, tags removed
  std::vector<ColorSpan> spans;  // innermost colour wins: later spans lie inside earlier ones
  // The colour of code point `index`, or nullopt outside every span.
  std::optional<Color> ColorAt(size_t index) const;
};

MarkedText ParseMarkup(std::u32string_view text);
// The colours a tag may name ("yellow", "red", ...); nullopt for unknown names.
std::optional<Color> NamedMarkupColor(std::string_view name);

}  // namespace eng
