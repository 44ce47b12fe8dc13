/*
 * Feeds the find list's rows to the recycling list. InitGridAdpter has to succeed before any
 * holder is built; OnDataRetrieved then replaces the rows and resets the list. For each row the
 * list asks for kind and size, CreateViewsHolder builds the matching template, and
 * UpdateViewsHolder fills it from the model at the holder's index. The row kind links these steps:
 * it picks the template, the height and which holders may be reused.
 */
#include "game/levels/find/scroll_view_modified.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/find/find_cell_item.h"
#include "game/levels/find/find_common_cell_group.h"
#include "game/levels/find/find_special_cell_item.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/panel_manager.h"

void FindListBaseVH::CollectViews() {
  if (!root) return;
  if (eng::Transform* t = root->Find("TitleText"))
    titleText = t->gameObject()->GetComponent<eng::Text>();
}

void FindListBaseVH::UpdateViews(const FindListBaseModel&) {
  // The index counts from zero, so the top row reads "#0".
  if (eng::Text* t = titleText.get()) t->SetText("#" + std::to_string(itemIndex));
}

void CommonItemVH::CollectViews() {
  // The base part collects the title; each subclass adds the component that shows its own cells.
  FindListBaseVH::CollectViews();
  if (root) findCommonCellGroup = root->gameObject()->GetComponent<FindCommonCellGroup>();
}

void SpeciaItemVH::CollectViews() {
  FindListBaseVH::CollectViews();
  if (root) findSpeciaCellItem = root->gameObject()->GetComponent<FindSpeciaCellItem>();
}

namespace Com::Quenta::FindList::Grids {

bool ScrollViewModified::InitGridAdpter() {
  // Checks the common template only. A missing special template shows up later, when
  // CreateViewsHolder returns null for such a row.
  if (!Parameters.Valid()) {
    eng::LogError("The find list's common row template has no usable width and height");
    return false;
  }
  initialised_ = true;
  return true;
}

void ScrollViewModified::OnDataRetrieved(const std::vector<FindListRow>& newItems, int _count) {
  Data = newItems;
  // The item count comes from the data itself; `_count` only decides whether the list jumps back
  // to the top.
  ResetItems(static_cast<int>(Data.size()), /*keepVelocity=*/true);
  // Back to the first row.
  if (_count > 0) ScrollTo(0, 0);
}

int ScrollViewModified::ItemKind(int index) const {
  // An index out of range or an empty row counts as Common, so the size and holder queries still
  // get a usable answer.
  if (index < 0 || index >= static_cast<int>(Data.size()) || !Data[static_cast<size_t>(index)])
    return static_cast<int>(FindListRowType::Common);
  return static_cast<int>(Data[static_cast<size_t>(index)]->CachedType());
}

float ScrollViewModified::ItemSize(int index) const {
  return ItemKind(index) == static_cast<int>(FindListRowType::Specia) ? Parameters.speciaRowSize.y
                                                                      : Parameters.commonRowSize.y;
}

std::unique_ptr<eng::ViewsHolder> ScrollViewModified::CreateViewsHolder(int itemIndex) {
  if (!initialised_ || !content()) return nullptr;
  _CurrentVHType = static_cast<FindListRowType>(ItemKind(itemIndex));
  std::unique_ptr<FindListBaseVH> vh;
  ObjectTemplate* make = nullptr;
  if (_CurrentVHType == FindListRowType::Specia) {
    vh = std::make_unique<SpeciaItemVH>();
    make = &Parameters.speciaRow;
  } else {
    vh = std::make_unique<CommonItemVH>();
    make = &Parameters.commonRow;
  }
  if (!*make) return nullptr;
  eng::GameObject* row = make->build(content());
  if (!row) return nullptr;
  vh->root = eng::RectOf(row);
  vh->itemIndex = itemIndex;
  // Needs `root` to be set, since the child views and row components are looked up from it.
  vh->CollectViews();
  // Runs each time a holder is built for a common row 0, so the tutorial target follows the newest
  // first cell. The static_cast holds because the Common kind took the branch that made a
  // CommonItemVH.
  if (itemIndex == 0 && _CurrentVHType == FindListRowType::Common) {
    auto* common = static_cast<CommonItemVH*>(vh.get());
    if (FindCommonCellGroup* group = common->findCommonCellGroup.get())
      if (FindCellItem* first = group->cellItem1.get()) {
        firstCellRect = eng::RectOf(first);
        if (PanelManager* panels = PanelManager::Instance.get())
          if (GameLoadPanel* cover = panels->gameLoad_panel.get()) cover->tutorRect = firstCellRect;
      }
  }
  return vh;
}

void ScrollViewModified::UpdateViewsHolder(eng::ViewsHolder& holder) {
  // Relies on CreateViewsHolder making nothing but FindListBaseVH subclasses.
  auto& vh = static_cast<FindListBaseVH&>(holder);
  if (vh.itemIndex < 0 || vh.itemIndex >= static_cast<int>(Data.size())) return;
  const FindListRow& model = Data[static_cast<size_t>(vh.itemIndex)];
  // Without a model the holder is left as it was, old contents included.
  if (!model) return;
  if (auto* common = dynamic_cast<CommonItemVH*>(&vh)) {
    auto* row = dynamic_cast<const CommonItemModel*>(model.get());
    if (row && common->findCommonCellGroup)
      common->findCommonCellGroup->Init(row->cellItemData1, row->cellItemData2, vh.itemIndex);
  } else if (auto* specia = dynamic_cast<SpeciaItemVH*>(&vh)) {
    auto* row = dynamic_cast<const SpeciaItemModel*>(model.get());
    if (row && specia->findSpeciaCellItem)
      specia->findSpeciaCellItem->Init(row->speciaCellItem, vh.itemIndex);
  }
  vh.UpdateViews(*model);
}

float ScrollViewModified::UpdateItemSizeOnTwinPass(eng::ViewsHolder& vh) {
  // Prefers the built row's actual height; the configured one serves only when there is no root.
  return vh.root ? vh.root->size().y : ItemSize(vh.itemIndex);
}

bool ScrollViewModified::IsRecyclable(const eng::ViewsHolder& vh, int index, float) {
  auto* holder = dynamic_cast<const FindListBaseVH*>(&vh);
  // The kind of the row about to appear decides, not that of the row the holder showed before. The
  // size passed in plays no part.
  return holder && holder->CanPresentModelType(static_cast<FindListRowType>(ItemKind(index)));
}

}  // namespace Com::Quenta::FindList::Grids
