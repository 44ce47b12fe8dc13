#pragma once
// What the player sees while the level's package downloads: the loading line with the share
// done so far, or the failure line; gone once the level is parsed.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

class FindLoadingView : public eng::Component {
 public:
  eng::Ref<eng::Text> label;
  eng::Ref<eng::UiImage> spinner;
  // The wording (from the text table); the share done is added after loadingText.
  std::string loadingText, failedText;

 protected:
  void Update() override;
};
