#pragma once
// Names of the NPC kinds and spot types, for logs and the driver's view.
#include <string>

#include "game/data/data_enums.h"

namespace npc_names {

std::string Kind(NPCType type);
std::string Spot(PlaceholderType type);

}  // namespace npc_names
