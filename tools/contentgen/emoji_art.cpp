#include "emoji_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "svg_raster.h"

namespace cg {

namespace {

// Trimming is measured on a picture this large: half a pixel there is well under a pixel at any
// size a sprite is shown.
constexpr int kMeasureSize = 256;
// The alpha below which a pixel does not count as part of the picture (anti-aliasing fringe),
// the same as for the bitmap font's glyphs.
constexpr uint8_t kVisibleAlpha = 8;

Canvas Render(const std::string& name, const std::optional<std::string>& doc, int w, int h) {
  if (!doc) return {};
  std::string error;
  Canvas c = RasteriseSvg(*doc, w, h, &error);
  if (c.width() == 0)
    std::fprintf(stderr, "contentgen: emoji %s: %s\n", name.c_str(), error.c_str());
  return c;
}

}  // namespace

std::unique_ptr<EmojiArt> EmojiArt::Open(const std::string& dir) {
  auto icons = IconSet::Load(dir + "/icons.json", dir + "/chars.json");
  if (!icons) {
    std::fprintf(stderr,
                 "contentgen: the emoji artwork in %s is missing or unreadable "
                 "(scripts/fetch_art.sh fetches it)\n",
                 dir.c_str());
    return nullptr;
  }
  return std::make_unique<EmojiArt>(std::move(icons));
}

std::string EmojiArt::Find(const std::string& key) const {
  if (icons_->Has(key)) return key;
  auto cps = ParseCodepoints(key);
  return cps.empty() ? std::string() : icons_->NameFor(cps);
}

Canvas EmojiArt::Draw(const std::string& name, int size) const {
  return Render(name, icons_->Document(name), size, size);
}

std::optional<IconBox> EmojiArt::Visible(const std::string& name) const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = visible_.find(name);
    if (it != visible_.end()) return it->second;
  }
  std::optional<IconBox> found;
  if (auto box = icons_->Box(name)) {
    // Measured on a square picture of the box's longer side, so both axes get the same detail.
    float unit = std::max(box->width, box->height) / kMeasureSize;
    int w = std::max(1, int(std::lround(box->width / unit)));
    int h = std::max(1, int(std::lround(box->height / unit)));
    Canvas c = Render(name, icons_->Document(name, box), w, h);
    RectI r = c.width() ? OpaqueBounds(c, kVisibleAlpha) : RectI{};
    if (r.w > 0)
      found = IconBox{box->left + r.x * unit, box->top + r.y * unit, r.w * unit, r.h * unit};
  }
  std::lock_guard<std::mutex> lock(mutex_);
  return visible_[name] = found;
}

Canvas EmojiArt::DrawTrimmed(const std::string& name, float longest) const {
  auto v = Visible(name);
  if (!v) return {};
  float k = longest / std::max(v->width, v->height);
  return Render(name, icons_->Document(name, v), std::max(1, int(std::lround(v->width * k))),
                std::max(1, int(std::lround(v->height * k))));
}

Canvas EmojiArt::DrawTurned(const std::string& name, float longest, float degrees,
                            bool mirrored) const {
  auto v = Visible(name);
  if (!v) return {};
  float k = longest / std::max(v->width, v->height);
  float w0 = std::max(1.f, std::round(v->width * k)), h0 = std::max(1.f, std::round(v->height * k));
  float a = degrees * 3.14159265f / 180.f, ca = std::fabs(std::cos(a)), sa = std::fabs(std::sin(a));
  // Sized like a turned picture, with a pixel to spare on every side for the soft edge.
  int w = int(std::ceil(w0 * ca + h0 * sa)) + 2, h = int(std::ceil(w0 * sa + h0 * ca)) + 2;
  float cx = v->left + v->width / 2, cy = v->top + v->height / 2;
  IconBox view{cx - w / (2 * k), cy - h / (2 * k), w / k, h / k};
  char turn[96];
  std::snprintf(turn, sizeof turn, "rotate(%.6g %.6g %.6g)", double(degrees), double(cx),
                double(cy));
  std::string around = turn;
  if (mirrored) {
    char flip[64];
    std::snprintf(flip, sizeof flip, " translate(%.6g 0) scale(-1 1)", double(2 * cx));
    around += flip;
  }
  return Render(name, icons_->Document(name, view, around), w, h);
}

Canvas EmojiArt::DrawVisible(const std::string& name, int width, int height) const {
  auto v = Visible(name);
  if (!v) return {};
  return Render(name, icons_->Document(name, v), width, height);
}

}  // namespace cg
