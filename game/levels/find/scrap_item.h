#pragma once
// One piece of a find level, the backdrop included: a tappable picture inside the level picture.
// A right tap sends the item flying to its cell in the target strip; a tap on the backdrop is a
// wrong tap.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/levels/find/level_item_data.h"

namespace eng {
class Button;
class RectTransform;
class UiImage;
}  // namespace eng

// The pulse shown around an item when the magnifier points at it (the piece's highlight).
class ScrapHighlight : public eng::Component {
 public:
  // Shows the highlight and pulses it until its object is switched off.
  void Play();
  bool playing() const;

 protected:
  void OnDisable() override;

 private:
  eng::TweenHandle pulse_;
};

class ScrapItem : public eng::Component {
 public:
  bool isCompleted = false;
  std::shared_ptr<LevelItemData> levelItem;
  std::string scrapName;
  // The picture child: a UI image that is also the piece's button.
  eng::Ref<eng::RectTransform> scrapImage;
  eng::Ref<ScrapHighlight> tipsAnimation;

  void InitData(std::shared_ptr<LevelItemData> item);
  void OnClickEvent();
  void FindSelfAnim();
  void ShowTips();

  bool isBackdrop() const { return scrapName == kBackdropName; }

 protected:
  void OnDestroy() override;

 private:
  eng::Button* button() const;
  eng::UiImage* image() const;
};
