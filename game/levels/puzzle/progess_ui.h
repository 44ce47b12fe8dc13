#pragma once
// The puzzle's progress counter: "placed / all" of the counted pieces, and a bar.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
class UiImage;
}  // namespace eng

class ProgessUI : public eng::Component {
 public:
  static inline eng::Ref<ProgessUI> Instance;
  eng::Ref<eng::Text> progessNum;
  eng::Ref<eng::UiImage> progessImg;

  void InitProgessDisplay() { UpdateDisplay(); }
  void UpdateDisplay();
  // What is shown for `placed` of `counted`: the bar's fill (a level without counted pieces has
  // nothing left to do and shows full).
  static float FillFor(int placed, int counted);

 protected:
  void Awake() override;
};
