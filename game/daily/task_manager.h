#pragma once
// Today's daily tasks. Game actions report progress by tag through `TriggerTask`; the list is
// loaded from the day record at start (drawn when the day has none), and `hit`, the marker on
// the top bar's task button, shows while a finished task waits to be collected.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/util/shell_calls.h"

namespace eng {
class GameObject;
}
class TaskData;

class TaskManager : public YaSingleMono<TaskManager> {
 public:
  // The task tags (each string equals its name).
  static constexpr const char* Level_Find = "Level_Find";
  static constexpr const char* Level_Special1 = "Level_Special1";
  static constexpr const char* Home_Satisfaction = "Home_Satisfaction";
  static constexpr const char* Home_Event1 = "Home_Event1";
  static constexpr const char* Home_Event2 = "Home_Event2";
  static constexpr const char* Home_Event3 = "Home_Event3";
  static constexpr const char* Home_Event4 = "Home_Event4";
  static constexpr const char* Home_Event5 = "Home_Event5";
  static constexpr const char* Home_UnlockFurniture = "Home_UnlockFurniture";
  static constexpr const char* Home_OpenTreasure1 = "Home_OpenTreasure1";
  static constexpr const char* Home_OpenTreasure2 = "Home_OpenTreasure2";
  static constexpr const char* Home_OpenTreasure3 = "Home_OpenTreasure3";

  std::vector<std::shared_ptr<TaskData>> currentTaskDatas;
  eng::Ref<eng::GameObject> hit;
  // The tag the developer key A reports.
  std::string test = Level_Find;
  // Today's list is the tutorial's (kept for the rest of the day once drawn so).
  bool tutorialTasks = false;

  // Loads today's tasks (once, at the store's start).
  void InitTask();
  // Counts `num` towards every unfinished task listening to `tag`.
  void TriggerTask(const std::string& tag, int num);
  // Shows `hit` while a finished task is not collected.
  void HasFinish();
  // Replaces today's tasks by the advert's redraw.
  void AdRadomTask();

  // What the game told the manager ("InitTask", "TriggerTask" with "<tag> <num>"), bounded, so
  // tests can tell who reported what and when.
  ShellCalls calls;

 protected:
  void Update() override;
};
