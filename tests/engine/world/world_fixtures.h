#pragma once
// Small scenes for the world tests: pictures made in code, objects with sprites and colliders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/world/sprite_renderer.h"

namespace eng::testing {

// A w x h picture, opaque where `opaque(x, y)` holds (y counts from the top row).
template <class Pred>
std::shared_ptr<Sprite> MaskSprite(int w, int h, Pred opaque, float ppu = 100) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = opaque(x, y) ? 255 : 0;
  auto s = Sprite::FromImage(std::move(img), "mask");
  s->pixelsPerUnit = ppu;
  return s;
}

inline std::shared_ptr<Sprite> SolidSprite(int w, int h, float ppu = 100) {
  return MaskSprite(
      w, h, [](int, int) { return true; }, ppu);
}

inline GameObject* SpriteObject(const std::string& name, std::shared_ptr<Sprite> sprite, Vec3 pos,
                                int order = 0, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(pos);
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->SetSprite(std::move(sprite));
  sr->SetSortingOrder(order);
  return go;
}

}  // namespace eng::testing
