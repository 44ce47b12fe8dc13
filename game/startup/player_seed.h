#pragma once
// Seeds a data folder with a returning player, for scenario tests and automation runs: the game
// itself starts on the folder (no window, no SDK) at the given wall-clock time, comes up in the
// home as a first start does, and then the player's values are set through the store's own
// operations, so the save files and preferences are exactly what the game writes. A scenario
// then starts the real game on that folder and finds a player who has been here before.
//
// Features with a first-start screen (the real-name form, the beginner tutorial) make a seeded
// player pass it the way a returning player has: each adds a step with AddReturningPlayerStep,
// run after the values are set, which records what that feature records once passed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/datetime.h"

struct PlayerSeed {
  std::string dataDir;
  eng::DateTime at;             // the game's wall clock while seeding
  std::optional<int> stamina;   // spent (or granted) as a level entry would, refill timer included
  std::optional<int> stars;     // the counts the player holds afterwards
  std::optional<int> gemstone;  // diamonds
  std::optional<int> tipProps;
  std::optional<int> levelProgress;  // the highest find level open (1 = the first)
  std::optional<int> areas;          // home areas 1 … N bought, in order
  bool furnish = false;              // every slot of the open areas bought with its first piece
  int waiters = 0;                   // the first N waiters hired, whatever their price
};

// A first-start screen's mark for a returning player; it runs inside the seeding game, with the
// store up. `name` is for the log and for replacing a step.
void AddReturningPlayerStep(const std::string& name, std::function<void()> step);
std::vector<std::string> ReturningPlayerSteps();

// False with `error` set when the folder cannot be used or the home never came up.
bool SeedReturningPlayer(const PlayerSeed& seed, std::string* error);
