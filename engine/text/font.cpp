/*
 * Opens one font file's bytes through SDL_ttf at whatever pixel sizes are asked for and keeps each
 * handle until the font is destroyed. Loading by path and the shared default both end in
 * FromMemory, which starts SDL_ttf and tests the bytes by opening one size. Metrics and glyph
 * queries then go through AtSize, so a size that cannot be opened yields zero metrics and no
 * glyphs.
 */
#include "engine/text/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"

namespace eng {

const char* const kDefaultFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

namespace {
bool EnsureTtf() {
  // The outcome of the single TTF_Init attempt is remembered, so after a failure later calls
  // return false without trying again.
  static std::once_flag once;
  static bool ok = false;
  std::call_once(once, [] {
    ok = TTF_Init() == 0;
    if (!ok) LogError(std::string("TTF_Init failed: ") + TTF_GetError());
  });
  return ok;
}
std::atomic<uint32_t> nextFontId{1};
}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int faceIndex) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("Font file not found: " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return FromMemory(std::move(bytes), path, faceIndex);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<uint8_t> bytes, std::string name,
                                       int faceIndex) {
  if (!EnsureTtf()) return nullptr;
  std::shared_ptr<Font> f(new Font());
  f->name_ = std::move(name);
  f->bytes_ = std::move(bytes);
  f->faceIndex_ = faceIndex;
  f->id_ = nextFontId++;
  // Opening a size is the test that the bytes are a font; the handle stays cached for later use at
  // 16.
  if (!f->AtSize(16)) {
    LogError("Not a usable font: " + f->name_);
    return nullptr;
  }
  return f;
}

// A failed load is kept too: the static then holds nullptr for the rest of the process.
std::shared_ptr<Font> Font::Default() {
  // Decoding a 5 MB collection once per process is enough; every App shares it.
  static std::shared_ptr<Font> font = Load(kDefaultFontPath);
  return font;
}

GlyphAtlas& Font::atlas() {
  if (!atlas_) atlas_ = std::make_unique<GlyphAtlas>(this);
  return *atlas_;
}

Font::~Font() {
  // The atlas keeps a raw pointer to this font, so it goes before the handles are closed.
  atlas_.reset();
  for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

_TTF_Font* Font::AtSize(int pixelSize) {
  // Sizes below 1 share the entry for 1.
  pixelSize = std::max(1, pixelSize);
  auto it = sizes_.find(pixelSize);
  if (it != sizes_.end()) return it->second;
  // The stream reads bytes_ in place and the open handle keeps using it, so bytes_ must not change
  // while sizes_ has entries. The 1 passed below makes SDL_ttf close the stream, even when opening
  // fails.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
  TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex_) : nullptr;
  if (!f) {
    LogError("Cannot open font " + name_ + " at " + std::to_string(pixelSize) + ": " +
             TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  sizes_[pixelSize] = f;
  return f;
}

Font::Metrics Font::MetricsAt(int pixelSize) {
  Metrics m;
  if (TTF_Font* f = AtSize(pixelSize)) {
    m.ascent = TTF_FontAscent(f);
    m.descent = TTF_FontDescent(f);
    m.lineSkip = TTF_FontLineSkip(f);
  }
  return m;
}

bool Font::HasGlyph(uint32_t codepoint, int pixelSize) {
  TTF_Font* f = AtSize(pixelSize);
  return f && TTF_GlyphIsProvided32(f, codepoint);
}

}  // namespace eng
