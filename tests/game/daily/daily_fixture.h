#pragma once
// What the daily features' tests read back: the player's holdings as the save file has them,
// and the top bar's fold-out buttons pressed the way a player reaches them.
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/player/item_types.h"
#include "tests/game/ui/shell_fixture.h"

namespace daily_test {

// The home save record and the day record as they are on disk.
inline nlohmann::json Saved(const game_test::GameTestEnv& env, const char* file = "mossgateData") {
  std::ifstream in(env.File(file));
  return in ? nlohmann::json::parse(in) : nlohmann::json();
}

// The counted holdings by kind, from the saved home record.
inline std::map<ItemType, int> Held(const game_test::GameTestEnv& env) {
  const nlohmann::json j = Saved(env);
  return {{ItemType::Star, j.value("star", 0)},
          {ItemType::PhysicalPower, j.value("strength", 0)},
          {ItemType::TipsProp, j.value("tipProps", 0)},
          {ItemType::Diamond, j.value("gemstone", 0)},
          {ItemType::Satisfaction, j.value("heart", 0)}};
}

// What changed between two readings (kinds that stayed the same are left out).
inline std::map<ItemType, int> Gained(const std::map<ItemType, int>& before,
                                      const std::map<ItemType, int>& after) {
  std::map<ItemType, int> out;
  for (const auto& [kind, n] : after)
    if (n != before.at(kind)) out[kind] = n - before.at(kind);
  return out;
}

// Opens the bar's fold-out (once) and taps one of its buttons.
inline void PressFoldOutButton(shell_test::Shell& s, eng::Button* button) {
  if (!button->gameObject()->activeInHierarchy()) s.Tap(s.top->pullOpen.get());
  s.Tap(button);
  s.env.h().Advance(BasePanel::kSlideSeconds + 0.1);
}

}  // namespace daily_test
