#pragma once
// One amount pop beside a top-bar counter: "+5" pops up when a reward of its kind arrives and the
// counters are redrawn a second later.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/player/item_types.h"

namespace eng {
class AnimationPlayer;
class Text;
}  // namespace eng

class AddNumsText : public eng::Component {
 public:
  static constexpr const char* kAnimation = "topIcon_AddNum";
  static constexpr float kShowSeconds = 1.0f;

  // Amounts waiting to be shown.
  std::vector<std::string> addNum;
  eng::Ref<eng::Text> num_text;
  ItemType itemType = ItemType::None;
  // Taken from the pop's own object when it is created.
  eng::Ref<eng::AnimationPlayer> anima;

  void AddNum(const std::string& num);
  void ShowAddNums();

 protected:
  void Awake() override;
};
