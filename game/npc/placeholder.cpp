#include "game/npc/placeholder.h"

#include "game/npc/npc_manager.h"

void Placeholder::Init(std::vector<PlaceholderData> list) {
  placeholderDatas = std::move(list);
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->AddPlaceholder(this);
}

void NPCManager::AddPlaceholder(Placeholder* spot) {
  if (!spot) return;
  calls.Record("AddPlaceholder",
               spot->gameObject()->name() + " " + std::to_string(spot->placeholderDatas.size()));
}
