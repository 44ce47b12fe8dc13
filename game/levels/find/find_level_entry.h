#pragma once
// Every way into a find level, each with its own rules:
//   - from the home (the level list's cell, the common prompt's play button): the stamina
//     animation plays, then the asking panel closes, the home hides, the level is chosen, the
//     stamina is paid and "findscene" loads;
//   - from the results (Next, Try again): the stamina is paid at once and the results panel
//     swaps the level scene itself, without the home in between;
//   - a special (large-picture) level: no stamina, the home hides and "findbigscene" loads.
// Too little stamina logs "体力不足 ~" and leaves the level number as it was.
#include <functional>

namespace find_level_entry {

// True when the player can pay for a find level; otherwise logs the shortage (the caller shows
// its stamina prompt).
bool EnoughStamina();

// From the home: `level` is played once the top bar's stamina animation has run. `closeAsker`
// closes the panel the player tapped in (it runs just before the home hides). A shortage shows
// the common prompt's stamina offer through `showShortage` (the shared prompt when empty) and
// returns false.
bool EnterFromHome(int level, std::function<void()> closeAsker,
                   std::function<void()> showShortage = {});

// From the results: pays for the next scene at once and redraws the currencies. A shortage shows
// the shared stamina prompt and returns false; nothing is paid then.
bool PayFromResults();

// A special level: hides the home and loads "findbigscene"; nothing is paid.
void EnterBigLevel();

}  // namespace find_level_entry
