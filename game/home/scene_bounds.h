#pragma once
// Hands the camera follower the scene's bounding box, taken from the scene's outline collider
// (a box outline wins over a polygon one). Without either the follower gets a 10 x 10 box
// around the origin, which still limits the camera.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class PolygonCollider2D;
}  // namespace eng
class CameraMoveOut;

class SceneBounds : public eng::Component {
 public:
  static constexpr float kDefaultSize = 10;

  void SetBounds(eng::PolygonCollider2D* polygon);
  void SetBounds(eng::BoxCollider2D* box);

  eng::Ref<CameraMoveOut> cameraMoveOut;
  eng::Ref<eng::PolygonCollider2D> polygonCollider2D;
  eng::Ref<eng::BoxCollider2D> boxCollider2D;
  eng::Rect _sceneBounds{-kDefaultSize / 2, -kDefaultSize / 2, kDefaultSize, kDefaultSize};

 protected:
  void Awake() override;

 private:
  void Give();
};
