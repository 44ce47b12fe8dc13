#include "game/ui/sprite_lookup.h"

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/ui/ui_image.h"

std::shared_ptr<eng::Sprite> LookupSprite(const std::string& address) {
  if (address.empty()) return nullptr;
  eng::App* app = eng::App::Current();
  eng::Addressables* assets = app ? app->GetSystem<eng::Addressables>() : nullptr;
  if (!assets) return nullptr;
  std::string error;
  auto sprite = assets->LoadSpriteNow(address, &error);
  if (!sprite) eng::LogWarning("No sprite at " + address + ": " + error);
  return sprite;
}

void ShowSprite(eng::UiImage* image, const std::string& address) {
  if (!image) return;
  auto sprite = LookupSprite(address);
  image->SetEnabled(sprite != nullptr);
  image->SetSprite(std::move(sprite));
}
