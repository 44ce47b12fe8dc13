/*
 * Fills one cell for a level and loads its thumbnail asynchronously. Init puts the cell into a
 * loading state with its button off; the load callback shows the picture and sets the button and
 * padlock by the lock state found in Init. A tap on an open cell goes to find_level_entry, while
 * the padlock's button asks the list for its hint.
 */
#include "game/levels/find/find_cell_item.h"

#include <cstdlib>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/find_level_entry.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/player/game_data_manager.h"

void FindCellItem::Awake() {
  if (eng::Button* b = button.get()) {
    b->onClick.Add(this, eng::WeakBind(this, &FindCellItem::EnterLevel));
  }
  if (eng::Button* b = lockButton.get())
    b->onClick.Add(this, eng::WeakBind(this, [](FindCellItem& c) {
                     if (FindListEnterManager* list = FindListEnterManager::Instance.get())
                       list->ShowLockedHint(c.level());
                   }));
}

int FindCellItem::level() const {
  // The name doubles as the level number, so it must start with digits; atoi gives 0 when it finds
  // no number, as with an empty name.
  return std::atoi(cellItemData.name.c_str());
}

bool FindCellItem::thumbnailShown() const {
  eng::UiImage* img = contentSprite.get();
  return img && img->gameObject()->activeSelf() && img->sprite();
}

void FindCellItem::Init(const CellItemData& data) {
  if (eng::GameObject* loading = loadingTrans.get()) loading->SetActive(true);
  if (eng::UiImage* img = contentSprite.get()) img->gameObject()->SetActive(false);
  cellItemData = data;
  GameDataManager* store = GameDataManager::Instance.get();
  // cellItemData must already be set, since level() reads it. With a look level of 5, cells 1 to 5
  // are open and 6 is locked; without a store the cell is locked.
  unlock = store && store->GetLookLevel() >= level();
  if (eng::Text* t = nameText.get()) t->SetText("关卡" + data.name);
  if (eng::Button* b = button.get()) b->SetInteractable(false);
  if (eng::GameObject* lock = lockBadge.get()) lock->SetActive(false);

  auto* assets = eng::App::Current()->GetSystem<eng::Addressables>();
  if (!assets) return;
  const std::string name = data.name;
  const bool open = unlock;
  assets->LoadSprite(
      aaPath + name + ".png",
      eng::WeakBind(this, [name, open](FindCellItem& c, const auto& handle) {
        FindCellItem* cell = &c;
        // A recycled cell may show another level by the time its old thumbnail arrives.
        if (cell->cellItemData.name != name) return;
        // A failed load leaves the cell as Init set it: loading marker on, picture and button off.
        if (!handle.ok()) {
          eng::LogWarning("Level thumbnail " + handle.address() + ": " + handle.error());
          return;
        }
        if (eng::UiImage* img = cell->contentSprite.get()) {
          img->SetSprite(handle.result());
          img->gameObject()->SetActive(true);
          img->SetColor(open ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1});
        }
        if (eng::GameObject* loading = cell->loadingTrans.get()) loading->SetActive(false);
        if (eng::Button* b = cell->button.get()) b->SetInteractable(open);
        if (eng::GameObject* lock = cell->lockBadge.get()) lock->SetActive(!open);
      }));
}

void FindCellItem::EnterLevel() {
  if (!GameDataManager::Instance) return;
  FindListEnterManager* list = FindListEnterManager::Instance.get();
  // One entry at a time: a second tap during the stamina animation must not pay twice.
  if (list && list->entering()) return;
  const bool entering = find_level_entry::EnterFromHome(level(), [] {
    if (FindListEnterManager* l = FindListEnterManager::Instance.get()) l->ClosePanel();
  });
  // Set only when the entry has begun, so a shortage leaves the list usable; PanelState(true)
  // clears it at the next opening.
  if (entering && list) list->SetEntering(true);
}
