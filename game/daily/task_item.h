#pragma once
// One row of the task panel: the task's name, description, progress bar and first reward, and
// its button: collect when finished, otherwise close the panel so the player can go and do it.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng
class TaskData;
class TaskPanel;

class TaskItem : public eng::Component {
 public:
  static constexpr float kStampSeconds = 0.25f;

  std::shared_ptr<TaskData> taskData;
  eng::Ref<eng::Text> taskName_text, taskDes_text, taskbar_text, reward_text;
  eng::Ref<eng::UiImage> task_bar, reward_icon, finish;
  eng::Ref<eng::Button> finish_button;
  // The ready look and the in-progress look of the button.
  eng::Ref<eng::GameObject> finish_mask, finish_mask1;
  // The panel the row belongs to (set when the panel wakes).
  eng::Ref<TaskPanel> panel;

  // Shows `task` (none hides the row) and counts it into `collected` when it is collected.
  void Init(std::shared_ptr<TaskData> task, int& collected);
  void UpdateUI();
  void FinishTask();

 protected:
  void Awake() override;
};
