#pragma once
// The age notice (what age the game suits); Back() hides it.
#include "engine/core/component.h"

class AgeTips : public eng::Component {
 public:
  void Back();
};
