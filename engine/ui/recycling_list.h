#pragma once
// A virtualised vertical list for long lists: only the rows in (or near) the viewport exist as
// objects; a row scrolled out is recycled for a row scrolling in. Rows can be of several kinds,
// each with its own template and height. Subclass it as the list's adapter:
//   CreateViewsHolder(itemIndex)   builds a new row object (under content()) for that item's kind;
//   UpdateViewsHolder(vh)          fills a row for vh.itemIndex;
//   IsRecyclable(vh, index, size)  whether a spare row can show another item (same kind by
//   default); ItemKind(index) / ItemSize(index)  the kind and height of an item (UI units);
//   UpdateItemSizeOnTwinPass(vh)   with twinPassSizes on, the height a filled row reports.
// ResetItems(count) replaces the items; Refresh() refills the visible rows; ScrollTo(index) glides
// so the item's top meets the viewport's top.
#include <memory>
#include <vector>

#include "engine/ui/scroll_rect.h"

namespace eng {

class RectTransform;

struct ViewsHolder {
  virtual ~ViewsHolder() = default;
  RectTransform* root = nullptr;
  int itemIndex = -1;
  int kind = 0;
};

class RecyclingList : public ScrollRect {
 public:
  RecyclingList();

  float spacing = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  // Extra distance beyond the viewport where rows are kept ready, UI units.
  float preloadMargin = 100;
  bool twinPassSizes = false;

  int itemCount() const { return static_cast<int>(sizes_.size()); }
  // Replaces every item. With keepVelocity a fling in progress carries on.
  void ResetItems(int count, bool keepVelocity = false);
  void Refresh();
  void ScrollTo(int index, float seconds = 0);
  ViewsHolder* GetItemViewsHolderIfVisible(int index) const;
  int visibleCount() const { return static_cast<int>(visible_.size()); }
  int createdCount() const { return created_; }
  // Top of an item, measured down from the content's top.
  float ItemOffset(int index) const;

 protected:
  virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(int itemIndex) = 0;
  virtual void UpdateViewsHolder(ViewsHolder& vh) = 0;
  virtual bool IsRecyclable(const ViewsHolder& vh, int indexOfItemThatWillBecomeVisible,
                            float sizeOfItemThatWillBecomeVisible);
  virtual int ItemKind(int /*index*/) const { return 0; }
  virtual float ItemSize(int /*index*/) const { return 100; }
  virtual float UpdateItemSizeOnTwinPass(ViewsHolder& vh);

  void LateUpdate() override;
  void Start() override;

 private:
  void Relayout();
  void UpdateVisible(bool refill);
  void Place(ViewsHolder& vh);

  std::vector<float> sizes_;
  std::vector<float> offsets_;  // prefix sums: top of each item
  std::vector<std::unique_ptr<ViewsHolder>> visible_;
  std::vector<std::unique_ptr<ViewsHolder>> spare_;
  int created_ = 0;
};

}  // namespace eng
