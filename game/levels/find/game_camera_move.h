#pragma once
// Panning the camera of an imagination or story level with one finger: the scene follows the
// finger, through the camera follower, which keeps the view inside the scene's bounds.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
}

class GameCameraMove : public eng::Component {
 public:
  static inline eng::Ref<GameCameraMove> Instance;
  // False while a level item is being dragged: the camera does not pan meanwhile.
  static inline bool IsMove = true;

  // World units moved per screen pixel of finger movement and unit of orthographic size.
  static constexpr float kSlideFactor = 0.0007f;

  eng::Vec3 StarPos{};
  eng::Vec3 SlidePos{};
  float last = -1;
  // The follower: enabled when the mover starts; `cameraMove` shifts its camera offset by minus
  // the given vector and keeps it inside the scene bounds.
  eng::Ref<eng::Component> follower;
  std::function<void(eng::Vec3)> cameraMove;

  void TouchMove();
  void InputMove();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { TouchMove(); }

 private:
  eng::Camera* camera() const;
  void Move(eng::Vec3 by);
};
