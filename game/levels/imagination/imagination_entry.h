#pragma once
// Entering an imagination level from the home, as the special-levels panel's imagination cells
// do: the store's current imagination level is set, the main scene goes into level mode and
// "imagination" is loaded over it. With developer keys on, F1 to F6 on the home do the same for
// levels 0 to 5.
#include "engine/core/component.h"

namespace imagination_entry {
void EnterImaginationLevel(int level);
}  // namespace imagination_entry

class ImaginationDevKeys : public eng::Component {
 protected:
  void Update() override;
};
