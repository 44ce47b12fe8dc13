#pragma once
// The root of the static data: every list of items, NPC kinds, events, tasks and tables. The
// player store works on a private Copy(), so run-time changes never reach the loaded asset.
#include <memory>
#include <string_view>
#include <vector>

#include "game/data/data_asset.h"
#include "game/data/furniture_item_data.h"
#include "game/data/home_event_data.h"
#include "game/data/item_data.h"
#include "game/data/npc_item.h"
#include "game/data/panel_data.h"
#include "game/data/probability_reward.h"
#include "game/data/task_data.h"

class DialogueData;
struct DialogueInfo;

template <class T>
using AssetList = std::vector<std::shared_ptr<T>>;

class StaticGameData : public DataAsset {
 public:
  // Lists and embedded records are copied; references to other assets are kept.
  std::shared_ptr<StaticGameData> Copy() const;

  std::shared_ptr<FurnitureItemData> GetFurnitureItemData(const std::string& saveId) const;
  std::shared_ptr<CatItemData> GetCatItemData(const std::string& saveId) const;
  std::shared_ptr<TreasureItemData> GetTreasureItemData(const std::string& saveId) const;
  // One customer kind at random; null when there are none.
  std::shared_ptr<CustomerData> GetCustomer() const;
  // One roll on a table: the picked entry's own lines (copy before adding to them), or an
  // empty list when the roll picks nothing.
  std::vector<RewardItemData> GetRewardItemDatas(std::vector<ProbabilityReward>& table) const;
  // A customer's payment: a roll on the customer table plus the base line of `level`.
  std::vector<RewardItemData> GetCustomerRewardItemDatas(int level);
  // The first dialogue keyed `id`; nullptr when there is none (or no dialogue asset).
  const DialogueInfo* GetDialogue(std::string_view id) const;

  AssetList<ItemData> itemDatas;
  AssetList<CatItemData> catItemDatas;
  AssetList<CatNestItemData> catNestItemDatas;
  AssetList<CatFoodItemData> catFoodItemDatas;
  AssetList<TreasureItemData> treasureItemData;
  AssetList<FurnitureSlotItemData> furnitureSlotItemData;
  AssetList<FurnitureItemData> furnitureItemData;
  AssetList<AreaItemData> areaItemData;
  AssetList<MerchantData> merchants;
  AssetList<CustomerData> customerDatas;
  AssetList<AssistantData> assistantDatas;
  AssetList<TaskData> taskDatas;
  std::vector<TaskType> taskTypes;
  std::vector<RadomTaskData> radomTaskDatas;
  AssetList<HomeEventData> homeEvents;
  ::CustomerDropData CustomerDropData;
  std::vector<TurnplateData> turnplateDatas;
  std::vector<ProbabilityReward> sevenDays;
  std::shared_ptr<DialogueData> dialogueDatas;
};
