#pragma once
// The error notice of the whole-scene return path: a failed picture download offers going back or
// trying again; a failed advert only offers a confirm button. It destroys itself when it exits.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

class NetworkErrorPanel : public eng::Component {
 public:
  static constexpr float kPopSeconds = 0.35f;
  static constexpr const char* kPictureText = "图片下载失败，请检查网络!";
  static constexpr const char* kAdvertText = "广告请求失败，请稍后重试!";
  // Their keys in the text table, which words them when it has them.
  static constexpr const char* kPictureKey = "network.pictureFailed";
  static constexpr const char* kAdvertKey = "network.advertFailed";

  // True for a picture-download failure, false for an advert failure.
  static inline bool ErrorContent = false;

  void OnEnter();
  void OnExit();
  // Loads the active scene again by the return path.
  void Retry();
  // Back to the main scene by the return path.
  void Back();
  void Notarize() {}

  eng::Ref<eng::GameObject> Back_button;
  eng::Ref<eng::GameObject> Retry_button;
  eng::Ref<eng::GameObject> Notarize_button;
  eng::Ref<eng::Text> Err_Text;

 protected:
  void Awake() override;
};
