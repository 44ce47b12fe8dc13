#pragma once
// The NPC manager as the main scene places it: its templates, the points where NPCs come and go,
// the assistants' waiting spots and the stray cats' spots, read from the scene's "npcs" settings.
#include <cstdint>
#include <nlohmann/json.hpp>

class NPCManager;

namespace npc_scene_setup {

// `settings` is the main scene's settings object.
NPCManager* Build(const nlohmann::ordered_json& settings);
// Every layer but the NPCs' (for the home's tap caster).
uint32_t TappableLayers();

}  // namespace npc_scene_setup
