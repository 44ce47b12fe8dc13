#pragma once
// The daily task panel: one row per task of today's list, the chest that four collected tasks
// open, and the once-a-day advert redraw of a list nothing has been collected from yet.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng
class TaskItem;

class TaskPanel : public BasePanel {
 public:
  // Collected tasks that open the chest.
  static constexpr int kChestTasks = 4;

  std::vector<eng::Ref<TaskItem>> taskItems;
  eng::Ref<eng::Button> ADRefresh_button, taskPremiums_button;
  eng::Ref<eng::UiImage> taskPremiums_bar;
  eng::Ref<eng::Text> taskPremiums_text;
  // The chest's reward.
  std::vector<RewardItemData> itemData;

  // The completion is not used.
  void Open(CompleteEvent completeEvent = {}) override;
  void UptateUI();
  void TaskPremiums();
  void ADRefresh();
  void RewardVideoCompleted(RewardType rewardType) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetChestPulse(bool on);
  eng::TweenHandle pulse_;
};
