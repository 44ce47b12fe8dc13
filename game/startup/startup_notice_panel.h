#pragma once
// Tells the player, once the main scene is up, that a save could not be read and what the game
// did about it (the player state store leaves the text in its startupNotice).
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

 protected:
  void Start() override;
};
