#pragma once
// A button naming one thing to find (a story level's list): its click asks the level engine
// for a tip about that thing.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class UiImage;
struct Sprite;
}  // namespace eng

class TargetItem : public eng::Component {
 public:
  std::string targetItemName;
  eng::Ref<eng::UiImage> Icon;

  void Init(const std::string& name, std::shared_ptr<eng::Sprite> sprite);
  void OnClick();

 protected:
  void Start() override;
};
