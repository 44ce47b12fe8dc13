#pragma once
// The people and animals of the home.
#include <memory>
#include <string>
#include <vector>

#include "game/data/data_enums.h"
#include "game/data/item_data.h"
#include "game/player/modifier_data.h"

class SaveCat;

class NPCItem : public ItemData {
 public:
  NPCType type = NPCType::None;
  std::string skinSprite;
};

class CustomerData : public NPCItem {
 public:
  std::vector<std::string> foodSprites;
  std::string sideSprite;
  // The body seated facing front and seated sideways; empty keeps the standing body on a chair.
  std::string sitSprite;
  std::string sitSideSprite;
};

class AssistantData : public NPCItem {
 public:
  std::string gender;
  std::string genderIcon;
  int chairNum = 0;
  RewardItemData unlockItem;  // an item of kind AD: paid by watching an advert
  ModifierTypeData unlockAttribute;
};

class CatItemData : public NPCItem {
 public:
  std::shared_ptr<SaveCat> GetSave() const;

  int favorabilityMax = 0;
  int currentFavorability = 0;
  int captureProgressMax = 0;
  int captureProgress = 0;
  std::string gender;  // sprite address
  ModifierTypeData unlockAttribute;
};
