#include "level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "jpeg_io.h"
#include "png_io.h"
#include "scene.h"

namespace cg {

namespace {

struct Placed {
  int object = -1;
  bool item = false;
  Canvas sprite;
  int x = 0, y = 0;  // top-left in the backdrop
  RectI Rect() const { return {x, y, sprite.width(), sprite.height()}; }
  float Cx() const { return x + sprite.width() / 2.f; }
  float Cy() const { return y + sprite.height() / 2.f; }
  // Where the object is anchored: surfaces keep the bottom centre, scatter areas the centre.
  bool onSurface = false;
  float ax = 0, ay = 0;
  std::vector<int> covers;  // indexes of later objects drawn over this item
};

// The object drawn with its longest side `size` before any tilt; tilts under a degree and a
// half are not worth the softer outline and are left out.
Canvas MakeSprite(const Catalog& cat, int object, float size, float angle, bool flip) {
  if (std::fabs(angle) < 1.5f) angle = 0;
  Canvas c = cat.art->DrawTurned(cat.objects[object].art, size, angle, flip);
  RectI b = OpaqueBounds(c, 0);
  return b.w > 0 ? Crop(c, b) : c;
}

void Anchor(Placed& p) {
  int w = p.sprite.width(), h = p.sprite.height();
  p.x = int(std::lround(p.ax - w / 2.f));
  p.y = p.onSurface ? int(std::lround(p.ay)) - h : int(std::lround(p.ay - h / 2.f));
}

// Share of `item`'s alpha that `over` hides (its own alpha times the item's, summed).
float CoveredShare(const Placed& item, const std::vector<const Placed*>& over) {
  RectI r = item.Rect();
  double total = 0, hidden = 0;
  for (int y = 0; y < r.h; ++y) {
    const uint8_t* row = item.sprite.Row(y);
    for (int x = 0; x < r.w; ++x) {
      float a = row[x * 4 + 3] / 255.f;
      if (a <= 0) continue;
      float keep = 1.f;
      for (const Placed* o : over) {
        int ox = r.x + x - o->x, oy = r.y + y - o->y;
        if (ox < 0 || oy < 0 || ox >= o->sprite.width() || oy >= o->sprite.height()) continue;
        keep *= 1.f - o->sprite.AlphaAt(ox, oy) / 255.f;
      }
      total += a;
      hidden += a * (1.f - keep);
    }
  }
  return total > 0 ? float(hidden / total) : 0.f;
}

// A soft shadow below and right of the object: its alpha, box-blurred twice, tinted dark.
void DropShadow(Canvas& dst, const Placed& p) {
  constexpr int kPad = 8, kRadius = 3;
  int w = p.sprite.width() + 2 * kPad, h = p.sprite.height() + 2 * kPad;
  std::vector<uint16_t> a(size_t(w) * h, 0), tmp(size_t(w) * h, 0);
  for (int y = 0; y < p.sprite.height(); ++y) {
    const uint8_t* row = p.sprite.Row(y);
    for (int x = 0; x < p.sprite.width(); ++x) a[size_t(y + kPad) * w + x + kPad] = row[x * 4 + 3];
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y) {  // horizontal, a -> tmp
      int acc = 0;
      for (int x = -kRadius; x < w + kRadius; ++x) {
        if (x + kRadius < w) acc += a[size_t(y) * w + x + kRadius];
        if (x - kRadius - 1 >= 0) acc -= a[size_t(y) * w + x - kRadius - 1];
        if (x >= 0 && x < w) tmp[size_t(y) * w + x] = uint16_t(acc / (2 * kRadius + 1));
      }
    }
    for (int x = 0; x < w; ++x) {  // vertical, tmp -> a
      int acc = 0;
      for (int y = -kRadius; y < h + kRadius; ++y) {
        if (y + kRadius < h) acc += tmp[size_t(y + kRadius) * w + x];
        if (y - kRadius - 1 >= 0) acc -= tmp[size_t(y - kRadius - 1) * w + x];
        if (y >= 0 && y < h) a[size_t(y) * w + x] = uint16_t(acc / (2 * kRadius + 1));
      }
    }
  }
  const Color tint{30, 20, 10, 80};
  int ox = p.x - kPad + 7, oy = p.y - kPad + 9;
  RectI r = RectI{ox, oy, w, h}.Intersect(dst.clip());
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) {
      uint16_t v = a[size_t(y - oy) * w + (x - ox)];
      if (v) dst.Blend(x, y, tint, v / 255.f);
    }
  if (p.onSurface) {
    float cx = p.Cx(), by = p.y + p.sprite.height() - 2;
    float rx = p.sprite.width() * 0.42f;
    FillEllipse(dst, cx, by, rx, std::max(5.f, rx * 0.16f),
                Paint::Radial({cx, by}, rx, Color{0, 0, 0, 70}, Color{0, 0, 0, 0}));
  }
}

