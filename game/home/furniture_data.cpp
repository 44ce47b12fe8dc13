/*
 * Drives one furniture slot from its saved choice to what the player sees. InitData copies the
 * record, picks the starting piece and lock state, then runs CheckUnlock, ShowItem and
 * FloorUnlock. Changes of piece go through ShowItem, which updates the save, dress modifier,
 * sprite and collider together. Events and NPC spots wait until the slot is both unlocked and in
 * an open area, so CheckUnlock is tried from InitData, UnlockFurniture and FloorUnlock. A press
 * reaches OpenPanel, and a purchase comes back through UnlockFurniture.
 */
#include "game/home/furniture_data.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/world/hierarchy_tint.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/sorting_group.h"
#include "engine/world/sprite_renderer.h"
#include "game/events/event_item_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/create_home_scence.h"
#include "game/home/event_interaction.h"
#include "game/home/furniture_child.h"
#include "game/home/home_sprites.h"
#include "game/home/home_templates.h"
#include "game/home/replace_panel.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/npc/placeholder.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/startup/panel_manager.h"
#include "game/util/scene_object_pool.h"

namespace {

constexpr int kChildGroupOrder = 5;
constexpr int kUnlockPanelTutorialStep = 114;

// Pieces count as the same by saveId, not only by pointer, so two copies of one record still
// match. Null matches nothing, not even another null.
bool SameItem(const std::shared_ptr<FurnitureItemData>& a,
              const std::shared_ptr<FurnitureItemData>& b) {
  return a && b && (a == b || a->saveId == b->saveId);
}

// Null covers three cases: no data manager, no saved entry, or an entry of another type. Callers
// read each of them as nothing saved.
std::shared_ptr<FurnitureSlot> SavedSlot(const std::string& saveId) {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return nullptr;
  return std::dynamic_pointer_cast<FurnitureSlot>(
      store->GetSaveItemData(ItemType::FurnitureSlot, saveId));
}

}  // namespace

void FurnitureData::Awake() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  if (!spriteRenderer) spriteRenderer = gameObject()->AddComponent<eng::SpriteRenderer>();
}

// Areas open in order of their number: at areaLevel 2 a slot of area 2 is open and one of area 3
// is locked. The level is shared by the whole home, so the answer can change between calls.
bool FurnitureData::AreaOpen() const {
  return furnitureSlotItemData && furnitureSlotItemData->area <= CreateHomeScence::areaLevel;
}

void FurnitureData::InitData(std::shared_ptr<FurnitureSlotItemData> record) {
  if (!record) return;
  // A private copy: the skin written at run time must not reach the shared static record.
  furnitureSlotItemData = std::make_shared<FurnitureSlotItemData>(*record);
  FurnitureSlotItemData& slot = *furnitureSlotItemData;
  furnitureItem = StartingItem(slot);
  if (auto saved = SavedSlot(slot.saveId)) {
    slot.skinId = saved->skinId;
    IsUnlock = true;
    if (!furnitureItem || furnitureItem->saveId != saved->skinId)
      // Paid for, so it stays unlocked; a piece a content update removed becomes the first one.
      eng::LogWarning("furniture slot " + slot.itemName + ": saved piece \"" + saved->skinId +
                      "\" is not one of its pieces; showing the first");
  } else {
    IsUnlock = !slot.expenditure.reaward;
  }
  if (spriteRenderer) spriteRenderer->SetSortingOrder(slot.orderLayer);
  if (slot.walkable) gameObject()->SetLayer(home_templates::kFlatFurnitureLayer);
  CheckUnlock();
  // furnitureItem is already set, yet ShowItem still has to run: it sets the picture and puts the
  // dress modifier in force.
  ShowItem(furnitureItem, false);
  FloorUnlock();
}

std::shared_ptr<FurnitureItemData> FurnitureData::StartingItem(const FurnitureSlotItemData& slot) {
  auto saved = SavedSlot(slot.saveId);
  if (!saved) return slot.defaultFurniture;
  std::shared_ptr<FurnitureItemData> found;
  for (auto& item : slot.furnitureItemDatas)
    if (item && item->saveId == saved->skinId) found = item;
  if (found) return found;
  return slot.furnitureItemDatas.empty() ? slot.defaultFurniture : slot.furnitureItemDatas[0];
}

void FurnitureData::SetFurnitureData(std::shared_ptr<FurnitureItemData> item) {
  ShowItem(item, false);
}

