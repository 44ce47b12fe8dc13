#pragma once
// Something whose colour an animation can drive: a sprite renderer here, a UI image later.
#include "engine/core/math.h"

namespace eng {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color color() const = 0;
  virtual void SetColor(Color c) = 0;
};

}  // namespace eng
