#include "game/daily/task_manager.h"

void TaskManager::InitTask() {
  calls.Record("InitTask");
}

void TaskManager::TriggerTask(const std::string& tag, int num) {
  calls.Record("TriggerTask", tag + " " + std::to_string(num));
}