struct Slots {
  std::vector<Placed> list;
};

// Draws decoys without replacement until the pool runs dry, so repeats stay rare.
class Bag {
 public:
  Bag(std::vector<int> pool, Rng& rng) : pool_(std::move(pool)), rng_(rng) {}
  int Next() {
    if (left_.empty()) {
      left_ = pool_;
      rng_.Shuffle(left_);
    }
    int v = left_.back();
    left_.pop_back();
    return v;
  }

 private:
  std::vector<int> pool_, left_;
  Rng& rng_;
};

bool Blocked(const Scene& scene, const RectI& r) {
  for (const RectI& b : scene.blockers)
    if (b.Intersects(r)) return true;
  return false;
}

void FillSurface(const Zone& z, const Difficulty& d, Rng& rng, Bag& bag, const Catalog& cat,
                 std::vector<Placed>& out) {
  float smin = d.decoySize[0], smax = d.decoySize[1];
  float room = float(z.rect.h);
  // Crowded levels get a second, smaller row standing further back on deep shelves.
  int rows = (d.spacing < 0.95f && room > 150) ? 2 : 1;
  for (int row = 0; row < rows; ++row) {
    bool back = rows == 2 && row == 0;
    float scale = back ? 0.8f : 1.f;
    float x = z.rect.x + rng.Range(0, back ? 80.f : 40.f);
    while (x < z.rect.Right()) {
      float s = std::min(rng.Range(smin, smax) * scale, room * (back ? 0.8f : 1.f));
      if (s < smin * 0.5f) break;
      Placed p;
      p.object = bag.Next();
      p.onSurface = true;
      p.sprite = MakeSprite(cat, p.object, s, rng.Range(-7, 7), rng.Chance(0.3f));
      float w = p.sprite.width();
      if (x + w > z.rect.Right()) break;
      p.ax = x + w / 2;
      p.ay = z.rect.Bottom() + 4 - (back ? room * 0.16f : 0.f);
      Anchor(p);
      out.push_back(std::move(p));
      float gap = rng.Range(d.spacing - 1.2f, d.spacing - 0.7f) * s / z.density;
      if (rng.Chance(0.15f / z.density)) gap += s * rng.Range(0.4f, 1.2f);  // breathing room
      x += w + gap;
    }
  }
}

struct Loose {
  float cx, cy, s;
};

void FillScatter(const Scene& scene, const Zone& z, const Difficulty& d, Rng& rng, Bag& bag,
                 const Catalog& cat, std::vector<Loose>& taken, std::vector<Placed>& out) {
  float smin = d.decoySize[0], smax = d.decoySize[1];
  float cell = (smin + smax) / 2 * d.spacing;
  int target = int(z.rect.Area() / (cell * cell) * z.density * 1.1f);
  std::vector<Placed> mine;
  for (int attempt = 0, placed = 0; attempt < target * 10 && placed < target; ++attempt) {
    float s = rng.Range(smin, smax);
    float cx = rng.Range(z.rect.x + s * 0.5f, z.rect.Right() - s * 0.5f);
    float cy = rng.Range(z.rect.y + s * 0.5f, z.rect.Bottom() - s * 0.5f);
    if (z.floor && Blocked(scene, {int(cx - s / 2), int(cy - s / 2), int(s), int(s)})) continue;
    bool ok = true;
    for (const Loose& l : taken)
      if (std::hypot(cx - l.cx, cy - l.cy) < d.spacing * 0.5f * (s + l.s)) {
        ok = false;
        break;
      }
    if (!ok) continue;
    taken.push_back({cx, cy, s});
    ++placed;
    Placed p;
    p.object = bag.Next();
    p.ax = cx, p.ay = cy;
    p.sprite = MakeSprite(cat, p.object, s, rng.Range(-30, 30), rng.Chance(0.4f));
    Anchor(p);
    mine.push_back(std::move(p));
  }
  // Nearer the viewer is drawn later.
  std::stable_sort(mine.begin(), mine.end(), [](const Placed& a, const Placed& b) {
    return a.y + a.sprite.height() < b.y + b.sprite.height();
  });
  for (auto& p : mine) out.push_back(std::move(p));
}

