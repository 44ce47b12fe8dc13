#pragma once
// The widget gallery: one scene showing every engine widget with Chinese text, for screenshots
// and a quick look after engine changes. Not part of the game.
#include "engine/core/scene.h"

namespace eng::gallery {

constexpr const char* kSceneName = "gallery";
// The world page (sprites, world text, tints, flips, waiting rings, bubbles, a walker), reached
// from the widget page's "世界" button; its "Back" button returns.
constexpr const char* kWorldSceneName = "gallery_world";
// Registers both pages.
void Register(SceneManager& scenes);
void RegisterWorldPage(SceneManager& scenes);

}  // namespace eng::gallery
