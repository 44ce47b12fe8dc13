#pragma once
// The widget gallery: one scene showing every engine widget with Chinese text, for screenshots
// and a quick look after engine changes. Not part of the game.
#include "engine/core/scene.h"

namespace eng::gallery {

constexpr const char* kSceneName = "gallery";
void Register(SceneManager& scenes);

}  // namespace eng::gallery
