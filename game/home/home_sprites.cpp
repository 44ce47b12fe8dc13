/*
 * Serves pictures at the home's scale and gives furniture colliders that match their outlines.
 * Scaled sprites and outline paths are cached by address on first use and shared, so a repeated
 * address costs only a lookup. Preload can fill the sprite cache ahead of the Get calls.
 * AddOutlineCollider takes a new outline from the first source that applies: the rectangle for a
 * .jpg, the shipped file when its size fits, else tracing. The caches last until Clear.
 */
#include "game/home/home_sprites.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sprite_outline.h"
#include "engine/world/sprite_renderer.h"
#include "game/ui/sprite_lookup.h"

namespace home_sprites {

namespace {

std::map<std::string, std::shared_ptr<eng::Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  return cache;
}

using Paths = std::vector<std::vector<eng::Vec2>>;

std::map<std::string, Paths>& Outlines() {
  static std::map<std::string, Paths> outlines;
  return outlines;
}

// Outlines traced when the content was made, by address: pixel paths and the picture size they
// belong to. Read once per clean slate; a missing or damaged file leaves the tracer to do it.
struct Shipped {
  int width = 0, height = 0;
  Paths paths;
};
struct ShippedOutlines {
  bool read = false;
  std::map<std::string, Shipped> byAddress;
};

ShippedOutlines& ShippedCache() {
  static ShippedOutlines shipped;
  return shipped;
}

// One malformed part rejects the whole entry, so a picture never gets half an outline. A path is a
// flat list of x, y pairs: 0, 0, 10, 0, 10, 20 becomes the points (0, 0), (10, 0) and (10, 20).
std::optional<Shipped> ParseShipped(const nlohmann::json& entry) {
  if (!entry.is_object() || !entry.contains("size") || !entry.contains("paths"))
    return std::nullopt;
  const auto& size = entry["size"];
  const auto& paths = entry["paths"];
  if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
      !size[1].is_number_integer() || !paths.is_array())
    return std::nullopt;
  Shipped out{size[0].get<int>(), size[1].get<int>(), {}};
  for (const auto& flat : paths) {
    // Six numbers make three points, the fewest a polygon can have. An odd count would leave an x
    // without its y, and the loop below would read past the end.
    if (!flat.is_array() || flat.size() < 6 || flat.size() % 2 != 0) return std::nullopt;
    std::vector<eng::Vec2> path;
    for (size_t i = 0; i < flat.size(); i += 2) {
      if (!flat[i].is_number() || !flat[i + 1].is_number()) return std::nullopt;
      path.push_back({flat[i].get<float>(), flat[i + 1].get<float>()});
    }
    out.paths.push_back(std::move(path));
  }
  return out;
}

const Shipped* FindShipped(const std::string& address) {
  ShippedOutlines& shipped = ShippedCache();
  if (!shipped.read) {
    // Set before loading, so a missing or broken file is not tried again for every picture.
    shipped.read = true;
    eng::App* app = eng::App::Current();
    auto* assets = app ? app->GetSystem<eng::Addressables>() : nullptr;
    std::string error;
    auto text = assets ? assets->LoadTextNow(kOutlineFile, &error) : std::nullopt;
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (text && (json.is_discarded() || !json.is_object())) {
      eng::LogWarning(std::string("home: ") + kOutlineFile +
                      " is not readable; outlines are traced instead");
    } else if (text) {
      for (const auto& [key, entry] : json.items()) {
        if (auto one = ParseShipped(entry))
          shipped.byAddress.emplace(key, std::move(*one));
        else
          eng::LogWarning(std::string("home: ") + kOutlineFile + ": the outline of " + key +
                          " is damaged; it is traced instead");
      }
    }
  }
  auto it = shipped.byAddress.find(address);
  return it == shipped.byAddress.end() ? nullptr : &it->second;
}

