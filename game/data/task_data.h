#pragma once
// Daily tasks and the grade buckets of the daily draw.
#include <string>
#include <vector>

#include "game/data/data_asset.h"
#include "game/data/data_enums.h"
#include "game/player/reward_item_data.h"

class TaskData : public DataAsset {
 public:
  std::string saveId;
  std::string taskName;
  std::string taskDes;
  TaskType taskType = TaskType::Level;
  int grade = 0;  // 0: the tutorial's tasks
  std::vector<std::string> tags;
  std::string icon;
  int targetNum = 0;
  int currentTarget = 0;
  bool isGet = false;
  bool isOverlay = false;
  std::vector<RewardItemData> awardItems;
};

class RadomTaskData {
 public:
  std::vector<TaskType> taskTypes;
  int max = 0;
  int change = 0;
};
