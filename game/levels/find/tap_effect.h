#pragma once
// A tap mark of the find level: pops in where it was placed and fades; with a life it removes
// itself.
#include "engine/core/component.h"

class TapEffect : public eng::Component {
 public:
  float lifeSeconds = 0;  // 0: stays until something else removes it

 protected:
  void Start() override;
};
