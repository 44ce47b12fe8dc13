/*
 * Checks where layout groups, a content fitter and a recycling list place their children. The
 * group tests change plain fields, call Refresh on the UI system, and only then read positions and
 * sizes. The list test supplies its own row kinds and sizes, then scrolls and lets frames pass
 * before it looks at the rows. Expected values are written as sums so that padding, spacing and
 * item sizes can be told apart.
 */
#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

class LayoutTest : public UiTest {
 protected:
  // Top-left corner of a child in its parent's top-left-origin space (x right, y down).
  static Vec2 TopLeft(RectTransform* child) {
    auto* p = static_cast<RectTransform*>(child->parent());
    Vec3 c[4];
    child->GetWorldCorners(c);
    Vec3 pc[4];
    p->GetWorldCorners(pc);
    // Corner 1 is the top-left one. World y grows upwards, so the child's y is subtracted from the
    // parent's to make down positive.
    return {c[1].x - pc[1].x, pc[1].y - c[1].y};
  }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
  Canvas* c = MakeCanvas();
  RectTransform* box = Node(c->transform(), "Box", {0, 0}, {300, 500});
  auto* g = box->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 300 - 10 - 20 leaves 270 inside, and the first child
  // starts 30 down.
  g->padding = {10, 20, 30, 40};
  g->spacing = 5;
  g->childAlignment = TextAnchor::UpperCenter;
  RectTransform* a = Node(box, "A", {}, {100, 50});
  RectTransform* b = Node(box, "B", {}, {200, 80});
  RectTransform* hidden = Node(box, "Hidden", {}, {100, 100});
  // An inactive child takes neither height nor spacing, so the preferred height below counts only
  // two children and one gap.
  hidden->gameObject()->SetActive(false);
  UiSystem::Get()->Refresh();
  // Inner width 270 starting at x 10: centred children.
  EXPECT_EQ(TopLeft(a), (Vec2{10 + 85, 30}));
  EXPECT_EQ(TopLeft(b), (Vec2{10 + 35, 30 + 50 + 5}));
  EXPECT_EQ(g->preferredSize(), (Vec2{200 + 30, 50 + 5 + 80 + 70}));

  g->childControlWidth = true;
  g->childForceExpandWidth = true;
  UiSystem::Get()->Refresh();
  // With width both controlled and expanded, the child's own 100 is replaced by the full inner
  // width, which leaves alignment nothing to shift.
  EXPECT_FLOAT_EQ(a->size().x, 270);
  EXPECT_EQ(TopLeft(a).x, 10);
}

TEST_F(LayoutTest, GridFillsRowsAndFitterSizesToContent) {
  Canvas* c = MakeCanvas();
  RectTransform* grid = Node(c->transform(), "Grid", {0, 0}, {350, 100});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 40};
  g->spacing = {10, 6};
  auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  // The 1 by 1 size is a throwaway: the grid overwrites it with cellSize, as the check on cell 4
  // shows.
  for (int i = 0; i < 7; ++i) cells.push_back(Node(grid, "Cell" + std::to_string(i), {}, {1, 1}));
  UiSystem::Get()->Refresh();
  // 350 fits three 100-wide cells with 10 between them.
  EXPECT_EQ(TopLeft(cells[0]), (Vec2{0, 0}));
  EXPECT_EQ(TopLeft(cells[2]), (Vec2{220, 0}));
  EXPECT_EQ(TopLeft(cells[3]), (Vec2{0, 46}));
  EXPECT_EQ(TopLeft(cells[6]), (Vec2{0, 92}));
  EXPECT_EQ(cells[4]->size(), (Vec2{100, 40}));
  // Seven cells in three columns make three rows with two gaps, 132 in all, and the fitter
  // replaces the original height of 100 with that.
  EXPECT_FLOAT_EQ(grid->size().y, 3 * 40 + 2 * 6);

  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 2;
  UiSystem::Get()->Refresh();
  // Two columns put cell 3 in the second row and second column, and seven cells now need four
  // rows.
  EXPECT_EQ(TopLeft(cells[3]), (Vec2{110, 46}));
  EXPECT_FLOAT_EQ(grid->size().y, 4 * 40 + 3 * 6);
}

