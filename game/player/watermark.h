#pragma once
// The developer button: a click grants a handful of everything (source None).
#include "engine/core/component.h"

class Watermark : public eng::Component {
 public:
  void Grant();

 protected:
  void Awake() override;
};