// alwaysSave writes the slot even when the save already holds this skin; UnlockFurniture passes
// true for a purchase.
void FurnitureData::ShowItem(const std::shared_ptr<FurnitureItemData>& item, bool alwaysSave) {
  if (!item || !furnitureSlotItemData) return;
  FurnitureSlotItemData& slot = *furnitureSlotItemData;
  bool known = SameItem(item, slot.defaultFurniture);
  for (auto& piece : slot.furnitureItemDatas) known = known || SameItem(item, piece);
  if (!known) return;
  GameDataManager* store = GameDataManager::Instance.get();
  if (!SameItem(item, slot.defaultFurniture)) {
    slot.skinId = item->saveId;
    // The home is rebuilt at every start from the same save: only a real change is written.
    auto saved = SavedSlot(slot.saveId);
    if (store && (alwaysSave || !saved || saved->skinId != slot.skinId))
      store->SetSaveFurnitureSlotData(slot.GetSaveData());
  }
  if (store) {
    // The old piece's modifier comes off before the new one goes on, so effects do not pile up as
    // pieces are swapped. Showing the same piece again removes and re-adds its modifier, for no
    // net change.
    if (shown && shown->dressAttribute.modifierType != ModifierType::None)
      store->RemoveModifier(shown->dressAttribute);
    if (item->dressAttribute.modifierType != ModifierType::None)
      store->AddModifier(item->dressAttribute);
  }
  // Set only after the modifier swap above, which needs the old piece here.
  shown = item;
  furnitureItem = item;

  if (spriteRenderer) spriteRenderer->SetSprite(home_sprites::Get(item->icon));
  if (polygonCollider2D) eng::GameObject::Destroy(polygonCollider2D.get());
  if (spriteRenderer)
    polygonCollider2D = home_sprites::AddOutlineCollider(*spriteRenderer, item->icon);
  transform()->SetLocalPosition(item->pos);

  if (!item->child) return;
  eng::Transform* home = transform()->parent();
  if (!child) {
    SceneObjectPool* pool = SceneObjectPool::Instance.get();
    eng::GameObject* piece = pool ? pool->GetObject(FurnitureChild::kPoolName, home) : nullptr;
    if (!piece) {
      eng::LogError("furniture slot " + slot.itemName + ": no pooled FurnitureChild");
      return;
    }
    child = piece->GetComponent<FurnitureChild>();
    if (!child) child = piece->AddComponent<FurnitureChild>();
    gameObject()->GetOrAddComponent<eng::SortingGroup>()->SetSortingOrder(kChildGroupOrder);
  }
  child->transform()->SetParent(home, false);
  // The child is sorted one step above the slot: an orderLayer of 12 gives it 13.
  child->Init(item->child, slot.orderLayer + 1);
  child->transform()->SetParent(transform(), false);
  // A fresh child takes the slot's current look.
  Tint(AreaOpen() ? 1.f : kLockedGrey);
}

void FurnitureData::CheckUnlock() {
  // The setUp flag lets this be called repeatedly: without it a second call would add the events
  // and spots again.
  if (!IsUnlock || setUp || !furnitureSlotItemData) return;
  if (!AreaOpen()) {
    setUpDeferred = true;
    return;
  }
  setUpDeferred = false;
  setUp = true;
  for (auto& event : furnitureSlotItemData->homeEventDatas)
    gameObject()->AddComponent<EventItemData>()->Initialize(event);
  gameObject()->AddComponent<Placeholder>()->Init(furnitureSlotItemData->placeholderDatas);
}

void FurnitureData::FloorUnlock() {
  if (!furnitureSlotItemData) return;
  if (!AreaOpen()) {
    Tint(kLockedGrey);
    return;
  }
  // A slot unlocked while its area was locked gets its events and spots here, on the first call
  // after the area opens.
  if (setUpDeferred) CheckUnlock();
  // One interaction per slot, however many areas open after it: a second would open the
  // panel twice on one press.
  if (!furnitureSlotItemData->furnitureItemDatas.empty() && !GetComponent<EventInteraction>())
    gameObject()->AddComponent<EventInteraction>()->Init("test", [this] { OpenPanel(); });
  Tint(1.f);
}

void FurnitureData::OpenPanel() {
  PanelManager* panels = PanelManager::Instance.get();
  if (!panels) return;
  if (IsUnlock) {
    if (ReplacePanel* replace = panels->replace_panel.get()) replace->InitReplaceGrid(this);
    return;
  }
  UnlockItemUIPanel* sale = panels->unlockItemUI_panel.get();
  if (!sale) return;
  // The tutorial step is completed when the panel calls back, not here; without a tutorial manager
  // the callback does nothing.
  sale->Init(this, [] {
    if (TutorialManager* tutorial = TutorialManager::Instance.get())
      tutorial->CompleteTutorial(kUnlockPanelTutorialStep);
  });
}

void FurnitureData::UnlockFurniture() {
  // A slot with no pieces has nothing to show after a purchase, so its lock state is left alone.
  if (!furnitureSlotItemData || furnitureSlotItemData->furnitureItemDatas.empty()) return;
  // This has to come first, since CheckUnlock returns at once while IsUnlock is false.
  IsUnlock = true;
  CheckUnlock();
  auto first = furnitureSlotItemData->furnitureItemDatas[0];
  ShowItem(first, true);
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || !first) return;
  store->SetSaveData(first->GetSaveData(1));
  if (first->unlockAttribute.modifierType != ModifierType::None)
    store->SaveModifier(first->unlockAttribute);
}

void FurnitureData::Tint(float level) {
  // The colour goes to the whole hierarchy, so an attached child piece darkens with its slot;
  // alpha stays 1.
  eng::SetHierarchyColor(*gameObject(), {level, level, level, 1});
}
