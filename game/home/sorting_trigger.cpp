/*
 * Reacts to colliders on the NPC layer by giving their NPC the doorway's layer data and its own
 * state with the sign flipped, so 1 is passed as -1.
 */
#include "game/home/sorting_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/world/collider2d.h"
#include "game/npc/npc_base_item.h"

void SortingTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  eng::LogInfo("collision name: " + go->name());
  if (go->layer() != kNpcLayer) return;
  NPCBaseItem* npc = go->GetComponentInParent<NPCBaseItem>();
  if (!npc) return;
  npcItem = npc;
  npc->ChangeSortingGroup(layerData, -npc->state);
}
