#pragma once
#include "engine/core/scene.h"

// A scene with one component that shows the loop runs (the background breathes).
void RegisterPlaceholderScene(eng::SceneManager& scenes);
