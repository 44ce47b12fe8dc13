/*
 * Dresses a pooled object as the second piece of a furniture item. Init sets picture, sorting
 * order, outline collider and local position, and can run again on the same object when the slot
 * changes its piece.
 */
#include "game/home/furniture_child.h"

#include "engine/core/game_object.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/home_sprites.h"

void FurnitureChild::Awake() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  polygonCollider2D = GetComponent<eng::PolygonCollider2D>();
}

void FurnitureChild::Init(std::shared_ptr<FurnitureItemData> item, int order) {
  furniture = std::move(item);
  defaultOrder = order;
  // A null item is stored, but the earlier picture, collider and position stay.
  if (!furniture) return;
  if (!spriteRenderer) spriteRenderer = gameObject()->AddComponent<eng::SpriteRenderer>();
  spriteRenderer->SetSprite(home_sprites::Get(furniture->icon));
  spriteRenderer->SetSortingOrder(order);
  // The collider follows the new picture's outline, so a tap on the chair's back finds it.
  if (polygonCollider2D) eng::GameObject::Destroy(polygonCollider2D.get());
  polygonCollider2D = home_sprites::AddOutlineCollider(*spriteRenderer, furniture->icon);
  transform()->SetLocalPosition(furniture->pos);
}
