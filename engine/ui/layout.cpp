/*
 * Arranges child rects in rows, columns or grids, and fits a rect to its content. Controllers
 * register with the UiSystem while enabled. Wanted sizes flow up through PreferredSize, which can
 * recurse into nested groups; final rects flow down through PlaceChild, which overwrites a child's
 * anchors, size and position. A group reads its own current size to find the inner room, so its
 * parent has to be laid out first.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng {

void LayoutController::OnEnable() {
  if (UiSystem* ui = UiSystem::Get()) ui->Register(this);
}
void LayoutController::OnDisable() {
  if (UiSystem* ui = UiSystem::Find()) ui->Unregister(this);
}

// Starts from the current size and lets each source override it, with LayoutElement last and per
// axis: an 80 by 20 text with preferredWidth 120 and no preferredHeight gives 120 by 20.
Vec2 PreferredSize(const RectTransform* rt) {
  Vec2 size = rt->size();
  GameObject* go = rt->gameObject();
  Vec2 pref = size;
  if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled())
    pref = g->preferredSize();
  else if (Graphic* gr = rt->graphic(); gr && gr->enabled()) {
    Vec2 p = gr->preferredSize();
    // A graphic that reports zero on an axis, such as a RawImage without a texture, leaves the
    // current size there.
    if (p.x > 0) pref.x = p.x;
    if (p.y > 0) pref.y = p.y;
  }
  if (auto* e = go->GetComponent<LayoutElement>()) {
    if (e->preferredWidth >= 0) pref.x = e->preferredWidth;
    if (e->preferredHeight >= 0) pref.y = e->preferredHeight;
  }
  return pref;
}

// Measuring and placing both use this list, so a child that is skipped takes up neither room nor
// spacing. Hierarchy order is kept.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform()->children()) {
    auto* rt = dynamic_cast<RectTransform*>(t);
    if (!rt || !rt->gameObject()->activeSelf()) continue;
    if (auto* e = rt->gameObject()->GetComponent<LayoutElement>(); e && e->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

// Anchors to the parent's top-left, flips y because anchored positions grow upwards, and adds the
// pivot's offset. For pos (10, 5), size (40, 20) and a centred pivot the anchored position is (30,
// -15).
void LayoutGroup::PlaceChild(RectTransform* child, Vec2 pos, Vec2 size) {
  child->SetAnchors({0, 1}, {0, 1});
  child->SetSizeDelta(size);
  Vec2 p = child->pivot();
  child->SetAnchoredPosition({pos.x + p.x * size.x, -(pos.y + (1 - p.y) * size.y)});
}

namespace {
// Content that overflows gets offset 0, so it stays at the start edge and spills over the far one.
float AlignOffset(float spare, int alignIndex) {  // 0 start, 1 centre, 2 end
  if (spare <= 0) return 0;
  return alignIndex == 0 ? 0 : alignIndex == 1 ? spare / 2 : spare;
}
}  // namespace

// Sums sizes along the main axis and takes the largest across it. Two children 50 and 70 wide in a
// row, with spacing 10 and padding 5 on each side, want a width of 140.
Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  auto kids = LayoutChildren();
  float main = 0, cross = 0;
  for (RectTransform* c : kids) {
    Vec2 p = PreferredSize(c);
    Vec2 s = c->size();
    float w = childControlWidth ? p.x : s.x, h = childControlHeight ? p.y : s.y;
    main += vertical_ ? h : w;
    cross = std::max(cross, vertical_ ? w : h);
  }
  if (kids.size() > 1) main += spacing * static_cast<float>(kids.size() - 1);
  return vertical_ ? Vec2{cross + padding.horizontal(), main + padding.vertical()}
                   : Vec2{main + padding.horizontal(), cross + padding.vertical()};
}

// Works in main and cross axes so one routine serves rows and columns: measure, share out spare
// room, then place.
void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  RectTransform* self = RectOf(this);
  if (!self) return;
  auto kids = LayoutChildren();
  // Reverses the local list only; the hierarchy order is untouched.
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  Vec2 size = self->size();
  float innerW = size.x - padding.horizontal(), innerH = size.y - padding.vertical();
  bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  float innerMain = vertical_ ? innerH : innerW, innerCross = vertical_ ? innerW : innerH;

  // Each entry holds {main, cross}, not {x, y}; the pair is swapped back for vertical groups when
  // placing.
  std::vector<Vec2> sizes;
  float total = 0, flexSum = 0;
  for (RectTransform* c : kids) {
    Vec2 p = PreferredSize(c), s = c->size();
    float m = controlMain ? (vertical_ ? p.y : p.x) : (vertical_ ? s.y : s.x);
    float x = controlCross ? (expandCross ? innerCross : (vertical_ ? p.x : p.y))
                           : (vertical_ ? s.x : s.y);
    sizes.push_back({m, x});
    total += m;
    if (controlMain) {
      float flex = 0;
      if (auto* e = c->gameObject()->GetComponent<LayoutElement>())
        flex = vertical_ ? e->flexibleHeight : e->flexibleWidth;
      // Expansion gives each child a weight of at least 1. Otherwise an unset flexible size of -1
      // counts as 0.
      flexSum += expandMain ? std::max(1.0f, flex) : std::max(0.0f, flex);
    }
  }
  if (kids.size() > 1) total += spacing * static_cast<float>(kids.size() - 1);
  float spare = innerMain - total;
  // Spare room is shared by weight: inner 300 with three children of 60 and no spacing leaves 120,
  // so weights 1, 1, 2 give 90, 90 and 120. Children are grown here but never shrunk.
  if (spare > 0 && controlMain && flexSum > 0) {
    for (size_t i = 0; i < kids.size(); ++i) {
      float flex = 0;
      if (auto* e = kids[i]->gameObject()->GetComponent<LayoutElement>())
        flex = vertical_ ? e->flexibleHeight : e->flexibleWidth;
      flex = expandMain ? std::max(1.0f, flex) : std::max(0.0f, flex);
      sizes[i].x += spare * flex / flexSum;
    }
    // The room is used up, so alignment along the main axis must add no offset.
    spare = 0;
  }
  // Reads the alignment as a 3 by 3 table stored row by row, so this depends on the order of
  // TextAnchor's values.
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float pos = AlignOffset(spare, vertical_ ? row : col);
  for (size_t i = 0; i < kids.size(); ++i) {
    float m = sizes[i].x, x = sizes[i].y;
    float crossPos = AlignOffset(innerCross - x, vertical_ ? col : row);
    Vec2 at = vertical_ ? Vec2{padding.left + crossPos, padding.top + pos}
                        : Vec2{padding.left + pos, padding.top + crossPos};
    PlaceChild(kids[i], at, vertical_ ? Vec2{x, m} : Vec2{m, x});
    pos += m + spacing;
  }
}

// The free dimension is a division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
void GridLayoutGroup::GridShape(int count, float innerWidth, int* cols, int* rows) const {
  int c = 1, r = 1;
  if (constraint == Constraint::FixedColumnCount) {
    c = std::max(1, constraintCount);
    r = (count + c - 1) / c;
  } else if (constraint == Constraint::FixedRowCount) {
    r = std::max(1, constraintCount);
    c = (count + r - 1) / r;
  } else {
    // n columns have only n - 1 gaps, so one gap is added before dividing: width 320, cells of 100
    // and spacing 10 give 330 / 110 = 3. The small addend keeps rounding from losing a column that
    // just fits.
    c = std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) /
                                                std::max(1.0f, cellSize.x + spacing.x))));
    r = (count + c - 1) / c;
  }
  *cols = std::max(1, c);
  *rows = std::max(1, r);
}

Vec2 GridLayoutGroup::preferredSize() const {
  RectTransform* self = RectOf(this);
  int n = static_cast<int>(LayoutChildren().size()), cols = 1, rows = 1;
  GridShape(n, self ? self->size().x - padding.horizontal() : 0, &cols, &rows);
  // GridShape returns at least one row, but an empty grid should ask for no cell height.
  if (n == 0) rows = 0;
  auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  return {span(cols, cellSize.x, spacing.x) + padding.horizontal(),
          span(rows, cellSize.y, spacing.y) + padding.vertical()};
}

void GridLayoutGroup::ApplyLayout() {
  RectTransform* self = RectOf(this);
  if (!self) return;
  auto kids = LayoutChildren();
  int n = static_cast<int>(kids.size()), cols = 1, rows = 1;
  Vec2 size = self->size();
  float innerW = size.x - padding.horizontal(), innerH = size.y - padding.vertical();
  GridShape(n, innerW, &cols, &rows);
  // Aligns by the occupied columns: two children in a five-column grid are centred as a block of
  // two.
  int usedCols = std::min(cols, std::max(1, n));
  float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  float x0 = padding.left + AlignOffset(innerW - blockW, col);
  float y0 = padding.top + AlignOffset(innerH - blockH, row);
  for (int i = 0; i < n; ++i) {
    // With three columns, child 4 lands in column 1, row 1. Filling vertically with two rows puts
    // it in column 2, row 0.
    int cx = startAxis == Axis::Horizontal ? i % cols : i / rows;
    int cy = startAxis == Axis::Horizontal ? i / cols : i % rows;
    PlaceChild(kids[static_cast<size_t>(i)],
               {x0 + cx * (cellSize.x + spacing.x), y0 + cy * (cellSize.y + spacing.y)}, cellSize);
  }
}

// Has to run before a group on the same object, because that group divides up the size set here.
void ContentSizeFitter::ApplyLayout() {
  RectTransform* self = RectOf(this);
  if (!self) return;
  Vec2 pref = PreferredSize(self);
  if (horizontalFit == FitMode::PreferredSize)
    self->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit == FitMode::PreferredSize)
    self->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

}  // namespace eng
