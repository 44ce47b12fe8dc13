#pragma once
// A have/need counter of the unlock panels: the currency's icon and "have/need" from a text
// template, the held number in red while it falls short.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
struct Sprite;
class Text;
class UiImage;
}  // namespace eng

class UnlockCount : public eng::Component {
 public:
  void Init(int possess, int costCount, std::shared_ptr<eng::Sprite> sprite = nullptr);

  eng::Ref<eng::UiImage> icon;
  eng::Ref<eng::Text> unlockCount;
  // The template, e.g. "#value1#/#value2#".
  std::string countent = "#value1#/#value2#";
};
