/*
 * Keeps the day's task list, taken from the store in one of two ways depending on the task
 * tutorial, and adds reported progress to it. Whatever replaces the list or reports progress here
 * ends in HasFinish, which derives the marker afresh instead of tracking it.
 */
#include "game/daily/task_manager.h"

#include "engine/core/game_object.h"
#include "game/data/static_game_data.h"
#include "game/data/task_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/player/game_data_manager.h"
#include "game/util/dev_keys.h"

namespace {

// A missing tutorial manager counts as a finished tutorial.
bool TaskTutorialDone() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  return !tutorial || tutorial->HasTutorIalFinish(TutorialType::Task);
}

bool SavedListIsTutorial(const GameDataManager& store) {
  // The first saved entry that matches a known task decides for the whole list; grade 0 is the
  // tutorial's.
  for (auto& saved : store.refreshData.saveTaskDatas)
    if (saved)
      for (auto& task : store.staticGameData->taskDatas)
        if (task && task->saveId == saved->taskName) return task->grade == 0;
  return false;
}

}  // namespace

void TaskManager::InitTask() {
  calls.Record("InitTask");
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || !store->staticGameData) return;
  if (TaskTutorialDone()) {
    // A list drawn before the tutorial ended stays the day's list.
    tutorialTasks = SavedListIsTutorial(*store);
    // The check above comes first because this call may draw a new list.
    currentTaskDatas = store->LoadEverydayTaskDatas();
  } else {
    currentTaskDatas = store->LoadTutorialEverydayTaskDatas();
    tutorialTasks = true;
  }
  HasFinish();
}

void TaskManager::TriggerTask(const std::string& tag, int num) {
  calls.Record("TriggerTask", tag + " " + std::to_string(num));
  for (auto& task : currentTaskDatas)
    if (task && task->Check(tag)) task->ChangeTraget(num);
  HasFinish();
}

void TaskManager::HasFinish() {
  bool ready = false;
  // A collected task does not light the marker, nor does an empty list.
  for (auto& task : currentTaskDatas) ready = ready || (task && !task->isGet && task->Finished());
  if (eng::GameObject* marker = hit.get()) marker->SetActive(ready);
}

void TaskManager::AdRadomTask() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  currentTaskDatas = store->AdRadomTask();
  tutorialTasks = false;
  HasFinish();
}

void TaskManager::Update() {
  if (DevKeyDown(eng::Key::T)) AdRadomTask();
  if (DevKeyDown(eng::Key::A)) TriggerTask(test, 1);
}
