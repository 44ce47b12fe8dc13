/*
 * Keeps task progress in step with the player store and draws task kinds from a bucket. Progress
 * and collection are stored at once; SetData and Reset touch only the object in memory.
 */
#include "game/data/task_data.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/player/game_data_manager.h"

bool TaskData::Check(const std::string& tag) const {
  return currentTarget < targetNum && std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void TaskData::ChangeTraget(int num) {
  if (num <= 0) return;
  // From 3, a report of 2 gives 2 for an overlay task and 5 otherwise.
  currentTarget = isOverlay ? num : currentTarget + num;
  Store();
}

void TaskData::ChangeGet() {
  isGet = true;
  Store();
}

void TaskData::SetData(const SaveTaskData& saved) {
  currentTarget = saved.current;
  isGet = saved.isGet;
}

void TaskData::Reset() {
  currentTarget = 0;
  isGet = false;
}

void TaskData::Store() const {
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetTaskData(SaveTaskData(saveId, isGet, currentTarget));
}

bool RadomTaskData::Add(TaskType type) {
  // The kind stays in the bucket even when this returns false.
  taskTypes.push_back(type);
  return static_cast<int>(taskTypes.size()) <= max;
}

TaskType RadomTaskData::GetTaskType() {
  const int k = eng::Random::Range(0, static_cast<int>(taskTypes.size()));
  const TaskType type = taskTypes[static_cast<size_t>(k)];
  taskTypes.erase(taskTypes.begin() + k);
  return type;
}
