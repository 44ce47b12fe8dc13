/*
 * Wraps FreeType for two jobs: cutting colour glyphs out of a bitmap emoji font, and drawing a
 * line of text in one colour. Each Open stores a handle as soon as it exists, so the destructor
 * can release a half-opened font. Glyph and Render both load into their face's single glyph slot,
 * so one font object must not draw on two threads at once.
 */
#include "emoji_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace cg {

namespace {
FT_Face AsFace(void* p) {
  return static_cast<FT_Face>(p);
}
}  // namespace

EmojiFont::~EmojiFont() {
  // The face goes first, because FT_Done_FreeType also discards the library's remaining faces and
  // the reverse order would release it twice.
  if (face_) FT_Done_Face(AsFace(face_));
  if (lib_) FT_Done_FreeType(static_cast<FT_Library>(lib_));
}

std::unique_ptr<EmojiFont> EmojiFont::Open(const std::string& path) {
  std::unique_ptr<EmojiFont> f(new EmojiFont());
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return nullptr;
  f->lib_ = lib;
  FT_Face face;
  if (FT_New_Face(lib, path.c_str(), 0, &face)) {
    std::fprintf(stderr, "contentgen: cannot open emoji font %s\n", path.c_str());
    return nullptr;
  }
  f->face_ = face;
  if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0)) {
    std::fprintf(stderr, "contentgen: %s has no bitmap strike\n", path.c_str());
    return nullptr;
  }
  return f;
}

bool EmojiFont::Has(uint32_t cp) const {
  return FT_Get_Char_Index(AsFace(face_), cp) != 0;
}

const Canvas& EmojiFont::Glyph(uint32_t cp) {
  auto it = cache_.find(cp);
  if (it != cache_.end()) return it->second;
  // The entry is made before loading, so a glyph that fails is remembered as an empty canvas. Map
  // nodes stay put, so references returned earlier survive later insertions.
  Canvas& out = cache_[cp];
  FT_Face face = AsFace(face_);
  FT_UInt gi = FT_Get_Char_Index(face, cp);
  if (!gi || FT_Load_Glyph(face, gi, FT_LOAD_COLOR)) return out;
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.pixel_mode != FT_PIXEL_MODE_BGRA) return out;
  Canvas full(int(bm.width), int(bm.rows));
  for (unsigned y = 0; y < bm.rows; ++y) {
    const uint8_t* s = bm.buffer + y * bm.pitch;
    uint8_t* d = full.Row(int(y));
    for (unsigned x = 0; x < bm.width; ++x) {
      // FreeType hands out premultiplied BGRA, which matches our premultiplied layout.
      d[x * 4 + 0] = s[x * 4 + 2];
      d[x * 4 + 1] = s[x * 4 + 1];
      d[x * 4 + 2] = s[x * 4 + 0];
      d[x * 4 + 3] = s[x * 4 + 3];
    }
  }
  RectI b = OpaqueBounds(full, 8);
  if (b.w > 0) out = Crop(full, b);
  return out;
}

TextFont::~TextFont() {
  if (face_) FT_Done_Face(AsFace(face_));
  if (lib_) FT_Done_FreeType(static_cast<FT_Library>(lib_));
}

std::unique_ptr<TextFont> TextFont::Open(const std::string& path) {
  std::unique_ptr<TextFont> f(new TextFont());
  FT_Library lib;
  if (FT_Init_FreeType(&lib)) return nullptr;
  f->lib_ = lib;
  FT_Face face;
  if (FT_New_Face(lib, path.c_str(), 0, &face)) return nullptr;
  f->face_ = face;
  return f;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    uint8_t c = uint8_t(s[i]);
    // The lead byte gives the length, and each following byte adds six bits. For C3 A9, C3 >> 5 is
    // 6, so n is 2 and cp starts at 3; then (3 << 6) | 0x29 gives 0xE9. A sequence cut off by the
    // end of the string stops there.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (uint8_t(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

Canvas TextFont::Render(const std::string& utf8, int px, Color color) {
  FT_Face face = AsFace(face_);
  FT_Set_Pixel_Sizes(face, 0, px);
  auto cps = DecodeUtf8(utf8);
  // FreeType metrics count in 64ths of a pixel, and the descender is negative below the baseline:
  // -320 gives a desc of 5. The baseline lies asc rows down.
  int asc = int(face->size->metrics.ascender >> 6), desc = int(-face->size->metrics.descender >> 6);
  int width = 0;
  for (uint32_t cp : cps) {
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT)) continue;
    width += int(face->glyph->advance.x >> 6);
  }
  Canvas out(std::max(width, 1), asc + desc);
  int pen = 0;
  for (uint32_t cp : cps) {
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER)) continue;
    const FT_Bitmap& bm = face->glyph->bitmap;
    int ox = pen + face->glyph->bitmap_left, oy = asc - face->glyph->bitmap_top;
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x) {
        int dx = ox + int(x), dy = oy + int(y);
        // The canvas is sized from advances, but a glyph's bitmap may reach beyond its advance or
        // the line's height.
        if (dx < 0 || dy < 0 || dx >= out.width() || dy >= out.height()) continue;
        out.Blend(dx, dy, color, bm.buffer[y * bm.pitch + x] / 255.f);
      }
    pen += int(face->glyph->advance.x >> 6);
  }
  return out;
}

}  // namespace cg
