#pragma once
// A short tap on one of the home's fixed objects (an area's lock sign, the cashier desk, a floor
// chest, the cat home, the merchant's bubble): released within 0.15 s it opens what the object
// stands for. Longer touches belong to the home camera.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class EventTrigger;
}

enum class OnClickEventType { Area = 0, CashierDesk = 1, Treasure = 2, CatHome = 3, merchant = 4 };

class OnClickEvent : public eng::Component {
 public:
  static constexpr float kTapSeconds = 0.15f;

  OnClickEventType onClickEventType = OnClickEventType::Area;
  eng::Ref<eng::EventTrigger> eventTrigger;
  float time = 0;

  void OnPointerDown();
  void OnPointerUp();

 protected:
  void Start() override;

 private:
  void Act();
};
