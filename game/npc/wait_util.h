#pragma once
// The waiting ring over a seated NPC: it fills all the way round in the waiting time and turns
// from the first colour to the third as time runs out.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class SpriteRenderer;
}

class WaitUtil : public eng::Component {
 public:
  // Starts an empty ring that fills in `waitTime` seconds (the countdown is switched on apart).
  void Init(float waitTime);
  // Degrees of the ring shown, 0 … 360.
  float arc() const { return arc_; }

  eng::Ref<eng::SpriteRenderer> waitIcon;
  eng::Color color0 = eng::Color::White();
  eng::Color color1 = eng::Color::White();
  eng::Color color2 = eng::Color::White();
  bool countDownSwitch = false;
  float waitTime = 0;
  float timeInterval = 0;  // degrees per second
  float _timer = 0;

 protected:
  void Update() override;

 private:
  void Draw();
  float arc_ = 0;
};
