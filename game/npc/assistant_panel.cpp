/*
 * Lays the café's waiter records out over a fixed set of rows. The top bar's event leads to
 * InitPanel, which refills the rows before opening, and rows call RefreshRows again after a hire.
 * A row isn't tied to a waiter: records are dealt out from the first row each time, so one may
 * move to another row.
 */
#include "game/npc/assistant_panel.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "game/data/npc_item.h"
#include "game/npc/assistant_item.h"
#include "game/npc/npc_manager.h"
#include "game/ui/top_canvas_manager.h"

void AssistantPanel::Awake() {
  BasePanel::Awake();
  for (auto& row : assistantItems)
    if (AssistantItem* item = row.get()) item->panel = this;
}

void AssistantPanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->waiterPressed.Add(this, eng::WeakBind(this, &AssistantPanel::InitPanel));
}

// Removes the subscription made in Start under the same key, this.
void AssistantPanel::OnDestroy() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->waiterPressed.Remove(this);
  BasePanel::OnDestroy();
}

void AssistantPanel::InitPanel() {
  RefreshRows();
  Open();
}

void AssistantPanel::RefreshRows() {
  NPCManager* npcs = NPCManager::Instance.get();
  // Shared by both fills, so for-hire records continue where the hired ones stopped. With 2 hired,
  // 3 for hire and 4 rows, the last record is logged and left out.
  size_t row = 0;
  auto fill = [&](const std::vector<std::shared_ptr<AssistantData>>& records, bool owned) {
    for (const auto& record : records) {
      if (row >= assistantItems.size()) {
        eng::LogWarning("AssistantPanel: no row left for waiter " + record->saveId);
        continue;
      }
      AssistantItem* item = assistantItems[row++].get();
      if (!item) continue;
      item->gameObject()->SetActive(true);
      item->Init(record, owned);
      // Hired ones stay on top, each one still for hire goes below the rest.
      if (!owned) item->transform()->SetAsLastSibling();
    }
  };
  if (npcs) {
    fill(npcs->unlockassistantDatas, true);
    fill(npcs->noUnlockassistantDatas, false);
  }
  // Hides rows left over from a longer list, or all of them when there is no manager.
  for (; row < assistantItems.size(); ++row)
    if (AssistantItem* item = assistantItems[row].get()) item->gameObject()->SetActive(false);
}
