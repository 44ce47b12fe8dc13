#include "game/home/home_sprites.h"

#include <map>

#include "engine/render/sprite.h"
#include "game/ui/sprite_lookup.h"

namespace home_sprites {

namespace {

std::map<std::string, std::shared_ptr<eng::Sprite>>& Cache() {
  static std::map<std::string, std::shared_ptr<eng::Sprite>> cache;
  return cache;
}

}  // namespace

std::shared_ptr<eng::Sprite> Get(const std::string& address) {
  if (address.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(address); it != cache.end()) return it->second;
  std::shared_ptr<eng::Sprite> base = LookupSprite(address);
  if (!base) return nullptr;
  auto scaled = std::make_shared<eng::Sprite>(*base);
  scaled->pixelsPerUnit = kPixelsPerUnit;
  cache[address] = scaled;
  return scaled;
}

void Clear() {
  Cache().clear();
}

}  // namespace home_sprites
