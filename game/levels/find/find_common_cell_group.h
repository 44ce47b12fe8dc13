#pragma once
// A common row of the find-level list: two level cells side by side.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/levels/find/find_list_models.h"

namespace eng {
class Transform;
}
class FindCellItem;

class FindCommonCellGroup : public eng::Component {
 public:
  int index = 0;
  eng::Ref<FindCellItem> cellItem1, cellItem2;
  // Scaled with the screen's shape: 1 on a 9:16 screen, larger on wider ones.
  std::vector<eng::Ref<eng::Transform>> scaleTrans;

  void Init(const CellItemData& data1, const CellItemData& data2, int _index);
  void UIAdaptation();

 protected:
  void Awake() override;
  void Start() override { UIAdaptation(); }
};
