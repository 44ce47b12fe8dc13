/*
 * Shows today's list from TaskManager in its rows and runs the chest and the advert redraw.
 * UptateUI rebuilds the view from the store and the list: the rows are initialised first because
 * they do the counting that the chest, the bar and the redraw button depend on. It runs on
 * opening, after a row is collected and after a redraw.
 */
#include "game/daily/task_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/daily/task_item.h"
#include "game/daily/task_manager.h"
#include "game/data/task_data.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/ui/sa_util.h"
#include "game/ui/top_canvas_manager.h"

namespace {

void Enable(const eng::Ref<eng::Button>& ref, bool on) {
  if (eng::Button* b = ref.get()) b->SetInteractable(on);
}

}  // namespace

void TaskPanel::Awake() {
  BasePanel::Awake();
  // A row needs its panel to close it when the task is unfinished and to redraw it after a
  // payment.
  for (auto& row : taskItems)
    if (TaskItem* item = row.get()) item->panel = this;
  if (eng::Button* b = taskPremiums_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &TaskPanel::TaskPremiums));
  if (eng::Button* b = ADRefresh_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &TaskPanel::ADRefresh));
}

void TaskPanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->taskPressed.Add(this, eng::WeakBind(this, [](TaskPanel& p) { p.Open({}); }));
}

void TaskPanel::OnDestroy() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->taskPressed.Remove(this);
  BasePanel::OnDestroy();
}

void TaskPanel::Open(CompleteEvent /*completeEvent*/) {
  BasePanel::Open({});
  UptateUI();
}

void TaskPanel::UptateUI() {
  GameDataManager* store = GameDataManager::Instance.get();
  TaskManager* tasks = TaskManager::Instance.get();
  // Off until the count below shows that nothing was collected.
  Enable(ADRefresh_button, false);
  int collected = 0;
  for (size_t i = 0; i < taskItems.size(); ++i)
    if (TaskItem* row = taskItems[i].get()) {
      std::shared_ptr<TaskData> task;
      // Rows beyond the end of the list get no task and hide themselves.
      if (tasks && i < tasks->currentTaskDatas.size()) task = tasks->currentTaskDatas[i];
      row->Init(task, collected);
    }
  const bool taken = store && store->refreshData.taskPremiums;
  // The chest opens at exactly four collected tasks: a fifth must not make it look more open.
  Enable(taskPremiums_button, !taken && collected >= kChestTasks);
  SetChestPulse(!taken && collected >= kChestTasks);
  // The tutorial's list is not the day's draw: a redraw would take it away.
  const bool tutorial = tasks && tasks->tutorialTasks;
  if (!taken && collected == 0 && store && !store->refreshData.adRefresh && !tutorial)
    Enable(ADRefresh_button, true);
  // With the tutorial's list the redraw button is gone; in the other refused cases it stays
  // visible but cannot be pressed.
  if (eng::Button* b = ADRefresh_button.get()) b->gameObject()->SetActive(!tutorial);
  // Five collected tasks still show as 4/4 and a full bar; three show as 3/4 and 0.75.
  const int shown = std::min(collected, kChestTasks);
  if (eng::UiImage* bar = taskPremiums_bar.get())
    bar->SetFillAmount(static_cast<float>(shown) / kChestTasks);
  if (eng::Text* text = taskPremiums_text.get())
    text->SetText(std::to_string(shown) + "/" + std::to_string(kChestTasks));
}

void TaskPanel::SetChestPulse(bool on) {
  eng::Button* chest = taskPremiums_button.get();
  if (!chest) return;
  if (on) {
    // UptateUI asks for the pulse again while the chest waits, so one already running is kept.
    if (!pulse_.IsActive()) pulse_ = SAUtil::DoScaleLoops(chest->transform());
    return;
  }
  pulse_.Kill();
  // Stopping can leave the chest at any size of its swing.
  chest->transform()->SetLocalScale(eng::Vec3::One());
}

void TaskPanel::TaskPremiums() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || store->refreshData.taskPremiums) return;
  // Marked first, so a quit in the middle never lets the chest pay twice.
  store->SetTaskPremiums();
  std::vector<RewardItemData> lines = itemData;
  store->SetRewardItemDatas(lines, DataSource::DailyTask_TreasureChest);
  if (DropRewardManager* drops = DropRewardManager::Instance.get())
    for (const RewardItemData& line : lines) drops->CreateRewardUI(line, transform()->position());
  Enable(taskPremiums_button, false);
  SetChestPulse(false);
}

void TaskPanel::ADRefresh() {
  // This just asks for the advert; the redraw itself waits for RewardVideoCompleted.
  ShowReward(RewardType::Task_Random);
}

void TaskPanel::RewardVideoCompleted(RewardType rewardType) {
  if (rewardType == RewardType::Task_Random) {
    GameDataManager* store = GameDataManager::Instance.get();
    // A redraw is for a list nothing was taken from, once a day.
    if (store && !store->refreshData.adRefresh) {
      store->SetRefreshData();
      if (TaskManager* tasks = TaskManager::Instance.get()) tasks->AdRadomTask();
      // The rows still hold the old tasks until they are initialised again.
      UptateUI();
    }
  }
  // The base is told of every reward type, including the one handled here.
  BasePanel::RewardVideoCompleted(rewardType);
}
