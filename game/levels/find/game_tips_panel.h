#pragma once
// A small picture-and-text notice of the level scenes (the imagination and puzzle levels show
// their hints with it). Its own button closes it.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class Text;
class UiImage;
struct Sprite;
}  // namespace eng

class GameTipsPanel : public eng::Component {
 public:
  eng::Ref<eng::UiImage> icon;
  eng::Ref<eng::Text> text;
  eng::Ref<eng::Button> back;

  // Shows the panel with the picture and the text (each only when given).
  void InitPanel(std::shared_ptr<eng::Sprite> sprite, const std::string& des);
  void Close();

 protected:
  void Awake() override;
};
