#pragma once
// The home's areas, furniture slots and furniture pieces.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/data/data_enums.h"
#include "game/data/item_data.h"
#include "game/player/modifier_data.h"

class FurnitureSlot;
class FurnitureItemData;
class HomeEventData;

// A spot of an NPC placed relative to a furniture piece.
class PlaceholderData {
 public:
  PlaceholderType placeholderType = PlaceholderType::None;
  eng::Vec3 offset;
  bool veer = false;
  int rotate = 0;
};

// A spot in an area where a home event can appear.
class PointPosition {
 public:
  eng::Vec3 pos;
  std::shared_ptr<HomeEventData> homeEventData;
};

class AreaItemData : public ItemData {
 public:
  int area = 0;
  RewardItemData expenditure;
  int satisfaction = 0;
  std::shared_ptr<FurnitureItemData> floor;
  bool unlockCanWalk = false;
  std::vector<PointPosition> pointPositions;
};

class FurnitureItemData : public ItemData {
 public:
  eng::Vec3 pos;
  std::string uiIcon;
  std::shared_ptr<FurnitureItemData> child;
  RewardItemData expenditure;
  ModifierTypeData unlockAttribute;
  ModifierTypeData dressAttribute;
};

class FurnitureSlotItemData : public ItemData {
 public:
  using ItemData::GetSaveData;
  // The slot's saved form showing its current piece.
  std::shared_ptr<FurnitureSlot> GetSaveData() const;

  int area = 0;
  int orderLayer = 0;
  bool walkable = false;
  std::vector<PlaceholderData> placeholderDatas;
  RewardItemData expenditure;  // a price without an item: unlocked from the start
  std::shared_ptr<FurnitureItemData> defaultFurniture;
  std::string skinId;  // set at run time
  std::vector<std::shared_ptr<HomeEventData>> homeEventDatas;
  std::vector<std::shared_ptr<FurnitureItemData>> furnitureItemDatas;
};
