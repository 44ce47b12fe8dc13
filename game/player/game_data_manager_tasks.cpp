// The store's part of the daily tasks: drawing the day's list, restoring it from the day record
// and writing progress back.
#include <algorithm>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/static_game_data.h"
#include "game/data/task_data.h"
#include "game/player/game_data_manager.h"

namespace {

// The grade RadomGrade falls back to, the bucket that DrawTasks aims `top` at, and the upper end
// of its search through neighbouring grades.
constexpr int kTopGrade = 4;

// Static tasks are shared by everyone who reads the static data, so a day works on a copy. Reset
// runs on that copy and leaves the static entry as it was.
std::shared_ptr<TaskData> DayCopy(const TaskData& task) {
  auto copy = std::make_shared<TaskData>(task);
  copy->Reset();
  return copy;
}

// Removes one kind of `pool` chosen uniformly at random and answers it.
TaskType TakeAny(std::vector<TaskType>& pool) {
  // `k` indexes the pool directly, so the pool must not be empty; both callers test for that
  // first.
  const int k = eng::Random::Range(0, static_cast<int>(pool.size()));
  const TaskType type = pool[static_cast<size_t>(k)];
  pool.erase(pool.begin() + k);
  return type;
}

}  // namespace

// Walks the running sum of `random` until it reaches the draw. With shares 0.5, 0.3 and 0.2, a
// draw of 0.6 passes 0.5, stops at 0.8 and answers grade 2.
int GameDataManager::RadomGrade() {
  const float r = eng::Random::Value();
  float sum = 0;
  for (size_t i = 0; i < random.size(); ++i) {
    sum += random[i];
    if (r <= sum) return static_cast<int>(i) + 1;
  }
  // Reached when the shares add up to less than the draw, or when there are none.
  return kTopGrade;
}

// Answers the first match in static order, not a random one, and hands out the shared static
// object, so callers copy it before changing it. `taken` holds the saveIds already used in this
// draw.
std::shared_ptr<TaskData> GameDataManager::GetTaskData(
    TaskType type, int grade, const std::vector<std::string>& taken) const {
  if (!staticGameData) return nullptr;
  for (auto& task : staticGameData->taskDatas)
    if (task && task->taskType == type && task->grade == grade &&
        std::find(taken.begin(), taken.end(), task->saveId) == taken.end())
      return task;
  return nullptr;
}

std::vector<std::shared_ptr<TaskData>> GameDataManager::LoadEverydayTaskDatas() {
  // A stored list wins over a new draw, so the day's tasks stay the same across loads until the
  // list is emptied.
  if (!refreshData.saveTaskDatas.empty()) return ToTaskData(refreshData.saveTaskDatas);
  return RadomSaveTaskDatas({});
}

std::vector<std::shared_ptr<TaskData>> GameDataManager::LoadTutorialEverydayTaskDatas() {
  if (!refreshData.saveTaskDatas.empty()) return ToTaskData(refreshData.saveTaskDatas);
  std::vector<std::shared_ptr<TaskData>> out;
  if (staticGameData)
    for (auto& task : staticGameData->taskDatas) {
      // Grade 0 marks the tutorial's tasks. DrawTasks looks from grade 1 upwards and so never
      // picks them.
      if (!task || task->grade != 0) continue;
      out.push_back(DayCopy(*task));
      refreshData.saveTaskDatas.push_back(std::make_shared<SaveTaskData>(task->saveId, false, 0));
    }
  SaveDailyRefreshData();
  return out;
}

std::vector<std::shared_ptr<TaskData>> GameDataManager::ToTaskData(
    const std::vector<std::shared_ptr<SaveTaskData>>& saved) {
  std::vector<std::shared_ptr<TaskData>> out;
  std::vector<std::shared_ptr<SaveTaskData>> kept;
  std::vector<std::string> seen;
  for (auto& entry : saved) {
    std::shared_ptr<TaskData> task;
    if (entry && std::find(seen.begin(), seen.end(), entry->taskName) == seen.end() &&
        staticGameData)
      for (auto& t : staticGameData->taskDatas)
        if (t && t->saveId == entry->taskName) task = t;
    // A null entry and a repeated name end up here too, so each task appears once in the result.
    if (!task) {
      // Content that dropped a task must not take the rest of the day's list with it.
      eng::LogWarning("TaskManager: no task \"" + (entry ? entry->taskName : std::string()) +
                      "\" in the static data; it leaves today's list");
      continue;
    }
    seen.push_back(task->saveId);
    auto copy = std::make_shared<TaskData>(*task);
    // Puts the saved progress on the fresh copy; the static task stays untouched.
    copy->SetData(*entry);
    out.push_back(copy);
    kept.push_back(entry);
  }
  if (kept.size() != saved.size()) {
    // `saved` may be this very list, which is why the loop collects into `kept` instead of
    // erasing, and why `saved` is not read after this assignment.
    refreshData.saveTaskDatas = kept;
    SaveDailyRefreshData();
  }
  return out;
}

