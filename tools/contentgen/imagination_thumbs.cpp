// The imagination levels' thumbnails for the special-levels panel: a dreamy sky of the level's
// colours with its two characters from the emoji artwork, 270 x 360 like the puzzle thumbnails.
#include <cstdio>
#include <string>

#include "canvas.h"
#include "emoji_art.h"
#include "files.h"
#include "generators.h"
#include "png_io.h"

namespace cg {

namespace {

struct Thumb {
  uint32_t top, bottom;
  const char* back;   // the larger picture, behind
  const char* front;  // the smaller one, in front
};

// In level order (Imagination_0 ...), matching the levels' names in the static data.
const Thumb kThumbs[] = {
    {0x1A237E, 0x7986CB, "crescent-moon", "rabbit-face"},
    {0x81D4FA, 0xE1F5FE, "castle", "bird"},
    {0x01579B, 0x4FC3F7, "octopus", "teacup-without-handle"},
    {0x2E7D32, 0xA5D6A7, "deciduous-tree", "drum"},
    {0xF48FB1, 0xFCE4EC, "locomotive", "candy"},
    {0x311B92, 0x9575CD, "tulip", "glowing-star"},
};

constexpr int kW = 270, kH = 360;

Canvas DrawThumb(const EmojiArt& art, const Thumb& t) {
  Canvas c(kW, kH);
  FillRect(c, 0, 0, kW, kH, Paint::Linear({0, 0}, Rgb(t.top), {0, float(kH)}, Rgb(t.bottom)));
  // Soft round clouds or bubbles along the bottom.
  for (int i = 0; i < 4; ++i)
    FillEllipse(c, 30.f + i * 70.f, kH - 30.f - (i % 2) * 18.f, 60, 40,
                Paint::Solid(Rgb(0xFFFFFF, 90)));
  Canvas back = art.DrawTrimmed(t.back, 190);
  Canvas front = art.DrawTrimmed(t.front, 120);
  if (back.width() == 0 || front.width() == 0) return {};
  Composite(c, back, (kW - back.width()) / 2, 40);
  Composite(c, front, kW - front.width() - 18, kH - front.height() - 34);
  return c;
}

}  // namespace

int GenerateImaginationThumbnails(const std::string& assetsDir, const EmojiArt& art) {
  int n = 0;
  for (const Thumb& t : kThumbs) {
    Canvas c = DrawThumb(art, t);
    if (c.width() == 0) {
      std::fprintf(stderr, "contentgen: imagination thumbnail %d: no picture for %s or %s\n", n,
                   t.back, t.front);
      return -1;
    }
    const std::string path =
        assetsDir + "/Assets/ProjectRes/Level/Imagination_" + std::to_string(n) + ".png";
    if (!WriteFileIfChanged(path, EncodePng(c, true))) return -1;
    ++n;
  }
  return n;
}

}  // namespace cg
