#pragma once
// What the scene builders read from the game's content: the static data and the values an
// editor would have set on scene objects ("Data/scenes/<scene>").
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/data/static_data_reader.h"

namespace scene_content {

// The settings of one scene; an empty object (and a logged error) when they cannot be read.
nlohmann::ordered_json Settings(const std::string& sceneName);
// The static data, read once per run and shared: the player store works on a Copy() of its root,
// and the builders read reward lines against the same assets. nullptr when the data is missing
// or broken, which is logged line by line once (a broken catalogue is not read again).
const StaticDataSet* StaticData();

}  // namespace scene_content
