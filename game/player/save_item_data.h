#pragma once
// Owned-item records of the home save. Records are shared objects: lists hold handles, so
// "that very record" (a treasure box lying in the home, say) keeps its identity while lists are
// searched and edited. Each record kind writes all of its own fields; a list reads its elements
// back as the list's element kind.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "game/player/item_types.h"

class SaveItemData {
 public:
  SaveItemData() = default;
  SaveItemData(std::string saveId, int quantity, SaveType saveType, ItemType itemType)
      : itemType(itemType), saveId(std::move(saveId)), saveType(saveType), quantity(quantity) {}
  virtual ~SaveItemData() = default;

  // Lets an existing record take over a newer one's data; a plain item has nothing to take.
  virtual void Replace(const SaveItemData& other);
  virtual void WriteJson(nlohmann::ordered_json& out) const;
  // Reads the fields this kind knows; a field of the wrong type throws nlohmann's type_error.
  virtual void ReadJson(const nlohmann::ordered_json& in);

  ItemType itemType = ItemType::None;
  std::string saveId;
  SaveType saveType = SaveType::Default;
  int quantity = 0;
};

// The furniture piece chosen for one slot of the home.
class FurnitureSlot : public SaveItemData {
 public:
  FurnitureSlot() : SaveItemData({}, 0, SaveType::replace, ItemType::FurnitureSlot) {}
  FurnitureSlot(std::string skinId, std::string id, int num)
      : SaveItemData(std::move(id), num, SaveType::replace, ItemType::FurnitureSlot),
        skinId(std::move(skinId)) {}

  void Replace(const SaveItemData& other) override;
  void WriteJson(nlohmann::ordered_json& out) const override;
  void ReadJson(const nlohmann::ordered_json& in) override;

  std::string skinId;
};

// An adopted cat and how far the player has come with it.
class SaveCat : public SaveItemData {
 public:
  SaveCat() : SaveItemData({}, 0, SaveType::Add, ItemType::Cat) {}
  SaveCat(int closeness, int captureProgress, std::string id, int num)
      : SaveItemData(std::move(id), num, SaveType::Add, ItemType::Cat),
        closeness(closeness),
        captureProgress(captureProgress) {}

  void SetCatData(const SaveCat& other);
  void WriteJson(nlohmann::ordered_json& out) const override;
  void ReadJson(const nlohmann::ordered_json& in) override;

  int closeness = 0;
  int captureProgress = 0;
};

// A treasure box: `saveId` names the kind of box, `id` this one box.
class SaveTreasure : public SaveItemData {
 public:
  SaveTreasure() : SaveItemData({}, 0, SaveType::Add, ItemType::Treasure) {}
  SaveTreasure(std::string itemID, std::string timeID, float x, float y, int num)
      : SaveItemData(std::move(itemID), num, SaveType::Add, ItemType::Treasure),
        id(std::move(timeID)),
        dropPosition_x(x),
        dropPosition_y(y) {}

  void WriteJson(nlohmann::ordered_json& out) const override;
  void ReadJson(const nlohmann::ordered_json& in) override;

  std::string id;
  float dropPosition_x = 0;
  float dropPosition_y = 0;
};
