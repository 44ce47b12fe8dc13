#pragma once
// Static configurations of panels: the common prompt, the special levels, cat milestones and the
// NPC animation sets.
#include <string>
#include <vector>

#include "game/data/data_asset.h"
#include "game/data/data_enums.h"
#include "game/player/item_types.h"
#include "game/player/reward_item_data.h"

// One configuration of the common prompt panel, chosen by `panelType`.
class CommonPanelData : public DataAsset {
 public:
  ItemType panelType = ItemType::None;
  bool adToggle = false;
  std::string titleText;
  bool itemToggle = false;
  std::string contentText;
  std::string itemIcon;
  std::string itemString;
  std::vector<RewardItemData> rewardItemDatas;
};

class LevelSlot {
 public:
  int id = 0;
  std::string name;
  std::string sprite;
  bool lockState = false;
  std::string levelDes;
};

class SpecialItemData : public DataAsset {
 public:
  std::vector<LevelSlot> StorageLevels;
  std::vector<LevelSlot> ImaginationLevels;
};

class CatRawardData {
 public:
  int num = 0;
  RewardItemData rewardItem;
};

class AnimationData : public DataAsset {
 public:
  struct AnimationSlot {
    std::string key;
    std::vector<std::string> clip;
  };
  struct EmojiSlot {
    EmojiType emojiType = EmojiType::None;
    std::vector<std::string> sprites;
  };
  std::vector<AnimationSlot> Animations;
  std::vector<EmojiSlot> EmojiKey;
};
