#pragma once
// A player state store with a small static task catalogue made in the test, on a fresh data
// folder, and the task manager beside it. What a test checks is the day record as saved.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/daily/task_manager.h"
#include "game/data/static_game_data.h"
#include "game/data/task_data.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/scene_content.h"
#include "tests/game/player/game_test_env.h"

namespace task_test {

inline std::shared_ptr<TaskData> Task(const std::string& id, TaskType type, int grade,
                                      const std::string& tag = TaskManager::Level_Find,
                                      int target = 3, bool overlay = false) {
  auto t = std::make_shared<TaskData>();
  t->name = t->saveId = id;
  t->taskName = id;
  t->taskDes = "做" + id;
  t->taskType = type;
  t->grade = grade;
  t->tags = {tag};
  t->targetNum = target;
  t->isOverlay = overlay;
  return t;
}

// Four grades that each hold up to `max` kinds and pass the overflow to the next one down.
inline std::shared_ptr<StaticGameData> Catalogue(std::vector<std::shared_ptr<TaskData>> tasks,
                                                 std::vector<TaskType> pool, int max = 3) {
  auto data = std::make_shared<StaticGameData>();
  data->taskDatas = std::move(tasks);
  for (int g = 0; g < 4; ++g) {
    RadomTaskData bucket;
    bucket.max = max;
    bucket.change = g == 0 ? 1 : g - 1;
    data->radomTaskDatas.push_back(bucket);
  }
  data->radomTaskDatas[0].taskTypes = std::move(pool);
  return data;
}

struct Tasks {
  // Without `data`, the shipped static data.
  explicit Tasks(std::shared_ptr<StaticGameData> data = nullptr) {
    if (!data)
      if (const StaticDataSet* shipped = scene_content::StaticData()) data = shipped->root;
    store = game_test::MakeStore({}, std::move(data));
    manager = eng::GameObject::Create("TaskManager")->AddComponent<TaskManager>();
    hit = eng::GameObject::Create("Hit");
    manager->hit = hit;
  }
  // The day record's saved tasks as "<saveId> <current> <isGet>".
  std::vector<std::string> Saved() const {
    std::vector<std::string> out;
    auto j = nlohmann::json::parse(std::ifstream(env.File("dailyRefreshData")));
    for (auto& t : j["saveTaskDatas"])
      out.push_back(t["taskName"].get<std::string>() + " " +
                    std::to_string(t["current"].get<int>()) +
                    (t["isGet"].get<bool>() ? " got" : ""));
    return out;
  }
  void SaveList(const std::vector<SaveTaskData>& list) {
    store->refreshData.saveTaskDatas.clear();
    for (auto& s : list)
      store->refreshData.saveTaskDatas.push_back(std::make_shared<SaveTaskData>(s));
    store->SaveDailyRefreshData();
  }

  game_test::GameTestEnv env;
  GameDataManager* store = nullptr;
  TaskManager* manager = nullptr;
  eng::GameObject* hit = nullptr;
};

}  // namespace task_test
