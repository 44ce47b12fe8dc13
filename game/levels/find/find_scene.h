#pragma once
// The find-level scene "findscene" as an editor would have saved it: the loader, the level view
// with its picture frame, the target strip with the timer and the magnifier, the tips line, and
// the templates of the pieces, cells and tap marks.
#include <memory>

#include "engine/core/scene.h"
#include "game/base/scene_names.h"
#include "game/util/object_template.h"

namespace eng {
struct Sprite;
}

namespace find_scene {

constexpr const char* kName = scene_names::kFindScene;

void Register(eng::SceneManager& scenes);

// The templates, for the scene and for tests that build a level by hand.
ObjectTemplate ScrapTemplate(std::shared_ptr<eng::Sprite> ring);
ObjectTemplate CellTemplate();
ObjectTemplate TapTemplate(bool correct);

}  // namespace find_scene
