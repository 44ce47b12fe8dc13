/*
 * Lays out a long vertical list and keeps row objects for just the stretch around the viewport.
 * Relayout turns item sizes into offsets and the content height, and UpdateVisible searches those
 * offsets for the index range to show. Holders move between visible_ and spare_, so a row that
 * leaves the range is hidden and can be reused for another item. The offsets must match the sizes
 * before UpdateVisible or Place runs, which is why ResetItems calls Relayout first.
 */
#include "engine/ui/recycling_list.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

RecyclingList::RecyclingList() {
  horizontal = false;
  vertical = true;
}

// The size argument is ignored because Place gives a reused row its new height anyway.
bool RecyclingList::IsRecyclable(const ViewsHolder& vh, int index, float) {
  return vh.kind == ItemKind(index);
}

// Place has just set the root to the stored height, so this reports a change only if
// UpdateViewsHolder resized the root.
float RecyclingList::UpdateItemSizeOnTwinPass(ViewsHolder& vh) {
  return vh.root ? vh.root->size().y : ItemSize(vh.itemIndex);
}

// Indexes past the end give the last item's top; an empty list gives paddingTop.
float RecyclingList::ItemOffset(int index) const {
  if (index <= 0 || offsets_.empty()) return paddingTop;
  return offsets_[static_cast<size_t>(std::min(index, itemCount() - 1))];
}

// Spacing goes between items, not after the last. Sizes 100 and 50 with spacing 10 and paddings of
// 5 give offsets 5 and 115 and a content height of 170.
void RecyclingList::Relayout() {
  offsets_.resize(sizes_.size());
  float y = paddingTop;
  for (size_t i = 0; i < sizes_.size(); ++i) {
    offsets_[i] = y;
    y += sizes_[i] + (i + 1 < sizes_.size() ? spacing : 0);
  }
  y += paddingBottom;
  if (RectTransform* c = content()) {
    // Content hangs from the viewport's top and stretches across it.
    c->SetAnchors({0, 1}, {1, 1});
    c->SetPivot({0.5f, 1});
    c->SetSizeDelta({0, y});
  }
}

void RecyclingList::ResetItems(int count, bool keepVelocity) {
  Vec2 v = velocity();
  for (auto& vh : visible_) {
    if (vh->root) vh->root->gameObject()->SetActive(false);
    spare_.push_back(std::move(vh));
  }
  visible_.clear();
  sizes_.resize(static_cast<size_t>(std::max(0, count)));
  for (int i = 0; i < count; ++i) sizes_[static_cast<size_t>(i)] = ItemSize(i);
  Relayout();
  if (RectTransform* c = content()) {
    // Keep the scroll position inside the new content.
    Vec2 p = c->anchoredPosition();
    // Content 1000 high in a viewport of 300 can scroll from 0 to 700; shorter content is held at
    // 0.
    float maxY = std::max(0.0f, c->size().y - (viewport() ? viewport()->size().y : 0));
    c->SetAnchoredPosition({0, std::clamp(p.y, 0.0f, maxY)});
  }
  SetVelocity(keepVelocity ? v : Vec2{});
  UpdateVisible(true);
}

void RecyclingList::Refresh() {
  UpdateVisible(true);
}

void RecyclingList::Place(ViewsHolder& vh) {
  RectTransform* rt = vh.root;
  if (!rt) return;
  float h = sizes_[static_cast<size_t>(vh.itemIndex)];
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, h});
  // UI y points up, so a row further down has a more negative position.
  rt->SetAnchoredPosition({0, -offsets_[static_cast<size_t>(vh.itemIndex)]});
}

ViewsHolder* RecyclingList::GetItemViewsHolderIfVisible(int index) const {
  for (auto& vh : visible_)
    if (vh->itemIndex == index) return vh.get();
  return nullptr;
}

void RecyclingList::UpdateVisible(bool refill) {
  RectTransform* c = content();
  RectTransform* v = viewport();
  if (!c || !v) return;
  // Scrolled distance from the top: the content's top edge above the viewport's top.
  float scrolled = c->anchoredPosition().y;
  float top = scrolled - preloadMargin, bottom = scrolled + v->size().y + preloadMargin;
  int n = itemCount();
  int first = 0, last = -1;
  if (n > 0) {
    // The range starts at the last row whose top is at or above `top` and ends at the first whose
    // top reaches `bottom`. With rows of 100, no padding or spacing, and a range of 150 to 650,
    // that is rows 1 to 7.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), top);
    first = std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
    auto jt = std::lower_bound(offsets_.begin(), offsets_.end(), bottom);
    last = std::min(n - 1, static_cast<int>(jt - offsets_.begin()));
  }
  // Rows that left the range become spares.
  for (auto it = visible_.begin(); it != visible_.end();) {
    int idx = (*it)->itemIndex;
    if (idx < first || idx > last || idx >= n) {
      if ((*it)->root) (*it)->root->gameObject()->SetActive(false);
      spare_.push_back(std::move(*it));
      it = visible_.erase(it);
    } else {
      ++it;
    }
  }
  bool sizesChanged = false;
  for (int i = first; i <= last; ++i) {
    ViewsHolder* have = GetItemViewsHolderIfVisible(i);
    if (have && !refill) continue;
    if (!have) {
      float size = sizes_[static_cast<size_t>(i)];
      auto pick = std::find_if(spare_.begin(), spare_.end(),
                               [&](const auto& s) { return IsRecyclable(*s, i, size); });
      std::unique_ptr<ViewsHolder> vh;
      if (pick != spare_.end()) {
        vh = std::move(*pick);
        spare_.erase(pick);
      } else {
        vh = CreateViewsHolder(i);
        // An item without a holder is skipped and tried again on the next pass.
        if (!vh) continue;
        ++created_;
        vh->kind = ItemKind(i);
        if (vh->root && vh->root->parent() != c) vh->root->SetParent(c, false);
      }
      vh->itemIndex = i;
      if (vh->root) vh->root->gameObject()->SetActive(true);
      have = vh.get();
      visible_.push_back(std::move(vh));
    }
    Place(*have);
    UpdateViewsHolder(*have);
    if (twinPassSizes) {
      float s = UpdateItemSizeOnTwinPass(*have);
      if (s > 0 && s != sizes_[static_cast<size_t>(i)]) {
        sizes_[static_cast<size_t>(i)] = s;
        sizesChanged = true;
      }
    }
  }
  // Relayout waits until the loop ends, then moves all visible rows, since one changed height
  // shifts those below it.
  if (sizesChanged) {
    Relayout();
    for (auto& vh : visible_) Place(*vh);
  }
}

void RecyclingList::Start() {
  UpdateVisible(true);
}

void RecyclingList::LateUpdate() {
  // The base class moves the content first, so the rows are picked for this frame's position.
  ScrollRect::LateUpdate();
  UpdateVisible(false);
}

void RecyclingList::ScrollTo(int index, float seconds) {
  RectTransform* c = content();
  if (!c || itemCount() == 0) return;
  index = std::clamp(index, 0, itemCount() - 1);
  SmoothScrollToContentPosition({c->anchoredPosition().x, ItemOffset(index)}, seconds);
  // A jump has already moved the content, so its rows are filled now; a glide leaves that to
  // LateUpdate.
  if (seconds <= 0) UpdateVisible(false);
}

}  // namespace eng
