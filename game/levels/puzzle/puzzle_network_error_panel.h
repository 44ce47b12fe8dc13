#pragma once
// The puzzle scene's own error notice: an advert or network failure in words, and an OK button
// that leaves the level by the whole-scene return path.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class RectTransform;
class Text;
}  // namespace eng

class PuzzleNetworkErrorPanel : public eng::Component {
 public:
  static inline eng::Ref<PuzzleNetworkErrorPanel> instance;
  static constexpr const char* kAdvertText = "广告请求失败，请稍后重试!";
  static constexpr const char* kNetworkText = "网络连接失败，请检查网络!";

  eng::Ref<eng::GameObject> Back_button;
  eng::Ref<eng::Text> Err_Text;
  eng::Ref<eng::RectTransform> NetUITrans;
  eng::Ref<eng::GameObject> BG;

  // 1: the advert failed; 0: the network failed; other values keep the text.
  void InitPanel(int typeInt);
  void OnClickOKBtn();

 protected:
  void Awake() override;
};
