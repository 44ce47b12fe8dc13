#pragma once
// Tells the player, once the main scene is up, that a save could not be read and what the game
// did about it (the player state store leaves the text in its startupNotice); and, at any time,
// that the game cannot save (a full disk), until saving works again.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

class StartupNoticePanel : public eng::Component {
 public:
  void Hide();

  eng::Ref<eng::Text> contentText;
  eng::Ref<eng::GameObject> closeButton;

  static constexpr const char* kSaveFailedText =
      "存档暂时无法保存（存储空间可能已满）。游戏会自动重试，请先清理空间，不要关闭游戏。";

  bool showingSaveFailure() const { return showingSaveFailure_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);
  bool showingSaveFailure_ = false;
};
