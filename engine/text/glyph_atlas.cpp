/*
 * Rasterises glyphs on demand, crops them to their ink and packs them into page images that
 * renderers reach through PageTexture. Get answers from its cache or runs Rasterize, which asks
 * Allocate for a spot and copies the coverage into the page's alpha. Advance serves measuring and
 * needs no bitmap: it looks in the glyph cache, then its own cache, then asks SDL_ttf. Nothing is
 * evicted, so entries and pages last as long as the atlas.
 */
#include "engine/text/glyph_atlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/render/sprite.h"
#include "engine/text/font.h"

namespace eng {

namespace {
std::atomic<uint64_t> rasterCount{0};
constexpr int kPad = 1;  // transparent border so bilinear sampling never bleeds in a neighbour
}  // namespace

struct GlyphAtlas::Page {
  std::shared_ptr<DynamicTexture> texture = std::make_shared<DynamicTexture>();
  // Shelf packing: rows of glyphs of similar height.
  struct Shelf {
    // x is the next free column of the row.
    int y, height, x;
  };
  std::vector<Shelf> shelves;
  // First pixel row below the last shelf.
  int nextY = 0;
};

GlyphAtlas::~GlyphAtlas() = default;

uint64_t GlyphAtlas::rasterizations() {
  return rasterCount.load();
}

// The key holds the size in the high 32 bits and the code point in the low ones: size 16 with 'A'
// (0x41) gives 0x1000000041. Failed glyphs are cached as well and not retried. The returned
// reference survives later insertions, because unordered_map does not move its elements.
const Glyph& GlyphAtlas::Get(uint32_t codepoint, int pixelSize) {
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Rasterize(codepoint, pixelSize)).first->second;
}

int GlyphAtlas::Advance(uint32_t codepoint, int pixelSize) {
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
  auto g = glyphs_.find(key);
  if (g != glyphs_.end()) return g->second.advance;
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_Font* f = font_->AtSize(pixelSize))
    TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance);
  // A failed lookup is stored as 0, so it is not repeated.
  advances_[key] = advance;
  return advance;
}

TextureRef GlyphAtlas::PageTexture(int page) const {
  TextureRef t;
  if (page < 0 || page >= pageCount()) return t;
  t.dynamic = pages_[static_cast<size_t>(page)]->texture;
  return t;
}

// Returns the position of the ink, inside its border. With the border included, the largest glyph
// that fits a 1024 page is 1022 pixels a side; a larger one gets false.
bool GlyphAtlas::Allocate(int w, int h, int* page, int* x, int* y) {
  if (w + 2 * kPad > kPageSize || h + 2 * kPad > kPageSize) return false;
  int need = h + 2 * kPad, wide = w + 2 * kPad;
  auto tryPage = [&](Page& p) {
    for (auto& s : p.shelves) {
      // A shelf takes glyphs from 70% of its height up to its full height, which limits wasted
      // rows: a shelf of 20 accepts 14 to 20, while 13 has to start a new shelf.
      if (need <= s.height && need * 10 >= s.height * 7 && s.x + wide <= kPageSize) {
        *x = s.x + kPad;
        *y = s.y + kPad;
        s.x += wide;
        return true;
      }
    }
    if (p.nextY + need <= kPageSize) {
      p.shelves.push_back({p.nextY, need, wide});
      *x = kPad;
      *y = p.nextY + kPad;
      p.nextY += need;
      return true;
    }
    return false;
  };
  // Only the newest page is tried; space left on earlier pages stays unused.
  if (!pages_.empty() && tryPage(*pages_.back())) {
    *page = pageCount() - 1;
    return true;
  }
  auto p = std::make_shared<Page>();
  Image& img = p->texture->image;
  img.width = img.height = kPageSize;
  p->texture->id = NewTextureId();
  img.rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
  // Texels start white with zero alpha, so filtering at a glyph's edge fades the coverage without
  // mixing in black.
  for (size_t i = 0; i < img.rgba.size(); i += 4)
    img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
  pages_.push_back(p);
  *page = pageCount() - 1;
  // Succeeds on an empty page, since the size check at the top has already passed.
  return tryPage(*p);
}

Glyph GlyphAtlas::Rasterize(uint32_t codepoint, int pixelSize) {
  Glyph g;
  TTF_Font* f = font_->AtSize(pixelSize);
  if (!f) return g;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = advance;
  // Blank characters keep their advance but take no atlas space; page stays -1.
  if (codepoint == ' ' || codepoint == '\t' || codepoint == 0x3000 || maxx <= minx) return g;
  ++rasterCount;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
  if (!s) return g;
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    SDL_FreeSurface(s);
    return g;
  }
  SDL_LockSurface(argb);
  // ARGB8888 keeps alpha in the top byte of the 32-bit value. Rows are stepped by pitch because
  // they may be padded.
  auto alphaAt = [&](int x, int y) {
    const auto* row = static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch;
    uint32_t px;
    std::memcpy(&px, row + x * 4, 4);
    return static_cast<uint8_t>(px >> 24);
  };
  // Crop to the ink so the atlas holds no empty margins.
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alphaAt(x, y)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      }
  // A bitmap without ink leaves x1 at -1 and skips the copy.
  if (x1 >= x0) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1, page = 0, ax = 0, ay = 0;
    if (Allocate(w, h, &page, &ax, &ay)) {
      Page& p = *pages_[static_cast<size_t>(page)];
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          p.texture->image
              .rgba[(static_cast<size_t>(ay + y) * kPageSize + static_cast<size_t>(ax + x)) * 4 +
                    3] = alphaAt(x0 + x, y0 + y);
      // The border is included so that it is uploaded along with the ink.
      p.texture->AddDirty({ax - kPad, ay - kPad, w + 2 * kPad, h + 2 * kPad});
      g.page = page;
      g.uv = {ax, ay, w, h};
      g.offsetX = minx;
      g.offsetY = y0;
    }
  }
  SDL_UnlockSurface(argb);
  // argb is s itself when no conversion was needed, and must then be freed only once.
  if (argb != s) SDL_FreeSurface(argb);
  SDL_FreeSurface(s);
  return g;
}

}  // namespace eng
