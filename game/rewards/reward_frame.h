#pragma once
// One cell of the reward panel: an item's icon and its amount.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct Sprite;
class Text;
class UiImage;
}  // namespace eng

class RewardFrame : public eng::Component {
 public:
  eng::Ref<eng::UiImage> itemImage;
  eng::Ref<eng::Text> itemText;

  // Shows the icon and the text and activates the cell.
  void Init(std::shared_ptr<eng::Sprite> icon, const std::string& text);
};
