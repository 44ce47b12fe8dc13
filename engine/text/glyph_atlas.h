#pragma once
// Rasterised glyphs of one font, packed into RGBA atlas pages (white, coverage in alpha, tinted by
// vertex colour). A glyph is rasterised once per pixel size and kept, so a steady frame
// rasterises nothing: SDL_ttf's own cache holds only 256 glyphs, too few for Chinese text.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace eng {

class Font;
struct Image;

struct Glyph {
  int page = -1;    // -1: nothing to draw (space, missing glyph)
  RectInt uv{};     // pixels inside the page
  int offsetX = 0;  // ink left edge from the pen position, pixels
  int offsetY = 0;  // ink top edge below the line's ascent line, pixels
  int advance = 0;  // pen advance, pixels
};

class GlyphAtlas {
 public:
  static constexpr int kPageSize = 1024;
  explicit GlyphAtlas(Font* font) : font_(font) {}
  ~GlyphAtlas();

  // The glyph's bitmap and placement; rasterises on first use.
  const Glyph& Get(uint32_t codepoint, int pixelSize);
  // Pen advance only (for measuring); never rasterises.
  int Advance(uint32_t codepoint, int pixelSize);
  TextureRef PageTexture(int page) const;
  int pageCount() const { return static_cast<int>(pages_.size()); }
  size_t glyphCount() const { return glyphs_.size(); }

  // Glyphs rasterised by every atlas since the process started.
  static uint64_t rasterizations();

 private:
  struct Page;
  Glyph Rasterize(uint32_t codepoint, int pixelSize);
  bool Allocate(int w, int h, int* page, int* x, int* y);

  Font* font_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::unordered_map<uint64_t, int> advances_;
  std::vector<std::shared_ptr<Page>> pages_;
};

}  // namespace eng