std::vector<std::shared_ptr<TaskData>> GameDataManager::RadomSaveTaskDatas(
    std::vector<TaskType> pool) {
  if (pool.empty() && staticGameData && !staticGameData->radomTaskDatas.empty())
    pool = staticGameData->radomTaskDatas.front().taskTypes;
  return DrawTasks(std::move(pool), std::nullopt);
}

std::vector<std::shared_ptr<TaskData>> GameDataManager::DrawTasks(std::vector<TaskType> pool,
                                                                  std::optional<TaskType> top) {
  // This draw's own buckets: the static ones keep the pool for the next draw.
  std::vector<RadomTaskData> buckets;
  if (staticGameData) buckets = staticGameData->radomTaskDatas;
  if (buckets.empty()) {
    eng::LogError("TaskManager: the static data has no task grades");
    return {};
  }
  for (auto& b : buckets) b.taskTypes.clear();
  // With three buckets, min(3, 4) - 1 gives index 2, so `top` lands in the highest grade there is.
  if (top) buckets[std::min(buckets.size(), size_t{kTopGrade}) - 1].Add(*top);
  // Gives grade 1 a kind before the random spread. TakeAny removes it from the pool, so the loop
  // below does not place it again.
  if (!pool.empty()) buckets.front().Add(TakeAny(pool));
  for (TaskType type : pool) {
    // The rolled grade can exceed the number of buckets: a 4 with three buckets becomes 3.
    const int g = std::clamp(RadomGrade(), 1, static_cast<int>(buckets.size()));
    RadomTaskData& bucket = buckets[static_cast<size_t>(g - 1)];
    if (bucket.Add(type)) continue;
    // `change` is a zero-based bucket index, so 1 means grade 2. The moved kind is pushed without
    // Add, so one overflow cannot set off another.
    const int to = bucket.change;
    if (to < 0 || to >= static_cast<int>(buckets.size())) continue;  // kept where it is
    const TaskType moved = bucket.GetTaskType();
    buckets[static_cast<size_t>(to)].taskTypes.push_back(moved);
  }

  std::vector<std::shared_ptr<TaskData>> out;
  std::vector<std::string> taken;
  for (size_t i = 0; i < buckets.size(); ++i)
    for (TaskType type : buckets[i].taskTypes) {
      const int grade = static_cast<int>(i) + 1;
      std::shared_ptr<TaskData> task = GetTaskData(type, grade, taken);
      // A grade with too few tasks of this kind borrows from the nearest grade.
      for (int d = 1; !task && d < kTopGrade; ++d) {
        // The lower neighbour is tried before the higher one: from grade 2 the order is 1, 3, 4.
        if (grade - d >= 1) task = GetTaskData(type, grade - d, taken);
        if (!task && grade + d <= kTopGrade) task = GetTaskData(type, grade + d, taken);
      }
      if (!task) {
        eng::LogWarning("TaskManager: no unused task of kind " +
                        std::to_string(static_cast<int>(type)) + " near grade " +
                        std::to_string(grade) + "; today has one task fewer");
        continue;
      }
      taken.push_back(task->saveId);
      out.push_back(DayCopy(*task));
      // Saved entries are appended in step with `out`, so a later restore gives the same order.
      refreshData.saveTaskDatas.push_back(std::make_shared<SaveTaskData>(task->saveId, false, 0));
    }
  SaveDailyRefreshData();
  return out;
}

std::vector<std::shared_ptr<TaskData>> GameDataManager::AdRadomTask() {
  std::vector<TaskType> pool;
  if (staticGameData && !staticGameData->radomTaskDatas.empty())
    pool = staticGameData->radomTaskDatas.front().taskTypes;
  // DrawTasks only appends, so the old list has to go first.
  refreshData.saveTaskDatas.clear();
  if (pool.empty()) return DrawTasks({}, std::nullopt);
  const TaskType top = TakeAny(pool);
  return DrawTasks(std::move(pool), top);
}

// Updates the stored entry in place by name; a name that matches nothing changes no entry.
void GameDataManager::SetTaskData(const SaveTaskData& task) {
  for (auto& saved : refreshData.saveTaskDatas)
    if (saved && saved->taskName == task.taskName) saved->Replace(task);
  SaveDailyRefreshData();
}

void GameDataManager::SetTaskPremiums() {
  refreshData.taskPremiums = true;
  SaveDailyRefreshData();
}

// Only records the flag; the redraw itself is AdRadomTask, which does not set it.
void GameDataManager::SetRefreshData() {
  refreshData.adRefresh = true;
  SaveDailyRefreshData();
}
