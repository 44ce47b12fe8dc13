// Colour emoji pictures from the system's Noto Color Emoji font (a CBDT bitmap font with one
// 109 ppem strike), and grey text from the CJK font for labels.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "canvas.h"

namespace cg {

class EmojiFont {
 public:
  ~EmojiFont();
  // nullptr with a message on stderr when the font cannot be opened.
  static std::unique_ptr<EmojiFont> Open(const std::string& path);
  bool Has(uint32_t codepoint) const;
  // The glyph trimmed to its visible pixels; an empty canvas when the font lacks it.
  // Results are cached; not thread-safe (load everything up front, then share read-only).
  const Canvas& Glyph(uint32_t codepoint);

 private:
  EmojiFont() = default;
  void* lib_ = nullptr;
  void* face_ = nullptr;
  std::map<uint32_t, Canvas> cache_;
};

// Renders a line of UTF-8 text (anti-aliased, one colour) with a TrueType/TTC font.
class TextFont {
 public:
  ~TextFont();
  static std::unique_ptr<TextFont> Open(const std::string& path);
  Canvas Render(const std::string& utf8, int pixelSize, Color color);

 private:
  TextFont() = default;
  void* lib_ = nullptr;
  void* face_ = nullptr;
};

std::vector<uint32_t> DecodeUtf8(const std::string& s);

}  // namespace cg
