#pragma once
// Entering a puzzle level from the home, as the special-levels panel's puzzle cell does: the
// store's current puzzle level is set, the main scene goes into level mode and "puzzlescene" is
// loaded over it. With developer keys on, keys 0 to 3 on the home do the same for that level.
#include "engine/core/component.h"

namespace puzzle_entry {
void EnterPuzzleLevel(int level);
}  // namespace puzzle_entry

class PuzzleDevKeys : public eng::Component {
 protected:
  void Update() override;
};
