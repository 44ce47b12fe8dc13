#pragma once
// The NPCs as the automation driver's live state shows them (section "npcs"): every NPC out in
// the home with its kind, record, state, position and pose, the held spots, and the pool.
#include <nlohmann/json.hpp>

class NPCManager;

namespace npc_state {

nlohmann::ordered_json Describe(const NPCManager& npcs);
void Register(NPCManager& npcs);
void Unregister();

}  // namespace npc_state
