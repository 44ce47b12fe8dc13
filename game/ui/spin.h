#pragma once
// A slow endless turn while the object is shown (the reward panel's rays).
#include "engine/core/component.h"

class Spin : public eng::Component {
 public:
  // Seconds for one full turn.
  float turnSeconds = 12;

 protected:
  void OnEnable() override;
};
