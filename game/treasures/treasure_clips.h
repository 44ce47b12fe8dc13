#pragma once
// The chest's three clips, shared by the floor chest and the box places: "Standby" (a slow
// breath while it waits), "await" (a wiggle under a pulsing glow: ready to open) and "open" (a
// squash and stretch as the lid gives, the glow flaring out). They move the child "Skin" (the
// chest's picture) and size the child "Glow" (none while it waits), so the object's own scale
// stays free for hops.
#include <string>

namespace eng {
class AnimationPlayer;
class GameObject;
}  // namespace eng

namespace treasure_clips {

constexpr const char* kStandby = "Standby";
constexpr const char* kAwait = "await";
constexpr const char* kOpen = "open";
constexpr const char* kSkinPath = "Skin";
constexpr const char* kGlowPath = "Glow";
constexpr const char* kGlowSprite = "Assets/ProjectRes/UI/chest_glow.png";

// The animation player of `go` with the three clips, added when it has none.
eng::AnimationPlayer* Ensure(eng::GameObject* go);
// The open chest's picture beside a closed one ("chest_1.png" -> "chest_1_open.png").
std::string OpenSkin(const std::string& skin);

}  // namespace treasure_clips
