// Reads the level recipe (content/find/levels.json) and works out each level's difficulty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "level.h"

namespace cg {

struct LevelPlan {
  std::vector<LevelRecipe> levels;  // 1..N
};

// `levelCount` comes from Config/LevelConfig ("max_level_num").
std::optional<LevelPlan> LoadLevelPlan(const std::string& path, int levelCount);

// "max_level_num" of a LevelConfig text (a number or a numeric string); nullopt if absent/bad.
std::optional<int> MaxLevelNum(const std::string& levelConfigText);

}  // namespace cg
