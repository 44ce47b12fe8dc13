#pragma once
// A scene that shows one prefab on a portrait canvas (1080 x 1920 reference): a quick look at a
// prefab while writing it, and the screenshot of a prefab-made panel. The App's Prefabs system
// builds it; its errors are logged and a red notice takes the panel's place.
#include <string>

#include "engine/core/scene.h"

namespace eng::gallery {

constexpr const char* kPrefabViewScene = "prefab_view";
void RegisterPrefabView(SceneManager& scenes, std::string prefabAddress);

}  // namespace eng::gallery
