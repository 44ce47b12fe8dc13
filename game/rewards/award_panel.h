#pragma once
// The reward panel: grants a list of rewards and shows one frame per line, opening after a pause
// with the reward sound and a celebration effect.
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "game/player/reward_item_data.h"
#include "game/ui/base_panel.h"
#include "game/util/object_template.h"

namespace eng {
class GameObject;
struct Sprite;
class Transform;
}  // namespace eng

class AwardPanel : public BasePanel {
 public:
  AwardPanel() { layer = PanelLayer::Popup; }
  // The row that holds the frames.
  eng::Ref<eng::Transform> countTran;
  // Makes one RewardFrame object under the row.
  ObjectTemplate reward_frame;
  eng::Ref<eng::GameObject> particle;
  std::vector<std::shared_ptr<eng::Sprite>> itemSprites;  // not used
  // The lines shown.
  std::vector<RewardItemData> awardItems;

  // Grants `awards` (source None), lays out their frames and opens `time` seconds later.
  void OnEnter(std::vector<RewardItemData> awards, float time);
  // The completion is not used.
  void Open(CompleteEvent completeEvent = {}) override;
  // Closes the panel (its button).
  void Back() { Close({}); }
};
