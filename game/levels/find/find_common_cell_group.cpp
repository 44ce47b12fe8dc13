#include "game/levels/find/find_common_cell_group.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "game/levels/find/find_cell_item.h"

void FindCommonCellGroup::Awake() {
  // A row whose cells are not named takes its first two cells, in order.
  if (cellItem1 && cellItem2) return;
  std::vector<FindCellItem*> cells = gameObject()->GetComponentsInChildren<FindCellItem>(true);
  if (!cellItem1 && cells.size() > 0) cellItem1 = cells[0];
  if (!cellItem2 && cells.size() > 1) cellItem2 = cells[1];
}

void FindCommonCellGroup::Init(const CellItemData& data1, const CellItemData& data2, int _index) {
  index = _index;
  if (FindCellItem* c = cellItem1.get()) c->Init(data1);
  // The odd last level's row has no second cell; a recycled row shows it again.
  if (FindCellItem* c = cellItem2.get()) {
    const bool present = !data2.name.empty();
    c->gameObject()->SetActive(present);
    if (present) c->Init(data2);
  }
}

void FindCommonCellGroup::UIAdaptation() {
  float h = static_cast<float>(eng::Screen::height());
  float s = h > 0 ? (static_cast<float>(eng::Screen::width()) / h) / 0.5625f : 1;
  for (auto& t : scaleTrans)
    if (t) t->SetLocalScale({s, s, 1});
}
