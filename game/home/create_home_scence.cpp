#include "game/home/create_home_scence.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/data/static_game_data.h"
#include "game/home/area_unlock.h"
#include "game/home/furniture_data.h"
#include "game/home/home_path_graph.h"
#include "game/home/home_sprites.h"
#include "game/home/home_state.h"
#include "game/player/game_data_manager.h"

void CreateHomeScence::InitializeHome() {
  std::shared_ptr<StaticGameData> data = staticData;
  if (!data)
    if (GameDataManager* store = GameDataManager::Instance.get()) data = store->staticGameData;
  // The level is the whole process's: a home built again must not inherit the last one's.
  areaLevel = 0;
  if (!data || !areaTemplate || !slotTemplate) {
    eng::LogError("home: no static data or templates; the home stays empty");
    return;
  }
  // Every picture the build shows, decoded at once on the spare processors rather than one by
  // one as each piece asks for it.
  std::vector<std::string> pictures;
  for (const auto& record : data->areaItemData)
    if (record && record->floor) pictures.push_back(record->floor->icon);
  for (const auto& record : data->furnitureSlotItemData) {
    if (!record) continue;
    auto item = FurnitureData::StartingItem(*record);
    if (!item) continue;
    pictures.push_back(item->icon);
    if (item->child) pictures.push_back(item->child->icon);
  }
  home_sprites::Preload(pictures);
  bool earlierOpen = true;
  for (const auto& record : data->areaItemData) {
    if (!record) continue;
    eng::GameObject* go = areaTemplate.build(transform());
    AreaUnlock* area = go ? go->GetComponent<AreaUnlock>() : nullptr;
    if (!area) continue;
    go->SetName(record->name.empty() ? record->itemName : record->name);
    area->Init(record);
    // Once one area is locked, every later one stays locked without a sign, whatever the save.
    if (earlierOpen) earlierOpen = area->CheckUnlock();
    areaUnlocks.push_back(area);
  }
  for (const auto& record : data->furnitureSlotItemData) {
    if (!record) continue;
    if (HomeObjectDic.count(record->itemName)) {
      eng::LogError("home: furniture slot name \"" + record->itemName +
                    "\" is used twice; the second is left out");
      continue;
    }
    eng::GameObject* go = slotTemplate.build(transform());
    FurnitureData* slot = go ? go->GetComponent<FurnitureData>() : nullptr;
    if (!slot) continue;
    go->SetName(record->itemName);
    slot->InitData(record);
    HomeObjectDic[record->itemName] = slot;
  }
  HomePathGraph::Scan();
  home_state::Register(*this);
}

void CreateHomeScence::OnDestroy() {
  if (Instance.get() != this) return;
  home_state::Unregister();
  // The pictures belong to this run's assets; a new home loads its own.
  home_sprites::Clear();
}

void CreateHomeScence::FloorUnlock(int area) {
  areaLevel = area;
  for (auto& a : areaUnlocks)
    if (a && a->areaItemData && a->areaItemData->area > areaLevel) {
      a->ShowMarker();
      break;
    }
  for (auto& [name, slot] : HomeObjectDic)
    if (slot && slot->NeedsFloorUnlock()) slot->FloorUnlock();
}
