/*
 * Binds one row to a task and pays it when its button is pressed. TaskPanel calls Init on its rows
 * with a shared counter, and Init draws the row through UpdateUI. FinishTask marks the task
 * collected, pays, then has TaskManager refresh its marker and the panel redraw, which runs Init
 * on this row again.
 */
#include "game/daily/task_item.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "game/daily/task_manager.h"
#include "game/daily/task_panel.h"
#include "game/data/item_data.h"
#include "game/data/task_data.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/services/tga_event.h"
#include "game/ui/sprite_lookup.h"

namespace {

void SetText(const eng::Ref<eng::Text>& ref, const std::string& text) {
  if (eng::Text* t = ref.get()) t->SetText(text);
}

void Show(const eng::Ref<eng::GameObject>& ref, bool on) {
  if (eng::GameObject* go = ref.get()) go->SetActive(on);
}

template <class T>
void ShowPart(const eng::Ref<T>& ref, bool on) {
  if (T* c = ref.get()) c->gameObject()->SetActive(on);
}

}  // namespace

void TaskItem::Awake() {
  if (eng::Button* b = finish_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &TaskItem::FinishTask));
}

void TaskItem::Init(std::shared_ptr<TaskData> task, int& collected) {
  taskData = std::move(task);
  gameObject()->SetActive(taskData != nullptr);
  if (!taskData) return;
  // The button and the collected stamp take turns, so a task shows one or the other.
  ShowPart(finish_button, !taskData->isGet);
  ShowPart(finish, taskData->isGet);
  // The panel passes the same counter to each row, so after the last Init it holds the total over
  // the rows.
  if (taskData->isGet) ++collected;
  UpdateUI();
}

void TaskItem::UpdateUI() {
  if (!taskData) return;
  const TaskData& task = *taskData;
  SetText(taskName_text, task.taskName);
  SetText(taskDes_text, task.taskDes);
  // Progress 3 of 5 gives 0.6; a target of 0 or less counts as full, which also avoids dividing by
  // zero.
  const float fill =
      task.targetNum > 0 ? static_cast<float>(task.currentTarget) / task.targetNum : 1.0f;
  if (eng::UiImage* bar = task_bar.get()) bar->SetFillAmount(fill);
  SetText(taskbar_text, std::to_string(task.currentTarget) + "/" + std::to_string(task.targetNum));
  // The row shows just the first reward, while FinishTask pays the whole list.
  if (!task.awardItems.empty()) {
    const RewardItemData& first = task.awardItems.front();
    const ItemType kind = first.reaward ? first.reaward->itemType : ItemType::None;
    ShowSprite(reward_icon.get(), first.reaward ? ItemSprite(first.reaward->icon, kind) : nullptr);
    SetText(reward_text, std::to_string(first.quantity));
  }
  Show(finish_mask, fill >= 1);
  Show(finish_mask1, fill < 1);
}

void TaskItem::FinishTask() {
  // A second press on a collected task ends here, before any payment.
  if (!taskData || taskData->isGet) return;
  if (!taskData->Finished()) {
    if (TaskPanel* p = panel.get()) p->Close({});
    return;
  }
  // Stored as collected before anything is paid: a game killed in between loses a reward
  // shown once rather than paying it twice.
  taskData->ChangeGet();
  std::vector<RewardItemData> lines = taskData->awardItems;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetRewardItemDatas(lines, DataSource::DailyTask_Rewards);
  if (DropRewardManager* drops = DropRewardManager::Instance.get())
    for (const RewardItemData& line : lines) drops->CreateRewardUI(line, transform()->position());
  // Must follow ChangeGet: until then the task still counts as waiting and would keep the marker
  // lit.
  if (TaskManager* tasks = TaskManager::Instance.get()) tasks->HasFinish();
  ShowPart(finish_button, false);
  if (eng::UiImage* stamp = finish.get()) {
    stamp->gameObject()->SetActive(true);
    stamp->SetFillAmount(0);
    eng::UiTweens::FillAmount(stamp, 1, kStampSeconds);
  }
  if (TaskPanel* p = panel.get()) p->UptateUI();
  TGAEvent::TrackEvent("Complete_Task", AnalyticsDict{{"TaskName", taskData->taskDes}});
}
