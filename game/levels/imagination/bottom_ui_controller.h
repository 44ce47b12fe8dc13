#pragma once
// The exit button of the imagination and story levels: back to the home the way every level
// leaves (the level scene unloaded behind the loading cover), never by loading a whole new
// main scene over the running one.
#include "engine/core/component.h"

class BottomUIController : public eng::Component {
 public:
  void OnClickExit();
};
