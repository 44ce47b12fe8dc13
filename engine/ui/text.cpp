/*
 * Turns a UTF-8 string into glyph geometry for a UI rect and answers questions about size and
 * caret position. Setters store a value and mark the vertices dirty; new text or a rich-text
 * switch is also decoded at once into visible code points and colour spans. OnPopulateMesh lays
 * these out, keeps the layout with its rect and scale, and emits glyph quads or one composed
 * picture. CaretAt and IndexAt read that kept layout, so they describe the last mesh build, while
 * the preferred sizes measure afresh. Layouts are in pixels with y down; dividing by the scale and
 * flipping y gives UI units.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/frame_renderer.h"
#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng {

Text::Text() : font_(Font::Default()) {}

void Text::SetText(std::string utf8) {
  if (utf8 == text_) return;
  text_ = std::move(utf8);
  Decode();
  SetVerticesDirty();
}
void Text::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Decode();
  SetVerticesDirty();
}
void Text::Decode() {
  // Cleared before the early return, or plain text set after marked text would keep the old colour
  // ranges.
  spans_.clear();
  markupRemoved_ = false;
  codepoints_ = DecodeUtf8(text_);
  if (!richText_ || codepoints_.find(U'<') == std::u32string::npos) return;
  MarkedText marked = ParseMarkup(codepoints_);
  // Removed tags shorten the text, so a length difference is enough to detect them. When nothing
  // was removed, displayText can return the stored string without encoding it again.
  markupRemoved_ = marked.text.size() != codepoints_.size();
  codepoints_ = std::move(marked.text);
  spans_ = std::move(marked.spans);
}
std::string Text::displayText() const {
  return markupRemoved_ ? EncodeUtf8(codepoints_) : text_;
}
void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = font ? std::move(font) : Font::Default();
  SetVerticesDirty();
}
void Text::SetFontSize(int size) {
  if (size == fontSize_) return;
  fontSize_ = std::max(1, size);
  SetVerticesDirty();
}
void Text::SetAlignment(TextAnchor a) {
  alignment_ = a;
  SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
  hOverflow_ = m;
  SetVerticesDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
  vOverflow_ = m;
  SetVerticesDirty();
}
void Text::SetLineSpacing(float s) {
  lineSpacing_ = s;
  SetVerticesDirty();
}
void Text::SetResizeTextForBestFit(bool on) {
  bestFit_ = on;
  SetVerticesDirty();
}
void Text::SetBestFitRange(int minSize, int maxSize) {
  // The minimum is settled first and the maximum raised to it, so the range cannot be inverted:
  // (20, 12) becomes 20..20.
  bestMin_ = std::max(1, minSize);
  bestMax_ = std::max(bestMin_, maxSize);
  SetVerticesDirty();
}

float Text::Scale() const {
  const Canvas* c = canvas();
  // The floor of 0.01 keeps the divisions by this scale in the preferred sizes away from zero.
  return c ? std::max(0.01f, c->scaleFactor()) : 1.0f;
}

TextSettings Text::Settings(float ppu, const Rect& rect) const {
  TextSettings s;
  s.font = font_.get();
  // Font size 32 at 1.5 pixels per unit is rasterised at 48; a tiny scale still gives at least 1
  // pixel.
  s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * ppu)));
  s.alignment = alignment_;
  s.horizontalOverflow = hOverflow_;
  s.verticalOverflow = vOverflow_;
  s.lineSpacing = lineSpacing_;
  s.width = rect.width * ppu;
  s.height = rect.height * ppu;
  s.bestFit = bestFit_;
  s.bestFitMin = std::max(1, static_cast<int>(std::lround(static_cast<float>(bestMin_) * ppu)));
  s.bestFitMax = std::max(1, static_cast<int>(std::lround(static_cast<float>(bestMax_) * ppu)));
  return s;
}

void Text::OnPopulateMesh(UiMesh& mesh, const Rect& rect, float ppu) {
  // Reset before the early return, so emptied text leaves no stale carets behind. The rect and
  // scale are stored even then, because CaretAt places the caret of an empty text from them.
  layout_ = {};
  layoutRect_ = rect;
  layoutScale_ = ppu;
  if (!font_ || codepoints_.empty()) return;
  layout_ = LayoutText(codepoints_, Settings(ppu, rect));
  // A one-colour picture cannot show coloured parts: marked texts always draw as glyphs.
  if (FrameRenderer* fr = FrameRenderer::Get(); fr && fr->textAsPictures && spans_.empty())
    return ComposePicture(mesh, rect, ppu);
  picture_.reset();
  GlyphAtlas& atlas = font_->atlas();
  float inv = 1.0f / ppu;
  const Color w = Color::White();
  // Glyphs grouped by atlas page so each page is one part of the mesh.
  for (int page = 0; page < atlas.pageCount(); ++page) {
    bool any = false;
    for (const PlacedGlyph& g : layout_.glyphs) {
      if (g.page != page) continue;
      // The texture is chosen at the page's first glyph, so pages this text does not use add no
      // empty parts.
      if (!any) {
        mesh.UseTexture(atlas.PageTexture(page));
        any = true;
      }
      float ps = static_cast<float>(GlyphAtlas::kPageSize);
      float x0 = rect.xMin() + g.x * inv, x1 = x0 + g.w * inv;
      // Layout y runs down from the top of the rect. With yMax 50 and ppu 2, a glyph at y 10 and
      // 20 high spans 45 down to 35.
      float y1 = rect.yMax() - g.y * inv, y0 = y1 - g.h * inv;
      float u0 = g.uv.x / ps, u1 = (g.uv.x + g.uv.width) / ps;
      float vt = g.uv.y / ps, vb = (g.uv.y + g.uv.height) / ps;
      std::optional<Color> marked;
      // The loop goes on after a match, so where spans overlap the last one in the list wins; a
      // span's end is exclusive.
      for (const ColorSpan& span : spans_)
        if (g.index >= span.begin && g.index < span.end) marked = span.color;
      const Color c = marked.value_or(w);
      UiVertex q[4] = {{{x0, y0}, c, {u0, vb}, marked.has_value()},
                       {{x0, y1}, c, {u0, vt}, marked.has_value()},
                       {{x1, y1}, c, {u1, vt}, marked.has_value()},
                       {{x1, y0}, c, {u1, vb}, marked.has_value()}};
      mesh.AddQuad(q);
    }
  }
}

// Merges the laid-out glyphs into one image the size of their bounds and draws it as a single
// quad. It relies on layout_ having just been built at the same ppu.
void Text::ComposePicture(UiMesh& mesh, const Rect& rect, float ppu) {
  if (layout_.glyphs.empty()) return;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const PlacedGlyph& g : layout_.glyphs) {
    x0 = std::min(x0, g.x);
    y0 = std::min(y0, g.y);
    x1 = std::max(x1, g.x + g.w);
    y1 = std::max(y1, g.y + g.h);
  }
  // Bounds grow outwards to whole pixels: glyphs from x 2.3 to 10.6 give ox 2 and w 9.
  int ox = static_cast<int>(std::floor(x0)), oy = static_cast<int>(std::floor(y0));
  int w = static_cast<int>(std::ceil(x1)) - ox, h = static_cast<int>(std::ceil(y1)) - oy;
  if (w <= 0 || h <= 0) return;
  if (!picture_) {
    picture_ = std::make_shared<DynamicTexture>();
    picture_->id = NewTextureId();
  }
  Image& img = picture_->image;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Every pixel is white and only alpha carries the shape, so filtering at glyph edges does not
  // mix in black.
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  GlyphAtlas& atlas = font_->atlas();
  for (const PlacedGlyph& g : layout_.glyphs) {
    const Image* page = atlas.PageTexture(g.page).image();
    if (!page) continue;
    // Positions are rounded and the copied size comes from the atlas box, so pixels may fall
    // outside the image; the checks on ty and tx drop them.
    int gx = static_cast<int>(std::lround(g.x)) - ox, gy = static_cast<int>(std::lround(g.y)) - oy;
    for (int y = 0; y < g.uv.height; ++y) {
      int ty = gy + y;
      if (ty < 0 || ty >= h) continue;
      const uint8_t* src =
          &page->rgba[(static_cast<size_t>(g.uv.y + y) * page->width + g.uv.x) * 4 + 3];
      uint8_t* dst = &img.rgba[(static_cast<size_t>(ty) * w) * 4 + 3];
      for (int x = 0; x < g.uv.width; ++x) {
        int tx = gx + x;
        if (tx < 0 || tx >= w) continue;
        uint8_t& d = dst[tx * 4];
        d = std::max(d, src[x * 4]);  // neighbours may overlap by a pixel
      }
    }
  }
  picture_->dirty = {};  // whole picture
  // The texture and its id are reused from build to build, so the version is what marks new
  // contents.
  ++picture_->version;
  TextureRef t;
  t.dynamic = picture_;
  mesh.UseTexture(t);
  float inv = 1.0f / ppu;
  float qx0 = rect.xMin() + static_cast<float>(ox) * inv, qx1 = qx0 + static_cast<float>(w) * inv;
  float qy1 = rect.yMax() - static_cast<float>(oy) * inv, qy0 = qy1 - static_cast<float>(h) * inv;
  Color white = Color::White();
  UiVertex q[4] = {{{qx0, qy0}, white, {0, 1}},
                   {{qx0, qy1}, white, {0, 0}},
                   {{qx1, qy1}, white, {1, 0}},
                   {{qx1, qy0}, white, {1, 1}}};
  mesh.AddQuad(q);
}

float Text::preferredWidth() const {
  if (!font_ || codepoints_.empty()) return 0;
  float ppu = Scale();
  return MeasureText(codepoints_, Settings(ppu, {})).x / ppu;
}

float Text::preferredHeight() const {
  // Best fit is turned off and vertical overflow allowed below, so the result depends on the
  // rect's width but not on its current height.
  if (!font_) return 0;
  float ppu = Scale();
  Rect r = rectTransform() ? rectTransform()->rect() : Rect{};
  TextSettings s = Settings(ppu, r);
  s.bestFit = false;
  s.verticalOverflow = VerticalWrapMode::Overflow;
  s.height = 0;
  // Empty text still takes one line, so its preferred height does not collapse to zero.
  if (codepoints_.empty()) return static_cast<float>(font_->MetricsAt(s.pixelSize).lineSkip) / ppu;
  TextLayout l = LayoutText(codepoints_, s);
  return l.height / ppu;
}

Text::CaretPlace Text::CaretAt(size_t index) const {
  CaretPlace c;
  const Rect& r = layoutRect_;
  float inv = 1.0f / layoutScale_;
  if (layout_.carets.empty()) {
    // Nothing laid out yet: the caret sits at the aligned start of an empty line.
    float lh = font_ ? static_cast<float>(
                           font_->MetricsAt(std::max(1, static_cast<int>(fontSize_ * layoutScale_)))
                               .lineSkip) *
                           inv
                     : static_cast<float>(fontSize_);
    // Anchors count row by row, three to a row: value 5 gives column 2 and row 1, the right edge
    // at middle height.
    int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    c.x = col == 0 ? r.xMin() : col == 1 ? r.center().x : r.xMax();
    c.top = row == 0 ? r.yMax() : row == 1 ? r.center().y + lh / 2 : r.yMin() + lh;
    c.bottom = c.top - lh;
    return c;
  }
  // An index past the end lands on the last caret; the empty case has already returned, so the
  // subtraction cannot wrap.
  index = std::min(index, layout_.carets.size() - 1);
  const auto& k = layout_.carets[index];
  c.x = r.xMin() + k.x * inv;
  c.top = r.yMax() - k.y * inv;
  c.bottom = c.top - layout_.lineHeight * inv;
  return c;
}

size_t Text::IndexAt(Vec2 p) const {
  if (layout_.carets.empty()) return 0;
  float inv = 1.0f / layoutScale_;
  size_t best = 0;
  float bestScore = 1e30f;
  for (size_t i = 0; i < layout_.carets.size(); ++i) {
    const auto& k = layout_.carets[i];
    float x = layoutRect_.xMin() + k.x * inv;
    float top = layoutRect_.yMax() - k.y * inv, bottom = top - layout_.lineHeight * inv;
    float dy = p.y > top ? p.y - top : p.y < bottom ? bottom - p.y : 0;
    // Vertical distance weighs a thousandfold, so the line is chosen before the column: a caret
    // 900 units away on the pointed line (900) beats one straight above but 1 unit off (1000). On
    // a tie the earlier index stays.
    float score = dy * 1000 + std::fabs(p.x - x);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

}  // namespace eng
