#pragma once
// The puzzle scene's own results card: two reward lines, a star row that pops in star by star,
// a double-reward button and the next/close buttons. The shared results panel shows puzzle
// results; this card's buttons, where a scene binds them, behave as below.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/reward_type.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

class FinishPanelUI : public eng::Component {
 public:
  static inline eng::Ref<FinishPanelUI> Instance;
  static constexpr float kPopSeconds = 0.75f;

  std::vector<eng::Ref<eng::GameObject>> starArray;
  eng::Ref<eng::Text> reward1Text, reward2Text;
  eng::Ref<eng::GameObject> doubleBtn, hasBtn, transCenter, maskImage;
  int DianmondCount = 0;
  int GoldCount = 0;

  void InitFinishUI(int reward1Count, int reward2Count);
  void DisplayUI();
  void OnCloseButton();
  void OnClickNextButton();
  void OnClickDoubleButton() {}
  // Asks for a video that pays nothing; a second ask while one is open is refused.
  void ShowReward(RewardType rewardType);
  bool requestOpen() const { return requestOpen_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EndRequest();
  bool requestOpen_ = false;
};
