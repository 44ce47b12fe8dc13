/*
 * Strips colour tags from UTF-32 text and records which ranges of the remaining text they
 * coloured. ParseMarkup scans once, appending a span for each opening tag and using a stack of
 * span indices to match closing tags to the latest open one. TagColor resolves the tag's value as
 * hex or as a name.
 */
#include "engine/text/markup.h"

#include <cctype>

#include "engine/core/hex_color.h"

namespace eng {

namespace {

constexpr std::u32string_view kOpen = U"<color=";
constexpr std::u32string_view kClose = U"</color>";

// Lowercasing makes "RED" match "red". Characters above 127 are refused before the cast to char
// could cut them down to a different letter.
std::optional<Color> TagColor(std::u32string_view value) {
  std::string ascii;
  for (char32_t c : value) {
    if (c > 127) return std::nullopt;
    ascii += static_cast<char>(std::tolower(static_cast<int>(c)));
  }
  if (!ascii.empty() && ascii[0] == '#') return ParseHexColor(ascii);
  return NamedMarkupColor(ascii);
}

}  // namespace

std::optional<Color> NamedMarkupColor(std::string_view name) {
  struct Named {
    std::string_view name;
    Color color;
  };
  static const Named kNames[] = {
      {"yellow", Color::Rgba8(255, 235, 4)},
      {"red", Color::Rgba8(255, 0, 0)},
      {"green", Color::Rgba8(0, 128, 0)},
      {"blue", Color::Rgba8(0, 0, 255)},
      {"white", Color::White()},
      {"black", Color::Black()},
      {"orange", Color::Rgba8(255, 165, 0)},
  };
  for (const Named& n : kNames)
    if (n.name == name) return n.color;
  return std::nullopt;
}

// Spans are in the order their tags opened, so the last match is the innermost.
std::optional<Color> MarkedText::ColorAt(size_t index) const {
  std::optional<Color> c;
  for (const ColorSpan& s : spans)
    if (index >= s.begin && index < s.end) c = s.color;
  return c;
}

// For "a<color=red>b</color>c" the text becomes "abc" with one span from 1 to 2. A tag that is not
// accepted falls through to the push at the bottom, one character at a time.
MarkedText ParseMarkup(std::u32string_view in) {
  MarkedText out;
  out.text.reserve(in.size());
  std::vector<size_t> open;  // indices into out.spans of the tags still open
  for (size_t i = 0; i < in.size();) {
    if (in[i] == '<') {
      if (in.substr(i, kOpen.size()) == kOpen) {
        size_t close = in.find('>', i + kOpen.size());
        if (close != std::u32string_view::npos) {
          if (auto c = TagColor(in.substr(i + kOpen.size(), close - i - kOpen.size()))) {
            open.push_back(out.spans.size());
            out.spans.push_back({out.text.size(), std::u32string::npos, *c});
            i = close + 1;
            continue;
          }
        }
      } else if (in.substr(i, kClose.size()) == kClose && !open.empty()) {
        out.spans[open.back()].end = out.text.size();
        open.pop_back();
        i += kClose.size();
        continue;
      }
    }
    out.text.push_back(in[i++]);
  }
  // Must run before the erase below, which would shift the indices held in open.
  for (size_t s : open) out.spans[s].end = out.text.size();
  // Empty spans colour nothing.
  std::erase_if(out.spans, [](const ColorSpan& s) { return s.begin == s.end; });
  return out;
}

}  // namespace eng
