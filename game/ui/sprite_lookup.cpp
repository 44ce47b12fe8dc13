/*
 * Turns asset addresses into sprites through the running app's Addressables system and puts them
 * on images. ItemSprite picks between an item's own address and the icon of its kind, then hands
 * the choice to LookupSprite, which loads it and logs a failure. ShowSprite takes the result, null
 * included.
 */
#include "game/ui/sprite_lookup.h"

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/ui_image.h"

namespace {

eng::Addressables* Assets() {
  // Null comes back both when no app is current and when the app has no Addressables system.
  eng::App* app = eng::App::Current();
  return app ? app->GetSystem<eng::Addressables>() : nullptr;
}

const char* KindIcon(ItemType kind) {
  switch (kind) {
    case ItemType::Star:
      return "Assets/ProjectRes/UI/icon_star.png";
    case ItemType::PhysicalPower:
      return "Assets/ProjectRes/UI/icon_stamina.png";
    case ItemType::TipsProp:
      return "Assets/ProjectRes/UI/icon_hint.png";
    case ItemType::Diamond:
      return "Assets/ProjectRes/UI/icon_diamond.png";
    case ItemType::Satisfaction:
      return "Assets/ProjectRes/UI/icon_heart.png";
    case ItemType::Treasure:
      return "Assets/ProjectRes/UI/chest_1.png";
    case ItemType::AD:
      return "Assets/ProjectRes/UI/icon_video.png";
    case ItemType::Cat:
    case ItemType::CatNest:
    case ItemType::CatFood:
      return "Assets/ProjectRes/UI/icon_cat.png";
    default:
      return "Assets/ProjectRes/UI/icon_gift.png";
  }
}

}  // namespace

std::shared_ptr<eng::Sprite> LookupSprite(const std::string& address) {
  if (address.empty()) return nullptr;
  eng::Addressables* assets = Assets();
  if (!assets) return nullptr;
  std::string error;
  auto sprite = assets->LoadSpriteNow(address, &error);
  if (!sprite) eng::LogWarning("No sprite at " + address + ": " + error);
  return sprite;
}

std::shared_ptr<eng::Sprite> ItemSprite(const std::string& address, ItemType kind) {
  eng::Addressables* assets = Assets();
  if (!assets) return nullptr;
  // Testing the address with ResolvePath first lets an item without its own picture fall to the
  // kind icon without LookupSprite's warning.
  if (!address.empty() && assets->ResolvePath(address)) return LookupSprite(address);
  return LookupSprite(KindIcon(kind));
}

void ShowSprite(eng::UiImage* image, std::shared_ptr<eng::Sprite> sprite) {
  if (!image) return;
  // The null test has to come before the move, which leaves `sprite` empty.
  image->SetEnabled(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}
