/*
 * Answers where an NPC of a given type stands at a furniture slot and how it turns there, and puts
 * served dishes on its table. Positions are worked out from the slot's transform on each call, so
 * they follow the slot if it moves.
 */
#include "game/npc/placeholder.h"

#include "engine/core/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/home_sprites.h"
#include "game/npc/npc_manager.h"
#include "game/util/scene_object_pool.h"

void Placeholder::Init(std::vector<PlaceholderData> list) {
  placeholderDatas = std::move(list);
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->AddPlaceholder(this);
}

eng::Vec3 Placeholder::GetPos(PlaceholderType type, bool& veer) const {
  const eng::Vec3 at = transform()->position();
  for (const PlaceholderData& d : placeholderDatas) {
    if (d.placeholderType != type) continue;
    veer = d.veer;
    return at + d.offset;
  }
  // Written even without a match, so the caller's earlier value does not survive.
  veer = false;
  return at;
}

int Placeholder::GetRotate(PlaceholderType type) const {
  int rotate = 0;
  for (const PlaceholderData& d : placeholderDatas)
    if (d.placeholderType == type) rotate = d.rotate;
  return rotate;
}

eng::GameObject* Placeholder::CreateFoodTable(const std::string& foodSprite) {
  SceneObjectPool* pool = SceneObjectPool::Instance.get();
  eng::GameObject* food = pool ? pool->GetObject(kFoodPoolName, transform()) : nullptr;
  if (!food) return nullptr;
  // A pooled piece may still carry its previous dish, so the picture is set on each use.
  if (auto* r = food->GetComponent<eng::SpriteRenderer>())
    r->SetSprite(home_sprites::Get(foodSprite));
  food->transform()->SetPosition(GetPos(PlaceholderType::Table));
  return food;
}
