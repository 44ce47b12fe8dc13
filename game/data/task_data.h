#pragma once
// Daily tasks and the grade buckets of the daily draw.
#include <string>
#include <vector>

#include "game/data/data_asset.h"
#include "game/data/data_enums.h"
#include "game/player/reward_item_data.h"

class SaveTaskData;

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

  // Still short of its target and listening to `tag`.
  bool Check(const std::string& tag) const;
  // Adds `num` (or, for an overlay task, sets it) and writes it to the day record. A report of
  // nothing or less is ignored: it would take back progress the player has earned.
  void ChangeTraget(int num);
  // Marks the reward collected and writes it to the day record.
  void ChangeGet();
  void SetData(const SaveTaskData& saved);
  void Reset();
  bool Finished() const { return currentTarget >= targetNum; }

 private:
  void Store() const;
};

class RadomTaskData {
 public:
  std::vector<TaskType> taskTypes;
  int max = 0;
  int change = 0;

  // False when the bucket now holds more than its `max`.
  bool Add(TaskType type);
  // Takes one kind out at random (the bucket must not be empty).
  TaskType GetTaskType();
};
