/*
 * Turns text into glyph rectangles and caret positions inside a box. BreakLines splits the text
 * into ranges with measured widths, and LayoutAt aligns those lines and places glyphs from the
 * atlas. LayoutText chooses the pixel size, running LayoutAt without placement for each size it
 * tries. MeasureText takes the same path without a box, so both share one set of line and height
 * rules. Trial passes use advances alone and so add no bitmaps to the atlas.
 */
#include "engine/text/text_layout.h"

#include <cmath>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace eng {

namespace {

bool IsWide(char32_t c) {
  // CJK, kana, hangul, full-width forms and CJK punctuation: a line may break on either side.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
// Closing punctuation that must not start a line.
bool NoBreakBefore(char32_t c) {
  // The array includes the literal's closing zero. The loop skips it, because BreakLines passes 0
  // for the character after the end of the text.
  static const char32_t kList[] = U"，。、；：？！）》」』】〕…—,.;:?!)]}%";
  for (char32_t k : kList)
    if (k && k == c) return true;
  return false;
}

struct Line {
  size_t begin, end;  // code point range, '\n' excluded
  float width;
};

// Fills each line greedily and returns at least one line: empty text gives one empty line, and
// "a\n" gives two.
std::vector<Line> BreakLines(std::u32string_view text, int px, float maxWidth, bool wrap,
                             GlyphAtlas& atlas) {
  std::vector<Line> lines;
  size_t begin = 0;
  float pen = 0;
  size_t lastBreak = std::string::npos;  // break opportunity: the next line starts here
  auto advance = [&](char32_t c) { return static_cast<float>(atlas.Advance(c, px)); };
  // Spaces count only once a visible character follows, so trailing ones do not shift centred or
  // right-aligned lines.
  auto trimmedWidth = [&](size_t b, size_t e) {
    float w = 0, trailing = 0;
    for (size_t i = b; i < e; ++i) {
      float a = advance(text[i]);
      if (text[i] == ' ')
        trailing += a;
      else {
        w += trailing + a;
        trailing = 0;
      }
    }
    return w;
  };
  // Runs one step past the end so that the last line is closed by the same branch as '\n'.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      lines.push_back({begin, i, trimmedWidth(begin, i)});
      begin = i + 1;
      pen = 0;
      lastBreak = std::string::npos;
      continue;
    }
    char32_t c = text[i];
    float a = advance(c);
    // Requiring i > begin leaves at least one character on a line, however narrow the box. Spaces
    // may hang over the edge. With advances of 10 and a width of 50, "ab cdef" overflows at 'e':
    // the cut goes back to 3, the first line measures 20, and "cdef" starts the next.
    if (wrap && maxWidth > 0 && i > begin && c != ' ' && pen + a > maxWidth + 0.01f) {
      size_t cut = lastBreak != std::string::npos && lastBreak > begin ? lastBreak : i;
      // Keep closing punctuation with the character before it.
      if (cut == i && NoBreakBefore(c) && i - 1 > begin) cut = i - 1;
      lines.push_back({begin, cut, trimmedWidth(begin, cut)});
      begin = cut;
      while (begin < text.size() && text[begin] == ' ') ++begin;
      pen = 0;
      // Characters between the cut and i have moved to the new line, so their advances are counted
      // again. The space skip above cannot pass i, since c is not a space.
      for (size_t k = begin; k < i; ++k) pen += advance(text[k]);
      lastBreak = std::string::npos;
    }
    pen += a;
    char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
    // A break is allowed after a space, or next to a wide character unless closing punctuation
    // comes next.
    if (c == ' ' || ((IsWide(c) || IsWide(next)) && !NoBreakBefore(next))) lastBreak = i + 1;
  }
  return lines;
}

