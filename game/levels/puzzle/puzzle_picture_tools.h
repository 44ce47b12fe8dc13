#pragma once
// Appearance effects for an element of a puzzle picture (a special piece or an overlay), on its
// canvas group's opacity and, for the slides, its anchored position:
//   0  fade in over 1.65 s            2  slide from `start` to `target` over 2.5 s, fading in
//   1  flicker, then fully shown      3  as 2, starting at half the start height
//                                     4  fade in from the opacity it has, over 1.65 s
// An effect number the form does not know shows the element at once and completes, so no
// element is left invisible waiting for an effect that never runs.
#include <functional>

#include "engine/core/math.h"

namespace eng {
class RectTransform;
}

class PuzzlePictureTools {
 public:
  using Complete = std::function<void()>;
  static void SpecialItemEffec(eng::RectTransform* element, int effectType, Complete complete);
  static void SpecialItemEffec(eng::RectTransform* element, int effectType, eng::Vec2 start,
                               eng::Vec2 target, Complete complete);
};
