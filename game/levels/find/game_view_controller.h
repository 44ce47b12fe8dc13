#pragma once
// The level view of a find level: builds the pieces inside the level picture from the loader's
// layout table, hands the targets to the strip, and gives taps their feedback (a wrong tap locks
// every tap for a second). It also runs the tips line at the bottom of the screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/levels/find/level_item_data.h"
#include "game/util/object_template.h"

namespace eng {
class RectTransform;
class Text;
class Transform;
}  // namespace eng
class TopUIController;
class ScrapItem;

class GameViewController : public eng::Component {
 public:
  static inline eng::Ref<GameViewController> Instance;

  static constexpr float kWrongTapLockSeconds = 1.0f;
  static constexpr float kOpeningZoom = 2.0f;
  static constexpr float kOpeningZoomSeconds = 0.5f;
  static constexpr float kTipFlipSeconds = 0.35f;

  eng::Ref<eng::RectTransform> ScrapParents;
  eng::Ref<TopUIController> topController;
  std::vector<std::shared_ptr<LevelItemData>> centerList;
  std::vector<std::shared_ptr<LevelItemData>> scollViewList;
  ObjectTemplate ClickCorrect, ClickFailed;
  // The piece template: a root with a ScrapItem and a picture child that is a button.
  ObjectTemplate scrapTemplate;
  bool IsClick = false;
  eng::Ref<eng::RectTransform> pivot;
  eng::Ref<eng::Text> bottomText;
  std::array<std::string, 8> loopContentArray{
      "使用道具可以快速找到物品", "结束后不要忘记双倍奖励哦", "仔细寻找,往往细节才是魔鬼",
      "不要忘记领取等级奖励哦",   "找到物品有几率获得钻石",   "跟你朋友比试一下谁先找到",
      "每天都可以获得免费钻石哦", "解锁家具可以快速升级"};
  bool startLoop = false;
  eng::Ref<eng::RectTransform> TopUI_rect, CenterBG_rect;
  float mapWidth = 4000, mapHeight = 4000;
  // The area the level picture may fill, the frame the picture must keep covering, and the
  // picture itself (it carries the drag and pinch handlers). The picture is fitted to its
  // backdrop once the pieces are built.
  eng::Ref<eng::RectTransform> pictureArea, limitFrame, picture;
  // Seconds between two tips (the tips line turns over by itself).
  float tipSeconds = 5;

  void Init();
  void InitLevel();
  void LevelClickCoupleback(bool click);
  void InitLoopTip();
  void ChangeContent();
  void GameBannerAdaptation();

  // The pieces in the container's order: the backdrop first, then the targets.
  std::vector<ScrapItem*> Pieces() const;
  // True while the current touches belong to a two-finger gesture (or its last finger): such a
  // release is a pinch ending, not a tap.
  bool TapBlockedByPinch() const { return multiTouchGesture_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  eng::GameObject* MakePiece(const std::shared_ptr<LevelItemData>& entry);
  void FitPicture();
  static eng::Vec2 PointerScreenPosition();

  eng::Ref<eng::GameObject> wrongEffect_;
  bool multiTouchGesture_ = false;
};
