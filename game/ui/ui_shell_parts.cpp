/*
 * Builds the images and buttons that the shell screens are put together from. An image goes onto a
 * game object first, by short sprite name or full address, and MakeButton then picks that image up
 * as the button's target graphic. LabelledButton and IconButton run this whole chain: object,
 * sprite, text, button. Wording comes from JSON settings, with a fallback for each text.
 */
#include "game/ui/ui_shell_parts.h"

#include <algorithm>

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/sound_component.h"
#include "game/ui/sprite_lookup.h"

namespace ui_shell {

using namespace ui_builder;

// Falls back when "texts" is absent or not an object, and when the entry is absent or not a
// string, so get() cannot throw on a wrong type. An empty string in the settings counts as a text
// and is returned.
std::string TextOf(const Json& settings, const char* key, const char* fallback) {
  auto texts = settings.find("texts");
  if (texts == settings.end() || !texts->is_object()) return fallback;
  auto it = texts->find(key);
  return it != texts->end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The cast is unchecked: `go` must have been created with a RectTransform as its transform.
eng::RectTransform* RectOf(eng::GameObject* go) {
  return static_cast<eng::RectTransform*>(go->transform());
}

eng::UiImage* SpriteAt(eng::GameObject* go, const std::string& address) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetSprite(LookupSprite(address));
  return image;
}

eng::UiImage* Sprite(eng::GameObject* go, const std::string& name, float border) {
  eng::UiImage* image = SpriteAt(go, "Assets/ProjectRes/UI/" + name + ".png");
  if (border > 0) {
    // A border of half the sprite or more would leave no middle to stretch (a hollow slab).
    float bx = border, by = border;
    if (const auto& sprite = image->sprite()) {
      // Each axis is clamped by itself: a sprite 96 wide asked for a border of 48 gets 47, leaving
      // 2 to stretch.
      bx = std::min(bx, sprite->rect.width / 2.0f - 1);
      by = std::min(by, sprite->rect.height / 2.0f - 1);
    }
    image->SetType(eng::ImageType::Sliced);
    image->SetBorder({bx, by, bx, by});
  }
  return image;
}

// Call it after the image is added; otherwise the button gets no target graphic.
eng::Button* MakeButton(eng::GameObject* go) {
  auto* button = go->AddComponent<eng::Button>();
  if (auto* image = go->GetComponent<eng::UiImage>()) button->SetTargetGraphic(image);
  go->AddComponent<SoundComponent>();
  return button;
}

eng::Button* LabelledButton(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                            eng::Vec2 size, eng::Vec2 pos, const std::string& sprite,
                            const std::string& label, int fontSize) {
  eng::GameObject* go = Rect(name, parent, anchor, size, pos);
  Sprite(go, sprite, 48);
  // The anchor at 0.55 lifts the label a little above the middle, by 4.4 units on a button 88
  // high.
  auto* text =
      Label(Rect("Label", go->transform(), {0.5f, 0.55f}, size), label, fontSize, palette::kWhite);
  text->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
  return MakeButton(go);
}

eng::Button* IconButton(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                        eng::Vec2 pos, const std::string& sprite, const std::string& caption) {
  eng::GameObject* go = Rect(name, parent, anchor, {140, 140}, pos);
  Sprite(go, sprite);
  auto* text = Label(Rect("Caption", go->transform(), {0.5f, 0}, {200, 44}, {0, -40}), caption, 30,
                     palette::kWhite);
  text->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
  // Captions sit over the home picture; a dark ink keeps them readable on light floors.
  text->SetColor(palette::kInk);
  return MakeButton(go);
}

}  // namespace ui_shell
