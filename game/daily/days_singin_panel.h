#pragma once
// The seven-day sign-in panel. Opening it collects every day the player has earned and not yet
// collected, each by its own day item, a moment after the panel appears.
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

class DaysItem;

class DaysSinginPanel : public BasePanel {
 public:
  std::vector<eng::Ref<DaysItem>> DaysItems;
  int singinDay = 1;
  int checkDays = 0;

  // The completion is not used.
  void Open(CompleteEvent completeEvent = {}) override;
  void InitPanel();

 protected:
  void Start() override;
  void OnDestroy() override;
};
