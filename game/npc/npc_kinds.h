#pragma once
// SHELL: the link from an NPC's record to its kind's behaviour. Each kind's controller (customers,
// assistants, merchant, cats) installs its start with `Install`; until a kind has one, giving an
// NPC of that kind its record only records "EnterState <kind> <itemName>" in `calls`, so tests
// see who was started and a kind without behaviour is never silent.
#include <functional>

#include "game/data/data_enums.h"
#include "game/util/shell_calls.h"

class NPCBaseItem;

namespace npc_kinds {

using Start = std::function<void(NPCBaseItem&)>;

// The kind's `EnterState` for NPCs given a record of `type` (an empty one uninstalls).
void Install(NPCType type, Start start);
// Starts the record's kind on the NPC; records the call when the kind has no behaviour yet.
void EnterState(NPCBaseItem& npc);

inline ShellCalls calls;

}  // namespace npc_kinds
