/*
 * Fills and redraws the details of one cat from the shared CatItemData record that InitPanel
 * stores. Feeding raises the favourability in that record, saves it, redraws the bar and hands the
 * new value to the milestone rows. A claimed row calls back into CheckReward, and into
 * UnlockProperty if it grants the perk. The perk text follows the flags of the second row, so the
 * rows have to be updated before UpdateProperty reads them.
 */
#include "game/npc/cat_describe_panel.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/npc_item.h"
#include "game/npc/cat_food.h"
#include "game/npc/cat_reward.h"
#include "game/npc/cattery_panel.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sprite_lookup.h"

namespace {

void SetText(const eng::Ref<eng::Text>& t, const std::string& s) {
  if (t) t->SetText(s);
}

}  // namespace

void CatDescribePanel::InitPanel(std::shared_ptr<CatItemData> cat) {
  if (!cat) return;
  catItemData = std::move(cat);
  const CatItemData& c = *catItemData;
  SetText(catName_text, c.itemName);
  SetText(catDes_text, c.itemDes);
  SetText(property_text, c.unlockAttribute.des);
  UpdateBar();
  if (catIcon) {
    catIcon->gameObject()->SetActive(true);
    ShowSprite(catIcon.get(), LookupSprite(c.skinSprite));
  }
  // Without a name the claim keys of two cats would meet; the id keeps them apart.
  const std::string key = c.itemName.empty() ? c.saveId : c.itemName;
  for (const auto& row : catRewards)
    if (row) {
      // Init clears canGet and reads the stored claim, and UpdateReward may then set canGet, so
      // swapping the two calls would lose a claimable milestone.
      row->Init(key);
      row->UpdateReward(c.currentFavorability);
    }
  for (const auto& food : catFoods)
    if (food) food->Init();
  UpdateProperty();
  Open();
}

void CatDescribePanel::UpdateBar() {
  if (!catItemData) return;
  const CatItemData& c = *catItemData;
  // A maximum of zero or less is divided as 1, which avoids a division by zero. With 30 of 120 the
  // fill is 0.25.
  const float max = c.favorabilityMax > 0 ? float(c.favorabilityMax) : 1.f;
  const float fill = float(c.currentFavorability) / max;
  if (bar_image) bar_image->SetFillAmount(fill);
  SetText(bar_text,
          std::to_string(c.currentFavorability) + "/" + std::to_string(c.favorabilityMax));
  // Foods take input while the fill is below 1: at 120 of 120 the group stops reacting and lets
  // raycasts through.
  if (eng::CanvasGroup* g = foods.get()) {
    g->SetInteractable(fill < 1);
    g->SetBlocksRaycasts(fill < 1);
  }
}

void CatDescribePanel::UpdateProperty() {
  // Index 1 is the second milestone; with fewer than two rows the lock text stays on.
  const CatReward* second = catRewards.size() > 1 ? catRewards[1].get() : nullptr;
  const bool shown = second && (second->canGet || second->isGet);
  if (lockText) lockText->gameObject()->SetActive(!shown);
  if (property_text) property_text->gameObject()->SetActive(shown);
}

void CatDescribePanel::Feeding(int p) {
  if (!catItemData) return;
  catItemData->currentFavorability += p;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetSaveCatData(catItemData->GetSave());
  UpdateBar();
  CheckReward();
}

void CatDescribePanel::CheckReward() {
  if (!catItemData) return;
  for (const auto& row : catRewards)
    if (row) row->UpdateReward(catItemData->currentFavorability);
  UpdateProperty();
}

void CatDescribePanel::UnlockProperty() {
  if (!catItemData) return;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SaveModifier(catItemData->unlockAttribute);
  UpdateProperty();
}

void CatDescribePanel::Close(CompleteEvent completeEvent) {
  if (catIcon) catIcon->gameObject()->SetActive(false);
  // The cats' pictures come back in the completion callback, if the cattery is still shown, and
  // the caller's own callback runs after that.
  BasePanel::Close([completeEvent = std::move(completeEvent)] {
    if (PanelManager* panels = PanelManager::Instance.get())
      if (CatteryPanel* cattery = panels->cattery_panel.get())
        if (cattery->IsShown()) cattery->UpdateCat(true);
    if (completeEvent) completeEvent();
  });
}
