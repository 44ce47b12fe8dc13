#pragma once
// SHELL: stands in for the daily tasks until they are built. It is the one route every game
// action reports task progress through (`TriggerTask`), holds the manager's place and slot in the
// main scene, and until the tasks exist it only records what it was told in `calls`, for tests.
//
// The tasks must fill this interface:
//   InitTask()               load today's tasks (once, at the store's start)
//   TriggerTask(tag, num)    count `num` towards every unfinished task tagged `tag`
#include <string>

#include "game/base/ya_single_mono.h"
#include "game/util/shell_calls.h"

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

  void InitTask();
  void TriggerTask(const std::string& tag, int num);

  // Every call, in order ("TriggerTask" with the detail "<tag> <num>").
  ShellCalls calls;
};
