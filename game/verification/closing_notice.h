#pragma once
// A short notice over the game that the minors' window is about to close; it goes by itself.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

class ClosingNotice : public eng::Component {
 public:
  static constexpr float kShownSeconds = 5;
  eng::Ref<eng::Text> label;
  // The text table's wording (kTextKey, "{0}" for the minutes) for `minutes` left.
  static constexpr const char* kTextKey = "cert.closingSoon";
  static std::string TextFor(int minutes);
  void Show(int minutes);

 protected:
  void Update() override;

 private:
  float left_ = 0;
};
