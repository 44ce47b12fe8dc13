#include "game/events/event_templates.h"

#include "engine/core/game_object.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/events/event_item_data.h"
#include "game/home/event_interaction.h"
#include "game/home/home_sprites.h"
#include "game/home/on_click_event.h"

namespace event_templates {

namespace {

// What a finger can press: a little larger than the bubble's picture.
constexpr float kTouchSize = 1.0f;

eng::SpriteRenderer* Picture(const char* name, eng::Transform* parent, int order) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  auto* renderer = go->AddComponent<eng::SpriteRenderer>();
  renderer->SetSortingOrder(order);
  return renderer;
}

// Components wake as they are added, so the bubble is put together inactive first.
eng::GameObject* Frame(const char* name, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->SetActive(false);
  go->AddComponent<eng::BoxCollider2D>()->SetSize({kTouchSize, kTouchSize});
  // A finger's hit takes the draw order of the first picture up from the collider: without one of
  // its own the bubble would share the area it stands on and lose the press to it.
  go->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(kBubbleOrder);
  return go;
}

}  // namespace

ObjectTemplate Bubble() {
  return {EventItemData::kBubblePool, [](eng::Transform* parent) {
            eng::GameObject* go = Frame(EventItemData::kBubblePool, parent);
            eng::SpriteRenderer* frame = Picture("Frame", go->transform(), kBubbleOrder);
            frame->SetSprite(home_sprites::Get(kBubbleFrame));
            eng::SpriteRenderer* icon = Picture("Icon", go->transform(), kBubbleOrder + 1);
            icon->transform()->SetLocalPosition({0, 0.06f, 0});
            auto* hold = go->AddComponent<EventInteraction>();
            hold->frame = frame;
            hold->icon = icon;
            go->SetActive(true);
            return go;
          }};
}

ObjectTemplate TapBubble() {
  return {
      EventItemData::kTapPool, [](eng::Transform* parent) {
        eng::GameObject* go = Frame(EventItemData::kTapPool, parent);
        Picture("Frame", go->transform(), kBubbleOrder)->SetSprite(home_sprites::Get(kBubbleFrame));
        Picture("Icon", go->transform(), kBubbleOrder + 1)
            ->transform()
            ->SetLocalPosition({0, 0.06f, 0});
        go->AddComponent<OnClickEvent>()->onClickEventType = OnClickEventType::merchant;
        go->SetActive(true);
        return go;
      }};
}

}  // namespace event_templates
