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

  // What the player is told while saves fail (a text table key).
  static constexpr const char* kSaveFailedKey = "notice.saveFailed";
  static std::string SaveFailedText();

  bool showingSaveFailure() const { return showingSaveFailure_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);
  bool showingSaveFailure_ = false;
};
