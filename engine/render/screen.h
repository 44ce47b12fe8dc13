#pragma once
// The game screen: its size in pixels (inside any letterbox) and density. The back end keeps it
// current; without one it is the 1080 x 1920 reference screen at 96 dpi.
#include "engine/core/app.h"
#include "engine/core/math.h"

namespace eng {

class Screen : public System {
 public:
  static constexpr float kReferenceDpi = 96.0f;

  static int width();
  static int height();
  static Vec2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
  static float dpi();

  void Set(int width, int height, float dpi) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
  }

 private:
  int width_ = 1080;
  int height_ = 1920;
  float dpi_ = kReferenceDpi;
};

}  // namespace eng