// Needs a non-null s.font. With place false it fills in the sizes but no glyphs, and sets carets
// only at line starts.
TextLayout LayoutAt(std::u32string_view text, const TextSettings& s, int px, GlyphAtlas& atlas,
                    bool place = true) {
  TextLayout out;
  out.pixelSize = px;
  Font::Metrics m = s.font->MetricsAt(px);
  out.lineHeight = static_cast<float>(m.lineSkip) * s.lineSpacing;
  bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
  std::vector<Line> lines = BreakLines(text, px, s.width, wrap, atlas);
  if (s.verticalOverflow == VerticalWrapMode::Truncate && s.height > 0) {
    // A height of 100 with lines of 30 keeps 3 lines. The lower bound of 1 avoids dividing by
    // zero.
    size_t fit =
        static_cast<size_t>(std::floor((s.height + 0.01f) / std::max(1.0f, out.lineHeight)));
    if (lines.size() > fit) lines.resize(fit);
  }
  out.lineCount = static_cast<int>(lines.size());
  float total = out.lineHeight * static_cast<float>(lines.size());
  // The last line counts from ascent to descent instead of a full line skip; descent is normally
  // negative. Three lines of 20 with ascent 15 and descent -4 are 59 high.
  if (!lines.empty()) total -= out.lineHeight - static_cast<float>(m.ascent - m.descent);
  out.height = std::max(0.0f, total);
  // Relies on TextAnchor running row by row: MiddleRight is 5, giving column 2 and row 1.
  int col = static_cast<int>(s.alignment) % 3, row = static_cast<int>(s.alignment) / 3;
  float top = row == 0 ? 0 : row == 1 ? (s.height - out.height) / 2 : s.height - out.height;
  out.carets.assign(text.size() + 1, {});
  out.glyphs.reserve(text.size());
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& L = lines[li];
    out.width = std::max(out.width, L.width);
    float x = col == 0 ? 0 : col == 1 ? (s.width - L.width) / 2 : s.width - L.width;
    x = std::round(x);
    float y = std::round(top + out.lineHeight * static_cast<float>(li));
    size_t fillFrom = li == 0 ? 0 : L.begin;
    for (size_t k = fillFrom; k <= L.begin && k < out.carets.size(); ++k) out.carets[k] = {x, y};
    if (!place) continue;
    for (size_t i = L.begin; i < L.end; ++i) {
      out.carets[i] = {x, y};
      const Glyph& g = atlas.Get(text[i], px);
      if (g.page >= 0)
        out.glyphs.push_back({g.page, g.uv, x + static_cast<float>(g.offsetX),
                              y + static_cast<float>(g.offsetY), static_cast<float>(g.uv.width),
                              static_cast<float>(g.uv.height), i});
      x += static_cast<float>(g.advance);
    }
    // A newline, spaces dropped at a break and text cut off by truncation have no place of their
    // own, so their carets sit at the end of the line before them.
    size_t stop = li + 1 < lines.size() ? lines[li + 1].begin : text.size() + 1;
    for (size_t k = L.end; k < stop && k < out.carets.size(); ++k) out.carets[k] = {x, y};
  }
  return out;
}

}  // namespace

TextLayout LayoutText(std::u32string_view text, const TextSettings& s) {
  if (!s.font) return {};
  GlyphAtlas& atlas = s.font->atlas();
  if (!s.bestFit || s.width <= 0 || s.height <= 0) return LayoutAt(text, s, s.pixelSize, atlas);
  // Largest size whose lines all fit the box.
  TextSettings probe = s;
  // Truncation would hide the surplus lines and make sizes that are too tall seem to fit.
  probe.verticalOverflow = VerticalWrapMode::Overflow;
  int lo = std::max(1, s.bestFitMin), hi = std::max(lo, s.bestFitMax), best = lo;
  // Binary search, which takes it that a size below a fitting one fits too. For 10 to 40 it tries
  // 25 first, then 33 if that fits or 17 if not. When nothing fits, best stays at the minimum.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    TextLayout l = LayoutAt(text, probe, mid, atlas, false);
    bool fits = l.height <= s.height + 0.5f && l.width <= s.width + 0.5f;
    if (fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return LayoutAt(text, s, best, atlas);
}

// Measures at pixelSize even when best fit is on. A null font gives a zero size.
Vec2 MeasureText(std::u32string_view text, const TextSettings& s) {
  if (!s.font) return {};
  GlyphAtlas& atlas = s.font->atlas();
  TextSettings free = s;
  free.width = 0;
  free.height = 0;
  free.bestFit = false;
  free.horizontalOverflow = HorizontalWrapMode::Overflow;
  free.verticalOverflow = VerticalWrapMode::Overflow;
  TextLayout l = LayoutAt(text, free, s.pixelSize, atlas, false);
  return {l.width, l.height};
}

}  // namespace eng