// Two row kinds: every fifth row is a 120-tall header.
class TwoKindList : public RecyclingList {
 public:
  int updates = 0;

 protected:
  int ItemKind(int i) const override { return i % 5 == 0 ? 1 : 0; }
  float ItemSize(int i) const override { return ItemKind(i) ? 120 : 60; }
  // Builds only the row's object. The kind and item index are not set here, although
  // UpdateViewsHolder reads them.
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int i) override {
    auto vh = std::make_unique<ViewsHolder>();
    vh->root =
        RectOf(GameObject::CreateWith<RectTransform>(ItemKind(i) ? "Header" : "Row", content()));
    vh->root->gameObject()->AddComponent<UiImage>();
    return vh;
  }
  void UpdateViewsHolder(ViewsHolder& vh) override {
    ++updates;
    // Naming the object after its item lets the test see that a reused holder was filled again for
    // its new item.
    vh.root->gameObject()->SetName((vh.kind ? "Header" : "Row") + std::to_string(vh.itemIndex));
  }
};

TEST_F(LayoutTest, RecyclingListReusesRowsOfTheRightKind) {
  Canvas* c = MakeCanvas();
  UiImage* view = Img(c->transform(), "View", {0, 0}, {400, 600});
  RectTransform* content = Node(view->transform(), "Content", {}, {400, 0});
  auto* list = view->gameObject()->AddComponent<TwoKindList>();
  list->SetContent(content);
  // No extra rows beyond the view, so visibleCount can be held to what 600 units show.
  list->preloadMargin = 0;
  list->ResetItems(10000);
  h.Step();
  // 600 / (4 * 60 + 120) per five rows: about ten rows show.
  EXPECT_GE(list->visibleCount(), 9);
  EXPECT_LE(list->visibleCount(), 12);
  EXPECT_FLOAT_EQ(content->size().y, 2000 * 120 + 8000 * 60);

  int made = list->createdCount();
  for (int i = 0; i < 40; ++i) {
    // Each jump of 37 rows is longer than the 12 that can show, so no row stays in view and every
    // holder has to be reused. As 37 is no multiple of five, the mix of headers and rows shifts
    // too.
    list->ScrollTo(i * 37);
    h.Step();
  }
  // Scrolling far never makes more than a screenful of rows plus one spare per kind.
  EXPECT_LE(list->createdCount(), made + 4);

  list->ScrollTo(5003);
  h.Step();
  ViewsHolder* vh = list->GetItemViewsHolderIfVisible(5003);
  ASSERT_NE(vh, nullptr);
  EXPECT_EQ(vh->root->gameObject()->name(), "Row5003");
  // Item 5005 starts two 60-tall rows below 5003, well inside the 600-tall view, and is a header
  // because its index divides by five.
  EXPECT_NE(list->GetItemViewsHolderIfVisible(5005), nullptr);
  EXPECT_EQ(list->GetItemViewsHolderIfVisible(5005)->kind, 1);
  // The item's top meets the view's top.
  Vec3 rowCorners[4], viewCorners[4];
  vh->root->GetWorldCorners(rowCorners);
  view->rectTransform()->GetWorldCorners(viewCorners);
  EXPECT_NEAR(rowCorners[1].y, viewCorners[1].y, 0.01);
  EXPECT_FLOAT_EQ(list->ItemOffset(5003), 1001 * 120 + 4002 * 60);  // rows 0..5002 before it

  // A smooth scroll gets there too.
  list->ScrollTo(20, 0.45f);
  // Longer than the 0.45 scroll, so it has finished by the time rows are looked up.
  h.Advance(0.5);
  EXPECT_NE(list->GetItemViewsHolderIfVisible(20), nullptr);
  EXPECT_EQ(list->GetItemViewsHolderIfVisible(5003), nullptr);
}

}  // namespace
}  // namespace eng::testing
