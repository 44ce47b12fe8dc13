#include "game/home/home_sprites.h"

#include <map>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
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

std::shared_ptr<eng::Sprite> Keep(const std::string& address, const eng::Sprite& base) {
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
  std::vector<std::shared_ptr<eng::Sprite>> loaded = assets->LoadSpritesNow(wanted);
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
      const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
      paths.push_back({{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}});
    } else if (auto traced = eng::TraceSpriteOutline(*sprite)) {
      paths = std::move(*traced);
    }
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
}

}  // namespace home_sprites
