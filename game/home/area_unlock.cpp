/*
 * Opens one area of the home, either while the home is built or when it is bought later. Init
 * stores the record and draws the floor in the locked grey; it has to run first, since the other
 * steps read that record. CheckUnlock decides from the save, Unlock handles the purchase, and both
 * lead to ActivateEvent, which restores the colour and places the event items.
 */
#include "game/home/area_unlock.h"

#include "engine/core/game_object.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/events/event_item_data.h"
#include "game/home/create_home_scence.h"
#include "game/home/furniture_data.h"
#include "game/home/home_path_graph.h"
#include "game/home/home_sprites.h"
#include "game/player/game_data_manager.h"
#include "game/util/scene_object_pool.h"

namespace {

constexpr const char* kEventItem = "EventItem";
constexpr int kWalkableLayer = 0;

}  // namespace

void AreaUnlock::Awake() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = gameObject()->AddComponent<eng::SpriteRenderer>();
}

void AreaUnlock::Init(std::shared_ptr<AreaItemData> record) {
  areaItemData = std::move(record);
  if (!areaItemData) return;
  if (areaItemData->floor) {
    transform()->SetLocalPosition(areaItemData->floor->pos);
    if (spriteRenderer) spriteRenderer->SetSprite(home_sprites::Get(areaItemData->floor->icon));
  }
  if (costText) costText->SetText("x" + std::to_string(areaItemData->expenditure.quantity));
  // The collider follows the floor's outline, so it needs the sprite set above; floors that never
  // become walkable get none.
  if (areaItemData->unlockCanWalk && spriteRenderer && spriteRenderer->sprite() &&
      areaItemData->floor)
    home_sprites::AddOutlineCollider(*spriteRenderer, areaItemData->floor->icon);
  // Locked until the save or the area's number says otherwise; the room reads as closed.
  if (spriteRenderer) {
    const float g = FurnitureData::kLockedGrey;
    spriteRenderer->SetColor({g, g, g, 1});
  }
}

bool AreaUnlock::CheckUnlock() {
  if (!areaItemData) return false;
  GameDataManager* store = GameDataManager::Instance.get();
  // Area 1 is open even with no store or save entry, so a new player starts with one room.
  isUnlock = (store && store->GetSaveItemData(areaItemData->itemType, areaItemData->saveId)) ||
             areaItemData->area == 1;
  if (!isUnlock) {
    ShowMarker();
    return false;
  }
  // The home checks its areas in list order and stops at the first locked one, so the last open
  // area sets the level: with 1 and 2 open and 3 locked it ends at 2.
  CreateHomeScence::areaLevel = areaItemData->area;
  ActivateEvent(true);
  return true;
}

void AreaUnlock::ShowMarker() {
  if (areaSprite) areaSprite->SetActive(true);
}

// Needs a record, which both callers check. With isFirst set the path scan is left out, because
// the home runs a single scan after all its areas and slots are built; a purchase has to scan for
// itself.
void AreaUnlock::ActivateEvent(bool isFirst) {
  if (spriteRenderer) spriteRenderer->SetColor(eng::Color::White());
  SceneObjectPool* pool = SceneObjectPool::Instance.get();
  for (const PointPosition& point : areaItemData->pointPositions) {
    eng::GameObject* item = pool ? pool->GetObject(kEventItem, transform()) : nullptr;
    // A missing pool or item costs only this point its event; the floor still opens.
    if (!item) continue;
    EventItemData* event = item->GetOrAddComponent<EventItemData>();
    event->Initialize(point.homeEventData);
    item->transform()->SetLocalPosition(point.pos);
  }
  if (areaItemData->unlockCanWalk) gameObject()->SetLayer(kWalkableLayer);
  if (!isFirst) HomePathGraph::Scan();
}

void AreaUnlock::Unlock() {
  // A repeated call ends here, so the save is written and the events are placed once per purchase.
  if (!areaItemData || isUnlock) return;
  isUnlock = true;
  if (areaSprite) areaSprite->SetActive(false);
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetSaveData(areaItemData->GetSaveData(1));
  if (CreateHomeScence* home = CreateHomeScence::Instance.get())
    home->FloorUnlock(areaItemData->area);
  ActivateEvent(false);
}
