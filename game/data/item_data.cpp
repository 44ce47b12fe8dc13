/*
 * Makes the saved forms of static items: each call builds a new shared object from the record's
 * saveId and the values of that moment.
 */
#include "game/data/item_data.h"

#include "game/data/furniture_item_data.h"
#include "game/data/npc_item.h"
#include "game/player/save_item_data.h"

std::shared_ptr<SaveItemData> ItemData::GetSaveData(int num) const {
  return std::make_shared<SaveItemData>(saveId, num, SaveType::Default, itemType);
}

std::shared_ptr<SaveTreasure> TreasureItemData::GetSaveTreasure(const std::string& timeid,
                                                                eng::Vec3 position) const {
  // Only x and y are passed on; the z of the position is dropped.
  return std::make_shared<SaveTreasure>(saveId, timeid, position.x, position.y, 1);
}

// skinId changes at run time, so the result shows the piece in place when this is called.
std::shared_ptr<FurnitureSlot> FurnitureSlotItemData::GetSaveData() const {
  return std::make_shared<FurnitureSlot>(skinId, saveId, 1);
}

std::shared_ptr<SaveCat> CatItemData::GetSave() const {
  return std::make_shared<SaveCat>(currentFavorability, captureProgress, saveId, 1);
}
