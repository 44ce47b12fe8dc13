#pragma once
// The treasures' live state for the automation driver's `livestate` (section "treasures"): the
// chests lying on the floor (id, kind, state, where they are shown) and the box (id, kind, time
// left as the place shows it, ready to open), so a script can find and check them.
class TreasurePanel;

namespace treasure_state {

void Register(TreasurePanel& box);
void Unregister();

}  // namespace treasure_state
