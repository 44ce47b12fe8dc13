#pragma once
// The find-level list's adapter on the engine's recycling list: row views holders made from the
// row template of their kind, filled from the row models, recycled only for rows of their kind.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/recycling_list.h"
#include "game/levels/find/find_list_models.h"
#include "game/util/object_template.h"

namespace eng {
class Text;
}
class FindCommonCellGroup;
class FindSpeciaCellItem;

// Views holders of the list's rows.
class FindListBaseVH : public eng::ViewsHolder {
 public:
  // "#" + the row index, when the row has a "TitleText" child.
  eng::Ref<eng::Text> titleText;

  virtual void CollectViews();
  virtual bool CanPresentModelType(FindListRowType type) const = 0;
  virtual void UpdateViews(const FindListBaseModel& model);
  virtual void UpdateSize() {}
};

class CommonItemVH : public FindListBaseVH {
 public:
  eng::Ref<FindCommonCellGroup> findCommonCellGroup;
  void CollectViews() override;
  bool CanPresentModelType(FindListRowType type) const override {
    return type == FindListRowType::Common;
  }
};

class SpeciaItemVH : public FindListBaseVH {
 public:
  eng::Ref<FindSpeciaCellItem> findSpeciaCellItem;
  void CollectViews() override;
  bool CanPresentModelType(FindListRowType type) const override {
    return type == FindListRowType::Specia;
  }
};

namespace Com::Quenta::FindList::Grids {

// The list's parameters: the two row templates and the size each row takes.
struct MyListParams {
  ObjectTemplate commonRow;
  eng::Vec2 commonRowSize{};
  ObjectTemplate speciaRow;
  eng::Vec2 speciaRowSize{};
  // The common row template must have a usable size.
  bool Valid() const { return commonRow && commonRowSize.x > 0 && commonRowSize.y > 0; }
};

class ScrollViewModified : public eng::RecyclingList {
 public:
  MyListParams Parameters;
  // The rows (replacing them keeps a fling going).
  std::vector<FindListRow> Data;
  FindListRowType _CurrentVHType = FindListRowType::Common;
  // Set once for the first cell of row 0 (the loading panel's tutorial target).
  eng::Ref<eng::RectTransform> firstCellRect;

  bool InitGridAdpter();
  void OnDataRetrieved(const std::vector<FindListRow>& newItems, int _count);
  bool initialised() const { return initialised_; }

 protected:
  std::unique_ptr<eng::ViewsHolder> CreateViewsHolder(int itemIndex) override;
  void UpdateViewsHolder(eng::ViewsHolder& vh) override;
  float UpdateItemSizeOnTwinPass(eng::ViewsHolder& vh) override;
  bool IsRecyclable(const eng::ViewsHolder& vh, int indexOfItemThatWillBecomeVisible,
                    float sizeOfItemThatWillBecomeVisible) override;
  int ItemKind(int index) const override;
  float ItemSize(int index) const override;

 private:
  bool initialised_ = false;
};

}  // namespace Com::Quenta::FindList::Grids