// Lays loose objects into every zone, back to front.
void FillZones(const Scene& scene, const Difficulty& d, Rng& rng, Slots& out, Bag& bag,
               const Catalog& cat) {
  std::vector<Loose> taken;
  for (const Zone& z : scene.zones) {
    if (z.kind == Zone::kSurface)
      FillSurface(z, d, rng, bag, cat, out.list);
    else
      FillScatter(scene, z, d, rng, bag, cat, taken, out.list);
  }
}

// The size an object will have before any tilt, without drawing it.
std::pair<int, int> ScaledSize(const IconBox& visible, float size) {
  float k = size / std::max(visible.width, visible.height);
  return {std::max(1, int(std::lround(visible.width * k))),
          std::max(1, int(std::lround(visible.height * k)))};
}

std::string AssetDir(int n) {
  return "Assets/FindLevels/level" + std::to_string(n) + "/";
}

Canvas Downscale(const Canvas& c, int w, int h) {
  return Resize(c, w, h);
}

}  // namespace

LayoutPos ToLayout(const RectI& r, int bw, int bh) {
  return {r.x + r.w / 2.f - bw / 2.f, bh / 2.f - (r.y + r.h / 2.f)};
}

LevelOutput BuildLevel(const LevelRecipe& recipe, const Catalog& cat, bool preview) {
  const Difficulty& d = recipe.difficulty;
  Rng rng(recipe.seed * 1000003ull + uint64_t(recipe.number));
  Canvas canvas(recipe.width, recipe.height);
  Scene scene = DrawScene(canvas, recipe.theme, rng);

  // Items: objects of this scene from different look-alike groups.
  std::vector<int> themePool = cat.ForTheme(recipe.theme);
  rng.Shuffle(themePool);
  std::vector<int> items;
  std::set<std::string> groups;
  for (int idx : themePool) {
    if (int(items.size()) >= d.items) break;
    if (groups.insert(cat.objects[idx].group).second) items.push_back(idx);
  }
  for (int idx : themePool) {
    if (int(items.size()) >= d.items) break;
    if (std::find(items.begin(), items.end(), idx) == items.end()) items.push_back(idx);
  }
  std::set<int> itemSet(items.begin(), items.end());
  std::vector<int> decoyPool, alikePool;
  for (int idx : cat.ForTheme(recipe.theme))
    if (!itemSet.count(idx)) decoyPool.push_back(idx);
  // Look-alikes share an item's group; those that also fit the scene come first.
  for (int idx : decoyPool)
    if (groups.count(cat.objects[idx].group)) alikePool.push_back(idx);
  if (alikePool.size() < 4)
    for (size_t i = 0; i < cat.objects.size(); ++i)
      if (!itemSet.count(int(i)) && groups.count(cat.objects[i].group)) alikePool.push_back(int(i));

  Slots slots;
  Bag bag(decoyPool, rng);
  FillZones(scene, d, rng, slots, bag, cat);
  std::vector<Placed>& all = slots.list;
  if (!alikePool.empty() && d.lookAlike > 0) {
    Bag alike(alikePool, rng);
    for (Placed& p : all) {
      if (!rng.Chance(d.lookAlike)) continue;
      p.object = alike.Next();
      float s = float(std::max(p.sprite.width(), p.sprite.height()));
      p.sprite = MakeSprite(cat, p.object, s, rng.Range(-8, 8), rng.Chance(0.4f));
      Anchor(p);
    }
  }

  // Item places: spread over the picture (best of a few random candidates by distance).
  const int margin = 16;
  std::vector<int> chosen;
  for (int it = 0; it < int(items.size()); ++it) {
    int best = -1;
    float bestScore = -1;
    // Plain names rather than a structured binding: the lambda below captures them, which
    // clang 14 refuses for bindings.
    const std::pair<int, int> scaled =
        ScaledSize(cat.objects[items[it]].visible, d.itemSize * 1.1f);
    const int tw = scaled.first, th = scaled.second;
    // The distance from the slot `k` to the nearest item placed so far (1e9 with none); -1 when
    // the slot is taken or the item would leave the picture, and with `spread` also when it
    // comes nearer to another item than their sizes allow.
    auto score = [&](int k, bool spread) {
      if (all[k].item) return -1.f;
      const Placed& slot = all[k];
      RectI tr{int(slot.ax - tw / 2.f),
               slot.onSurface ? int(slot.ay) - th : int(slot.ay - th / 2.f), tw, th};
      if (tr.x < margin || tr.y < margin || tr.Right() > recipe.width - margin ||
          tr.Bottom() > recipe.height - margin)
        return -1.f;
      float tcx = tr.x + tw / 2.f, tcy = tr.y + th / 2.f;
      float nearest = 1e9f;
      for (int c : chosen) {
        float dist = std::hypot(all[c].Cx() - tcx, all[c].Cy() - tcy);
        if (spread && dist < 0.6f * (all[c].sprite.width() + tw)) return -1.f;
        nearest = std::min(nearest, dist);
      }
      return nearest;
    };
    for (int tries = 0; tries < 40; ++tries) {
      int k = rng.Int(0, int(all.size()) - 1);
      float sc = score(k, true);
      if (sc > bestScore) bestScore = sc, best = k;
    }
    // No luck by chance: the free slot farthest from the others, in slot order (no draws, so the
    // level stays the same from run to run), however near that is.
    for (int pass = 0; best < 0 && pass < 2; ++pass)
      for (int k = 0; k < int(all.size()); ++k) {
        float sc = score(k, pass == 0);
        if (sc > bestScore) bestScore = sc, best = k;
      }
    if (best < 0) {
      std::fprintf(stderr, "contentgen: level %d: no place for the item %s\n", recipe.number,
                   cat.objects[items[it]].name.c_str());
      continue;
    }
    Placed& p = all[best];
    p.item = true;
    p.object = items[it];
    float size = d.itemSize * rng.Range(0.9f, 1.1f);
    float angle = rng.Range(-d.rotation, d.rotation);
    if (p.onSurface) angle *= 0.5f;
    p.sprite = MakeSprite(cat, p.object, size, angle, rng.Chance(0.3f));
    Anchor(p);
    // Keep it fully inside: nudge back when the tilt made it wider.
    RectI r = p.Rect();
    if (r.x < margin) p.x += margin - r.x;
    if (r.y < margin) p.y += margin - r.y;
    if (r.Right() > recipe.width - margin) p.x -= r.Right() - (recipe.width - margin);
    if (r.Bottom() > recipe.height - margin) p.y -= r.Bottom() - (recipe.height - margin);
    chosen.push_back(best);
  }

  // Loose objects hiding an item: on easy levels none, later a few, each item stays mostly
  // visible. A decoy over an item that may not be covered goes behind it instead: the game
  // draws every item above the whole backdrop.
  std::vector<int> order(all.size());
  for (size_t i = 0; i < all.size(); ++i) order[i] = int(i);
  std::vector<int> position(all.size());
  for (size_t i = 0; i < order.size(); ++i) position[order[i]] = int(i);
  for (int ci : chosen) {
    Placed& item = all[ci];
    bool coverable = rng.Chance(d.cover);
    std::vector<const Placed*> over;
    for (size_t j = 0; j < all.size(); ++j) {
      if (int(j) == ci || all[j].item || position[j] < position[ci]) continue;
      if (!all[j].Rect().Intersects(item.Rect())) continue;
      if (!coverable) continue;
      over.push_back(&all[j]);
      if (CoveredShare(item, over) > d.coverMax) {
        over.pop_back();
        continue;
      }
      item.covers.push_back(int(j));
    }
  }

  // Decoys cover items only where chosen; remove decoys that sit almost entirely under an item,
  // they would only add noise to the silhouette of the item.
  std::vector<Placed> keep;
  std::map<int, int> newIndex;
  for (size_t i = 0; i < all.size(); ++i) {
    bool buried = false;
    if (!all[i].item) {
      for (int ci : chosen) {
        RectI a = all[i].Rect(), b = all[ci].Rect();
        RectI x = a.Intersect(b);
        if (x.Area() > a.Area() * 0.45f &&
            std::find(all[ci].covers.begin(), all[ci].covers.end(), int(i)) == all[ci].covers.end())
          buried = true;
      }
    }
    if (!buried) {
      newIndex[int(i)] = int(keep.size());
      keep.push_back(std::move(all[i]));
    }
  }
  for (Placed& p : keep) {
    std::vector<int> c2;
    for (int j : p.covers)
      if (newIndex.count(j)) c2.push_back(newIndex[j]);
    p.covers = c2;
  }

  // Paint the backdrop: every decoy with its shadow, only the shadow of each item.
  for (const Placed& p : keep) {
    DropShadow(canvas, p);
    if (!p.item) Composite(canvas, p.sprite, p.x, p.y);
  }

  LevelOutput out;
  nlohmann::ordered_json layout, table;
  auto entry = [&](const std::string& name, const RectI& r) {
    LayoutPos lp = ToLayout(r, recipe.width, recipe.height);
    nlohmann::ordered_json attrs;
    attrs["x"] = lp.x;
    attrs["y"] = lp.y;
    attrs["width"] = r.w;
    attrs["height"] = r.h;
    nlohmann::ordered_json e;
    e[name] = attrs;
    table[name] = e;
  };
  entry("backdrop", {0, 0, recipe.width, recipe.height});
  // The asset keeps the name the layout gives it; the game reads pictures by their bytes, and a
  // JPEG backdrop decodes several times faster than a PNG one and is smaller on the wire.
  out.entries.push_back({AssetDir(recipe.number) + "backdrop.png", EncodeJpeg(canvas)});

  Canvas composite = canvas;
  std::vector<int> itemOrder;
  for (size_t i = 0; i < keep.size(); ++i)
    if (keep[i].item) itemOrder.push_back(int(i));
  rng.Shuffle(itemOrder);
  for (int i : itemOrder) {
    Placed& p = keep[i];
    std::vector<const Placed*> over;
    for (int j : p.covers) over.push_back(&keep[j]);
    PlacedItem pi{cat.objects[p.object].name, p.Rect(), CoveredShare(p, over)};
    // Cut the covering decoys out of the item so that, drawn above the backdrop, it looks
    // as if it lay under them.
    Canvas pic = p.sprite;
    for (int y = 0; y < pic.height(); ++y) {
      uint8_t* row = pic.Row(y);
      for (int x = 0; x < pic.width(); ++x) {
        float keepA = 1.f;
        for (const Placed* o : over) {
          int ox = p.x + x - o->x, oy = p.y + y - o->y;
          if (ox < 0 || oy < 0 || ox >= o->sprite.width() || oy >= o->sprite.height()) continue;
          keepA *= 1.f - o->sprite.AlphaAt(ox, oy) / 255.f;
        }
        if (keepA < 1.f)
          for (int ch = 0; ch < 4; ++ch) row[x * 4 + ch] = uint8_t(row[x * 4 + ch] * keepA + 0.5f);
      }
    }
    Composite(composite, pic, p.x, p.y);
    entry(pi.name, pi.rect);
    out.entries.push_back({AssetDir(recipe.number) + pi.name + ".png", EncodePng(pic)});
    out.items.push_back(pi);
  }
  out.decoys = int(keep.size() - itemOrder.size());
  layout["skins"]["default"] = table;
  out.layoutJson = layout.dump(2, ' ', false) + "\n";
  out.entries.insert(out.entries.begin(),
                     {AssetDir(recipe.number) + "level" + std::to_string(recipe.number) + ".json",
                      std::vector<uint8_t>(out.layoutJson.begin(), out.layoutJson.end())});

  out.thumbnailPng = EncodePng(Downscale(composite, recipe.width / 8, recipe.height / 8), true, 6);
  if (preview) {
    Canvas half = Downscale(composite, recipe.width / 2, recipe.height / 2);
    for (const PlacedItem& pi : out.items) {
      Color col = pi.coveredShare > 0.01f ? Rgb(0xFF00FF) : Rgb(0xFF1744);
      StrokeRect(half, pi.rect.x / 2.f - 3, pi.rect.y / 2.f - 3, pi.rect.w / 2.f + 6,
                 pi.rect.h / 2.f + 6, 3, Paint::Solid(col));
    }
    out.previewPng = EncodePng(half, true, 3);
  }
  return out;
}

}  // namespace cg
