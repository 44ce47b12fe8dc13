/*
 * Turns marked-up text into textured quads in two stages. Setters store their value and mark the
 * layout stale; the first bounds or drawing call after that rebuilds glyph boxes in local units,
 * which later calls reuse. The transform, the text colour and the colour spans are applied only
 * while quads are appended, so moving or tinting the text needs no new layout.
 */
#include "engine/world/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"

namespace eng {

namespace {

// Takes all four corners because a turned box can have its extremes at any of them: a 2 by 1 box
// turned 90 degrees gives bounds 1 by 2.
Rect BoundsOf(const Matrix2D& m, const Rect& r) {
  Vec2 corners[4] = {
      {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (Vec2 c : corners) {
    Vec2 p = m.MultiplyPoint(c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

WorldText::WorldText() : font_(Font::Default()) {}

void WorldText::SetText(std::string utf8) {
  if (utf8 == text_) return;
  text_ = std::move(utf8);
  Decode();
  Invalidate();
}

// Spans are cleared first, so text without a '<' keeps none from the previous text and skips the
// parser.
void WorldText::Decode() {
  spans_.clear();
  codepoints_ = DecodeUtf8(text_);
  if (codepoints_.find(U'<') == std::u32string::npos) return;
  MarkedText marked = ParseMarkup(codepoints_);
  codepoints_ = std::move(marked.text);
  spans_ = std::move(marked.spans);
}

std::string WorldText::displayText() const {
  return EncodeUtf8(codepoints_);
}

void WorldText::SetFont(std::shared_ptr<Font> font) {
  font_ = font ? std::move(font) : Font::Default();
  Invalidate();
}

void WorldText::SetFontSize(float size) {
  fontSize_ = std::max(0.0f, size);
  Invalidate();
}

// The floor of 1 keeps the division by this value in EnsureLayout finite.
void WorldText::SetPixelsPerUnit(float ppu) {
  pixelsPerUnit_ = std::max(1.0f, ppu);
  Invalidate();
}

void WorldText::SetAlignment(TextAnchor a) {
  alignment_ = a;
  Invalidate();
}

void WorldText::SetWrapWidth(float width) {
  wrapWidth_ = std::max(0.0f, width);
  Invalidate();
}

void WorldText::SetLineSpacing(float s) {
  lineSpacing_ = s;
  Invalidate();
}

void WorldText::EnsureLayout() const {
  if (layoutValid_) return;
  // Set before the early return below, so empty text is not laid out again on every call.
  layoutValid_ = true;
  glyphs_.clear();
  pages_.clear();
  localBox_ = {};
  int px = static_cast<int>(std::lround(fontSize_ * pixelsPerUnit_));
  if (!font_ || codepoints_.empty() || px <= 0) return;
  TextSettings s;
  s.font = font_.get();
  s.pixelSize = px;
  s.alignment = alignment_;
  s.horizontalOverflow = wrapWidth_ > 0 ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  s.lineSpacing = lineSpacing_;
  s.width = wrapWidth_ * pixelsPerUnit_;
  s.height = 0;  // the lines are placed about the anchor, not in a box
  TextLayout layout = LayoutText(codepoints_, s);
  // The layout's box starts at the anchor; with a wrap width the box is shifted so that the
  // anchor sits on its left edge, centre or right edge as the alignment says.
  int col = static_cast<int>(alignment_) % 3;
  // Column 0, 1 or 2 moves the box left by none, half or all of its width: 400 pixels centred
  // shift by -200. Without wrapping the width is 0 and nothing shifts.
  float shiftX = -s.width * static_cast<float>(col) / 2;
  float inv = 1.0f / pixelsPerUnit_;
  GlyphAtlas& atlas = font_->atlas();
  const float ps = static_cast<float>(GlyphAtlas::kPageSize);
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const PlacedGlyph& g : layout.glyphs) {
    LocalGlyph lg;
    lg.page = g.page;
    lg.index = g.index;
    float x0 = (g.x + shiftX) * inv, x1 = x0 + g.w * inv;
    // Layout y grows downwards and local y upwards, hence the sign: at 200 pixels per unit, g.y 20
    // and g.h 40 give a top of -0.1 and a bottom of -0.3.
    float y1 = -g.y * inv, y0 = y1 - g.h * inv;
    lg.corners[0] = {x0, y0};
    lg.corners[1] = {x0, y1};
    lg.corners[2] = {x1, y1};
    lg.corners[3] = {x1, y0};
    float u0 = g.uv.x / ps, u1 = (g.uv.x + g.uv.width) / ps;
    float vt = g.uv.y / ps, vb = (g.uv.y + g.uv.height) / ps;
    lg.uv[0] = {u0, vb};
    lg.uv[1] = {u0, vt};
    lg.uv[2] = {u1, vt};
    lg.uv[3] = {u1, vb};
    lo = {std::min(lo.x, x0), std::min(lo.y, y0)};
    hi = {std::max(hi.x, x1), std::max(hi.y, y1)};
    glyphs_.push_back(lg);
  }
  // Without glyphs, lo and hi still hold their huge starting values, so the box stays zero.
  if (!glyphs_.empty()) localBox_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  pages_.resize(static_cast<size_t>(atlas.pageCount()));
  for (int p = 0; p < atlas.pageCount(); ++p) pages_[static_cast<size_t>(p)] = atlas.PageTexture(p);
}

Rect WorldText::localBounds() const {
  EnsureLayout();
  return localBox_;
}

Rect WorldText::bounds() const {
  const Matrix2D& m = transform()->localToWorld();
  // This call also refreshes the layout, so localBox_ is current when read below.
  if (localBounds().width <= 0) {
    Vec2 p = m.MultiplyPoint({0, 0});
    return {p.x, p.y, 0, 0};
  }
  return BoundsOf(m, localBox_);
}

void WorldText::AppendQuads(std::vector<WorldQuad>& out) const {
  EnsureLayout();
  if (glyphs_.empty()) return;
  const Matrix2D& m = transform()->localToWorld();
  for (const LocalGlyph& g : glyphs_) {
    if (g.page < 0 || static_cast<size_t>(g.page) >= pages_.size()) continue;
    WorldQuad q;
    // Points into pages_, so the quad must be used before the next layout rebuild or this object's
    // destruction.
    q.texture = &pages_[static_cast<size_t>(g.page)];
    for (int i = 0; i < 4; ++i) {
      q.position[i] = m.MultiplyPoint(g.corners[i]);
      q.uv[i] = g.uv[i];
    }
    q.color = color_;
    // A later span wins where spans overlap. It replaces the colour but multiplies alpha: 0.5 in
    // both gives 0.25, so fading the whole text fades marked parts too.
    for (const ColorSpan& span : spans_)
      if (g.index >= span.begin && g.index < span.end)
        q.color = {span.color.r, span.color.g, span.color.b, span.color.a * color_.a};
    out.push_back(q);
  }
}

}  // namespace eng
