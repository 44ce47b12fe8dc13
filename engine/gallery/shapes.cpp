/*
 * Draws the gallery's sprites pixel by pixel, so it needs no image assets. Blank makes a
 * transparent image, the shape functions turn the distance from each pixel's centre to an outline
 * into coverage, and Put stores that as alpha. All but the stripes are pure white, leaving the
 * colour to the widget's tint.
 */
#include "engine/gallery/shapes.h"

#include <algorithm>
#include <cmath>

namespace eng::gallery {

namespace {
Image Blank(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}
void Put(Image& img, int x, int y, uint8_t r, uint8_t g, uint8_t b, float coverage) {
  size_t i = (static_cast<size_t>(y) * img.width + x) * 4;
  img.rgba[i] = r;
  img.rgba[i + 1] = g;
  img.rgba[i + 2] = b;
  // Callers may pass any coverage, since it is clamped here. Adding 0.5 rounds: a half gives 127.5
  // + 0.5 = 128.
  img.rgba[i + 3] = static_cast<uint8_t>(std::clamp(coverage, 0.0f, 1.0f) * 255 + 0.5f);
}
}  // namespace

std::shared_ptr<Sprite> RoundedRectSprite(int size, int radius) {
  Image img = Blank(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Clamping finds the nearest point of the inner square. For 48 and 16 that spans 16 to 32:
      // pixel (0, 0) is 21.9 away and stays clear, (24, 0) is 15.5 away and is solid. The size
      // must be at least twice the radius.
      float cx =
          std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
      float cy =
          std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Put(img, x, y, 255, 255, 255, radius + 0.5f - d);
    }
  return Sprite::FromImage(std::move(img), "rounded");
}

std::shared_ptr<Sprite> CircleSprite(int d) {
  Image img = Blank(d, d);
  float r = d / 2.0f;
  // Coverage falls from 1 to 0 over one pixel around the radius, which smooths the edge.
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x)
      Put(img, x, y, 255, 255, 255, r - std::hypot(x + 0.5f - r, y + 0.5f - r) + 0.5f);
  return Sprite::FromImage(std::move(img), "circle");
}

std::shared_ptr<Sprite> CheckSprite(int s) {
  Image img = Blank(s, s);
  // Two thick strokes: distance to the segments (0.2,0.55)-(0.42,0.78) and (0.42,0.78)-(0.82,0.25).
  auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
    // t is the nearest point along the segment; the clamp to 0..1 gives the strokes round ends.
    float vx = bx - ax, vy = by - ay,
          t = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * vx, py - ay - t * vy);
  };
  for (int y = 0; y < s; ++y)
    for (int x = 0; x < s; ++x) {
      float px = (x + 0.5f) / s, py = (y + 0.5f) / s;
      float d =
          std::min(seg(px, py, 0.2f, 0.55f, 0.42f, 0.78f), seg(px, py, 0.42f, 0.78f, 0.82f, 0.25f));
      // Distances are fractions of the size, so multiplying by s makes the soft edge one pixel
      // wide. At 64 a stroke reaches 0.09 * 64 = 5.76 pixels to either side.
      Put(img, x, y, 255, 255, 255, (0.09f - d) * s + 0.5f);
    }
  return Sprite::FromImage(std::move(img), "check");
}

std::shared_ptr<Sprite> StripesSprite(int w, int h) {
  Image img = Blank(w, h);
  const uint8_t bands[5][3] = {
      {224, 96, 80}, {240, 176, 64}, {120, 180, 90}, {70, 140, 200}, {150, 100, 190}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Integer division picks the band: at width 160 each is 32 pixels wide, and the last column
      // gives 795 / 160 = 4, still inside the table.
      const uint8_t* c = bands[(x * 5) / w];
      Put(img, x, y, c[0], c[1], c[2], 1);
    }
  return Sprite::FromImage(std::move(img), "stripes");
}

}  // namespace eng::gallery
