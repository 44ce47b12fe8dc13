/*
 * Builds, pages and closes the list of pieces for one slot. InitReplaceGrid remembers the slot,
 * makes a row for each piece and opens the panel; a row that is switched on calls back into
 * ReplaceFurnitureSkin, which dresses the slot and closes. `open_` guards against closing twice,
 * and `building_` marks the time when rows call back during their own creation.
 */
#include "game/home/replace_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/data/furniture_item_data.h"
#include "game/home/furniture_data.h"
#include "game/home/replace_grid_item.h"
#include "game/ui/sa_util.h"

void ReplacePanel::Awake() {
  BasePanel::Awake();
  if (addIndex) addIndex->onClick.Add(this, [this] { ChangeIndex(1); });
  if (subtractIndex) subtractIndex->onClick.Add(this, [this] { ChangeIndex(-1); });
}

void ReplacePanel::ClearRows() {
  for (auto& row : allChildGridItem) {
    if (!row) continue;
    // Out of the container at once, so the layout and the toggle group never see it again.
    row->transform()->SetParent(nullptr, false);
    eng::GameObject::Destroy(row->gameObject());
  }
  allChildGridItem.clear();
}

void ReplacePanel::InitReplaceGrid(FurnitureData* slot) {
  if (!slot || !slot->furnitureSlotItemData || !parentTrans || !rowTemplate) return;
  furnitureData = slot;
  ClearRows();
  current = 1;
  // Back to the first page: x returns to 0 to match `current`, while y keeps its layout value.
  parentTrans->SetAnchoredPosition({0, parentTrans->anchoredPosition().y});
  const FurnitureSlotItemData& record = *slot->furnitureSlotItemData;
  // The in-use row calls ReplaceFurnitureSkin from inside InitItem. If the panel was already open,
  // an unguarded Close would clear the list this loop is filling.
  building_ = true;
  for (auto& item : record.furnitureItemDatas) {
    if (!item) continue;
    eng::GameObject* go = rowTemplate.build(parentTrans.get());
    auto* row = go ? go->GetComponent<ReplaceGridItem>() : nullptr;
    if (!row) continue;
    // Named after its piece, so each row can be told apart (the driver taps rows by path).
    go->SetName(item->saveId);
    allChildGridItem.push_back(row);
    row->InitItem(item, item->saveId == record.skinId);
  }
  building_ = false;
  // Rounds up at four rows a page: 9 rows make 3 pages, 8 make 2, and none make 0.
  page = static_cast<int>(std::ceil(allChildGridItem.size() * 0.25));
  ShowPageText();
  Open();
}

void ReplacePanel::ShowPageText() {
  if (index) index->SetText(std::to_string(current) + "/" + std::to_string(page));
}

void ReplacePanel::ChangeIndex(int change) {
  // The upper limit is applied first and the lower one last, so an empty list with 0 pages still
  // stays on page 1.
  current = std::max(1, std::min(current + change, page));
  if (!parentTrans) return;
  // One page is `offset` wide, so page 3 lies at -760 * 2 = -1520. The label is rewritten only
  // when the slide has finished.
  eng::UiTweens::AnchorPosX(parentTrans.get(), -offset * static_cast<float>(current - 1),
                            kPageSeconds)
      .OnComplete(eng::WeakBind(this, &ReplacePanel::ShowPageText));
}

void ReplacePanel::ReplaceFurnitureSkin(std::shared_ptr<FurnitureItemData> item) {
  if (furnitureData) furnitureData->SetFurnitureData(std::move(item));
  // The in-use row switching itself on while the rows are made re-applies the current piece;
  // the panel being built stays open.
  if (!building_) Close();
}

void ReplacePanel::Open(CompleteEvent completeEvent) {
  open_ = true;
  if (canvasGroup) {
    canvasGroup->SetAlpha(1);
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroup->SetInteractable(true);
  }
  if (panelUi) SAUtil::ShowPanelScale(panelUi.get(), std::move(completeEvent), kScaleSeconds);
}

void ReplacePanel::Close(CompleteEvent completeEvent) {
  if (!open_) return;
  // Cleared before the animation, so a second Close while the panel shrinks returns early and its
  // completeEvent is not run.
  open_ = false;
  auto done = [this, completeEvent = std::move(completeEvent)] {
    if (canvasGroup) {
      canvasGroup->SetAlpha(0);
      canvasGroup->SetBlocksRaycasts(false);
      canvasGroup->SetInteractable(false);
    }
    // Rows go only once the panel is hidden, so they stay visible while it shrinks.
    ClearRows();
    if (completeEvent) completeEvent();
  };
  // With nothing to scale, the clean-up runs at once, and the rows are gone when Close returns.
  if (!panelUi) {
    done();
    return;
  }
  SAUtil::HidePanelScale(panelUi.get(), std::move(done), kScaleSeconds);
}
