#pragma once
// The supply button of a puzzle level: each press hands out the next loose piece, in the
// controller's shuffled order, until none is left.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
class RectTransform;
}  // namespace eng

class EcptomaManager : public eng::Component {
 public:
  eng::Ref<eng::Button> button;
  eng::Ref<eng::RectTransform> rectTransform;

  void Ecptoma();

 protected:
  void Awake() override;
};