std::shared_ptr<eng::Sprite> Keep(const std::string& address, const eng::Sprite& base) {
  // The scale is changed on a copy, so the base sprite keeps its own for other users.
  auto scaled = std::make_shared<eng::Sprite>(base);
  scaled->pixelsPerUnit = kPixelsPerUnit;
  Cache()[address] = scaled;
  return scaled;
}

}  // namespace

std::shared_ptr<eng::Sprite> Get(const std::string& address) {
  if (address.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  std::shared_ptr<eng::Sprite> base = LookupSprite(address);
  // A miss is not cached: the next Get looks the address up again.
  if (!base) return nullptr;
  return Keep(address, *base);
}

void Preload(const std::vector<std::string>& addresses) {
  eng::App* app = eng::App::Current();
  auto* assets = app ? app->GetSystem<eng::Addressables>() : nullptr;
  if (!assets) return;
  std::vector<std::string> wanted;
  for (const std::string& a : addresses)
    if (!a.empty() && !Cache().count(a)) wanted.push_back(a);
  // At the home camera's resting zoom a world unit is 100 screen pixels (camera_move.cpp), half
  // of what the pictures are painted at: the floors are decoded at half size first, and whole
  // after, on a spare processor, for the closer looks.
  constexpr float kRestingScreenPixelsPerUnit = 100;
  std::vector<std::shared_ptr<eng::Sprite>> loaded =
      assets->LoadSpritesNow(wanted, kRestingScreenPixelsPerUnit / kPixelsPerUnit);
  // An address listed twice passes the filter above twice, so the cache is checked again and the
  // first sprite stays the shared one.
  for (size_t i = 0; i < wanted.size(); ++i)
    if (loaded[i] && !Cache().count(wanted[i])) Keep(wanted[i], *loaded[i]);
}

eng::PolygonCollider2D* AddOutlineCollider(eng::SpriteRenderer& renderer,
                                           const std::string& address) {
  std::shared_ptr<eng::Sprite> sprite = renderer.sprite();
  if (!sprite) return renderer.gameObject()->AddComponent<eng::PolygonCollider2D>();
  auto it = Outlines().find(address);
  if (it == Outlines().end()) {
    Paths paths;
    if (address.size() > 4 && address.compare(address.size() - 4, 4, ".jpg") == 0) {
      // A JPEG has no transparency: its outline is its rectangle, no tracing needed.
      const eng::Vec2 size = sprite->size(), pivot = sprite->pivot;
      // The pivot is a fraction of the size and becomes the origin: a size of 2 by 1 with pivot
      // (0.5, 0.5) gives corners from (-1, -0.5) to (1, 0.5).
      const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
      paths.push_back({{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}});
    } else if (const Shipped* shipped = FindShipped(address);
               shipped && shipped->width == sprite->rect.width &&
               shipped->height == sprite->rect.height) {
      // Shipped paths are in pixels of one exact picture size, so they are used only when the
      // sprite's rect has that size; otherwise the outline is traced.
      paths = eng::PixelPathsToSpriteUnits(shipped->paths, *sprite);
    } else if (auto traced = eng::TraceSpriteOutline(*sprite)) {
      paths = std::move(*traced);
    }
    // An empty result is kept too, so an outline that could not be traced is not attempted again
    // before Clear.
    it = Outlines().emplace(address, std::move(paths)).first;
  }
  // A collider added beside a sprite traces it at once; added without one it waits for paths.
  renderer.SetSprite(nullptr);
  auto* collider = renderer.gameObject()->AddComponent<eng::PolygonCollider2D>();
  renderer.SetSprite(sprite);
  collider->SetPathCount(int(it->second.size()));
  for (size_t i = 0; i < it->second.size(); ++i) collider->SetPath(int(i), it->second[i]);
  return collider;
}

void Clear() {
  Cache().clear();
  Outlines().clear();
  // This also resets the read flag, so the shipped file is loaded again when next needed.
  ShippedCache() = {};
}

}  // namespace home_sprites
