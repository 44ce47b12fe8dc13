/*
 * Shows one stray's picture and capture progress, and applies strokes to it. Init keeps a shared
 * pointer to the cat's data and Refresh redraws from it, so Refresh must follow each change.
 * Fondle raises the progress, saves it, and lets the NPC manager decide the strays' fate before
 * the panel closes.
 */
#include "game/npc/pet_cat_item.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/npc_item.h"
#include "game/npc/npc_manager.h"
#include "game/npc/pet_cat_panel.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sprite_lookup.h"

void PetCatItem::Init(std::shared_ptr<CatItemData> cat) {
  catItemData = std::move(cat);
  Refresh();
}

void PetCatItem::Refresh() {
  const CatItemData* cat = catItemData.get();
  if (eng::UiImage* i = icon.get()) {
    i->gameObject()->SetActive(cat != nullptr);
    // A cat with no icon name is drawn with its skin sprite instead.
    if (cat) ShowSprite(i, LookupSprite(cat->icon.empty() ? cat->skinSprite : cat->icon));
  }
  if (eng::UiImage* b = bar.get()) {
    // An empty place shows no bar either.
    if (eng::Transform* frame = b->transform()->parent()) frame->gameObject()->SetActive(cat);
    // A maximum of zero or less becomes 1 to avoid dividing by zero; progress 6 of 10 fills 0.6.
    const float max = cat && cat->captureProgressMax > 0 ? float(cat->captureProgressMax) : 1.f;
    b->SetFillAmount(cat ? float(cat->captureProgress) / max : 0.f);
  }
  if (eng::Text* t = bar_text.get())
    t->SetText(cat ? std::to_string(cat->captureProgress) + "/" +
                         std::to_string(cat->captureProgressMax)
                   : std::string());
}

void PetCatItem::Fondle(int c) {
  if (!catItemData) return;
  CatItemData& cat = *catItemData;
  cat.captureProgress += c;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetSaveCatData(cat.GetSave());
  if (NPCManager* npcs = NPCManager::Instance.get()) {
    // Progress may overshoot: 9 of 10 stroked by 2 gives 11, which still adopts.
    if (cat.captureProgress < cat.captureProgressMax)
      npcs->Capture("");
    else
      npcs->UnlockCat(catItemData);
  }
  Refresh();
  if (PanelManager* panels = PanelManager::Instance.get())
    if (PetCatPanel* panel = panels->petCat_panel.get()) panel->Close();
}
