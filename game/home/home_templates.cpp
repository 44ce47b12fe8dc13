/*
 * Builds the home's objects in code: each function returns a name and a builder that makes a fresh
 * object under the parent it is given. The builders go through Made, which keeps the object
 * inactive until its components and their fields are set. The layers given here are the ones
 * DeclareLayers names.
 */
#include "game/home/home_templates.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/layers.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/events/event_item_data.h"
#include "game/home/area_unlock.h"
#include "game/home/furniture_child.h"
#include "game/home/furniture_data.h"
#include "game/home/home_sprites.h"
#include "game/home/on_click_event.h"

namespace home_templates {

namespace {

constexpr float kMarkerTextSize = 0.4f;

// Components wake as they are added, so each object is put together inactive first.
template <class Fill>
eng::GameObject* Made(const char* name, eng::Transform* parent, Fill fill) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->SetActive(false);
  fill(go);
  // Activation comes last, so the components wake with the fields that `fill` has set, such as the
  // sign and the price text of an area.
  go->SetActive(true);
  return go;
}

}  // namespace

void DeclareLayers() {
  eng::LayerMask::SetLayerName(kFurnitureLayer, kFurnitureLayerName);
  eng::LayerMask::SetLayerName(kLockedFloorLayer, "LockedFloor");
  eng::LayerMask::SetLayerName(kFlatFurnitureLayer, "FlatFurniture");
}

// The renderer gets no sprite here, so a new slot draws nothing until one is set on it.
ObjectTemplate Slot() {
  return {"FurnitureSlot", [](eng::Transform* parent) {
            return Made("FurnitureSlot", parent, [](eng::GameObject* go) {
              go->SetLayer(kFurnitureLayer);
              go->AddComponent<eng::SpriteRenderer>();
              go->AddComponent<FurnitureData>();
            });
          }};
}

// The area's root carries the floor and AreaUnlock; its child is the sign, and the sign's child is
// the price text.
ObjectTemplate Area() {
  return {"Area", [](eng::Transform* parent) {
            return Made("Area", parent, [](eng::GameObject* go) {
              go->SetLayer(kLockedFloorLayer);
              auto* floor = go->AddComponent<eng::SpriteRenderer>();
              // Far below the sign at 1000 and its price at 1001, so the floor stays behind both.
              floor->SetSortingOrder(-100);
              eng::GameObject* marker = eng::GameObject::Create("areaSprite", go->transform());
              marker->SetLayer(kLockedFloorLayer);
              auto* sign = marker->AddComponent<eng::SpriteRenderer>();
              sign->SetSprite(home_sprites::Get(kMarkerSprite));
              sign->SetSortingOrder(kMarkerOrder);
              // The tap box takes its size from the picture, so a sign whose sprite did not load
              // gets no collider.
              if (sign->sprite()) {
                auto* box = marker->AddComponent<eng::BoxCollider2D>();
                box->SetSize(sign->sprite()->size());
              }
              // The price sits on the sign's lower half, beside its star.
              eng::GameObject* label = eng::GameObject::Create("CostText", marker->transform());
              label->transform()->SetLocalPosition({0.14f, -0.14f, 0});
              auto* text = label->AddComponent<eng::WorldText>();
              text->SetFontSize(kMarkerTextSize);
              text->SetColor(eng::Color::Rgba8(110, 62, 30));
              text->SetSortingOrder(kMarkerOrder + 1);
              // The tap component sits on the sign, not the floor, and finds AreaUnlock by
              // searching up through the parents.
              marker->AddComponent<OnClickEvent>()->onClickEventType = OnClickEventType::Area;
              // The sign starts hidden. Its own flag stays off when Made activates the root, so it
              // has to be switched on separately.
              marker->SetActive(false);
              auto* area = go->AddComponent<AreaUnlock>();
              // AreaUnlock is handed its sign and text here, while the root is still inactive, so
              // both are in place when it wakes.
              area->areaSprite = marker;
              area->costText = text;
            });
          }};
}

ObjectTemplate FurnitureChildPiece() {
  // The pool name serves as both template name and object name, so the two cannot drift apart.
  return {FurnitureChild::kPoolName, [](eng::Transform* parent) {
            return Made(FurnitureChild::kPoolName, parent, [](eng::GameObject* go) {
              go->SetLayer(kFurnitureLayer);
              go->AddComponent<eng::SpriteRenderer>();
              go->AddComponent<FurnitureChild>();
            });
          }};
}

// Only the data component is added: no layer is set and no renderer made, unlike the other
// templates.
ObjectTemplate EventItem() {
  return {"EventItem", [](eng::Transform* parent) {
            return Made("EventItem", parent,
                        [](eng::GameObject* go) { go->AddComponent<EventItemData>(); });
          }};
}

}  // namespace home_templates
