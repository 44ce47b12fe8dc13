#pragma once
// The collect popup: a chest just tapped on the floor shows here, and after a moment flies,
// shrinking, to the top bar's treasure button. The popup then counts itself out of the open
// panels and turns invisible without sliding away, and runs the action it was given (the floor
// chest goes back to the pool).
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/ui/base_panel.h"

class TreasureItemData;
namespace eng {
class RectTransform;
class Transform;
class UiImage;
}  // namespace eng

class TreasurePopup : public BasePanel {
 public:
  static constexpr float kShowSeconds = 1.5f;
  static constexpr float kFlySeconds = 1.0f;

  TreasurePopup() { layer = PanelLayer::Prompt; }

  std::shared_ptr<TreasureItemData> treasureItemData;
  eng::Ref<eng::UiImage> icon;
  // The picture that flies.
  eng::Ref<eng::RectTransform> item;
  // Where it flies to: the top bar's treasure button.
  eng::Ref<eng::Transform> treasureIcon;

  // Shows the chest and starts its flight; `action` runs once the flight has ended.
  void InitPanel(std::shared_ptr<TreasureItemData> record, std::function<void()> action);

 private:
  eng::Routine FlyToBox(std::function<void()> action);
};
