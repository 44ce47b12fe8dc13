#pragma once
// The stamina a find level costs to enter: the level list's cells, the common prompt's level
// button and the results panel's Next all charge it.
inline constexpr int kFindLevelStamina = 5;
