#pragma once
// A typeface for UI text: font file bytes held in memory, opened through SDL_ttf at each pixel size
// that is asked for. Text components share fonts through shared_ptr, so a font can be swapped on a
// text at run time.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct _TTF_Font;

namespace eng {

class GlyphAtlas;

class Font {
 public:
  // nullptr and one log line when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
  static std::shared_ptr<Font> FromMemory(std::vector<uint8_t> bytes, std::string name,
                                          int faceIndex = 0);
  // The CJK system font (WenQuanYi Micro Hei), loaded once per process and shared.
  static std::shared_ptr<Font> Default();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  uint32_t id() const { return id_; }

  // Metrics at a pixel size (line height above and below the baseline, line skip).
  struct Metrics {
    int ascent = 0, descent = 0, lineSkip = 0;
  };
  Metrics MetricsAt(int pixelSize);
  bool HasGlyph(uint32_t codepoint, int pixelSize);
  // SDL_ttf handle at a pixel size; nullptr when the size cannot be opened.
  _TTF_Font* AtSize(int pixelSize);
  // Every glyph of this font rasterised so far.
  GlyphAtlas& atlas();

 private:
  Font() = default;
  std::string name_;
  uint32_t id_ = 0;
  int faceIndex_ = 0;
  std::vector<uint8_t> bytes_;
  std::map<int, _TTF_Font*> sizes_;
  std::unique_ptr<GlyphAtlas> atlas_;
};

// Path of the default CJK font file.
extern const char* const kDefaultFontPath;

}  // namespace eng
