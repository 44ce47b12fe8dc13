/*
 * Keeps one start function per NPC kind and runs it when an NPC gets its record. Installing again
 * for a kind replaces its earlier start.
 */
#include "game/npc/npc_kinds.h"

#include <map>

#include "engine/core/game_object.h"
#include "game/data/npc_item.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_names.h"

namespace npc_kinds {

namespace {

std::map<NPCType, Start>& Starts() {
  // Made on first use, so Install also works when called from another file's static
  // initialisation.
  static std::map<NPCType, Start> starts;
  return starts;
}

}  // namespace

void Install(NPCType type, Start start) {
  if (start)
    Starts()[type] = std::move(start);
  else
    Starts().erase(type);
}

void EnterState(NPCBaseItem& npc) {
  // The kind is read from the record, so the record must be set before this call.
  if (!npc.npcItem) return;
  const NPCType type = npc.npcItem->type;
  // Passers-by and the rabbit are started by their own owners, not by their record.
  if (type != NPCType::Customer && type != NPCType::Assistant && type != NPCType::Merchant &&
      type != NPCType::Cat)
    return;
  auto it = Starts().find(type);
  if (it != Starts().end()) {
    it->second(npc);
    return;
  }
  calls.Record("EnterState", npc_names::Kind(type) + " " + npc.npcItem->itemName);
}

}  // namespace npc_kinds
