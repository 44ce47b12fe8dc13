#pragma once
// Automatic layout. Layout controllers run after Update each time the UI refreshes (before ray
// casts and before drawing), shallowest first, so a group places children that then place their
// own. Sizes are UI units.
//   HorizontalLayoutGroup / VerticalLayoutGroup: a row or column with padding, spacing, child
//     alignment, optional control of child sizes and expansion into spare space.
//   GridLayoutGroup: fixed-size cells filled row by row (or column by column).
//   ContentSizeFitter: sizes its own rect to its content's preferred size (text or a group).
//   LayoutElement: overrides the preferred size a child reports, or takes it out of layout.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace eng {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutController : public Component {
 public:
  virtual void ApplyLayout() = 0;
  // Controllers on one object: fitters run before groups.
  virtual int order() const { return 1; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  float preferredWidth = -1;  // < 0: not set
  float preferredHeight = -1;
  float flexibleWidth = -1;  // > 0: takes a share of spare space in a group that controls size
  float flexibleHeight = -1;
};

// What a rect would like to be: LayoutElement values, else a layout group's content, else its
// graphic's preferred size, else its current size.
Vec2 PreferredSize(const RectTransform* rt);

class LayoutGroup : public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  virtual Vec2 preferredSize() const = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  // Places a child so that its rect's top-left corner is `pos` from the parent's top-left corner
  // (x right, y down) with the given size.
  static void PlaceChild(RectTransform* child, Vec2 pos, Vec2 size);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  void ApplyLayout() override;
  Vec2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout() override;
  Vec2 preferredSize() const override;

 private:
  void GridShape(int count, float innerWidth, int* cols, int* rows) const;
};

class ContentSizeFitter : public LayoutController {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyLayout() override;
  int order() const override { return 0; }
};

}  // namespace eng
