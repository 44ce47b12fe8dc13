#pragma once
// One cell of the target strip: the picture of an item still to find, and once it is found, the
// "found" background.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct Sprite;
class Text;
class UiImage;
}  // namespace eng

class TopScrapItem : public eng::Component {
 public:
  std::string itemName;
  eng::Ref<eng::UiImage> itemImage;
  // Set at the moment of the right tap, before the picture has landed.
  bool Unlock = false;
  // The magnifier has already pointed at this item.
  bool isShowTips = false;
  std::shared_ptr<eng::Sprite> finishImage;
  eng::Ref<eng::Text> itemName_text;
  // The cell's own background, switched to finishImage once the item has landed.
  eng::Ref<eng::UiImage> background;

  void InitItem(std::shared_ptr<eng::Sprite> sprite, const std::string& name);
  // The found look. A sprite or a name, when given, also replace the cell's picture or label.
  void FindComplete(std::shared_ptr<eng::Sprite> sprite, const std::string& name);
  bool landed() const { return landed_; }

 private:
  bool landed_ = false;
};
