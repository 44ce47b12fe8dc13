#pragma once
// Draws one canvas's tree into a batcher: depth-first in sibling order, canvas-group alpha
// multiplied in, clippers narrowing the clip rectangle, nested canvases that override sorting left
// to their own pass.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/batcher.h"

namespace eng {

class Canvas;
class RectTransform;

class CanvasRenderer {
 public:
  // `worldToScreen` maps the canvas's world space to screen pixels (y up); `screenHeight` flips to
  // device pixels.
  void Draw(Canvas& canvas, Batcher& batcher, const Matrix2D& worldToScreen, int screenHeight);
  int graphicsDrawn() const { return drawn_; }

 private:
  struct State {
    float alpha;
    std::optional<RectInt> clip;
  };
  void Visit(RectTransform* rt, State s);

  Canvas* canvas_ = nullptr;
  Batcher* batcher_ = nullptr;
  Matrix2D toDevice_{};
  float pixelsPerUnit_ = 1;
  int drawn_ = 0;
  std::vector<Vertex> scratch_;
};

// Device-pixel bounds of a rect transform under `toDevice` (world → device pixels).
RectInt DeviceBounds(const RectTransform* rt, const Matrix2D& toDevice);

}  // namespace eng
