#pragma once
// The NPCs' poses as curve animations on their bodies (a bob while walking, a slow breath while
// standing, sunk a little into a chair while seated) and the pop of a mood emoji, with each
// kind's table of pose keys.
#include <memory>

#include "game/data/data_enums.h"
#include "game/data/panel_data.h"

namespace eng {
class AnimationPlayer;
}

namespace npc_animations {

// The kind's table: every key its behaviour plays, and the mood pictures.
std::shared_ptr<AnimationData> Table(NPCType kind);
// Gives a body animator the clips its kind's table names.
void AddBodyClips(eng::AnimationPlayer& player, NPCType kind);
// Gives an emoji's animator its pop, named after its type ("Anger", "Calmness", "Happy").
void AddEmojiClip(eng::AnimationPlayer& player, EmojiType type);

}  // namespace npc_animations
