#pragma once
// What the game's prefabs cannot hold: the little animation clips that editor content would
// carry. Everything else on screen is a prefab in content/prefabs.
#include <memory>
#include <string>

namespace eng {
class AnimationClip;
}

namespace ui_kit {

// A scale pop named `name`: from 0.4 through 1.2 to 1 in 0.3 s (the top bar's amount pops).
std::shared_ptr<eng::AnimationClip> PopClip(const std::string& name);
// A looping scale pulse named `name`: 1 to 1.12 and back every 0.8 s (the sign-in's ready icon).
std::shared_ptr<eng::AnimationClip> PulseClip(const std::string& name);

}  // namespace ui_kit
