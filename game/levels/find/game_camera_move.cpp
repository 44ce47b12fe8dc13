/*
 * Turns finger or mouse travel into a world-space shift and hands it to cameraMove, which does the
 * actual moving. Update drives the touch path; both paths stop while IsMove is false or the
 * pointer is over the UI, and both scale with the camera's orthographic size, so a swipe covers
 * the same share of the view at any zoom.
 */
#include "game/levels/find/game_camera_move.h"

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "game/base/ya_single_mono.h"

namespace {

bool OverUi(eng::Vec2 screenPoint) {
  eng::EventSystem* events = eng::EventSystem::current();
  return events && events->IsPointerOverUI(screenPoint);
}

}  // namespace

eng::Camera* GameCameraMove::camera() const {
  return GetComponent<eng::Camera>();
}

void GameCameraMove::Awake() {
  ClaimFirst(Instance, this);
  // One world unit per 100 screen pixels.
  if (eng::Camera* cam = camera())
    cam->SetOrthographicSize(static_cast<float>(eng::Screen::height()) / 200.0f);
}

void GameCameraMove::Start() {
  if (eng::Component* f = follower.get()) f->SetEnabled(true);
}

void GameCameraMove::Move(eng::Vec3 by) {
  // Without a callback the shift is dropped.
  if (cameraMove) cameraMove(by);
}

void GameCameraMove::TouchMove() {
  // A held item (a key, the lens) moves alone: the picture must not slide away under it.
  if (eng::Input::touchCount() == 0 || !IsMove) return;
  eng::Touch first = eng::Input::GetTouch(0);
  if (OverUi(first.position)) return;
  eng::Camera* cam = camera();
  if (eng::Input::touchCount() == 1 && first.phase == eng::TouchPhase::Moved && cam &&
      first.deltaPosition.SqrLength() > 0) {
    // At size 9.6 a 100-pixel swipe gives 100 * 0.0007 * 9.6, about 0.67 world units.
    float k = kSlideFactor * cam->orthographicSize();
    SlidePos = {first.deltaPosition.x * k, first.deltaPosition.y * k, 0};
    Move(SlidePos);
    return;
  }
  last = -1;
}

void GameCameraMove::InputMove() {
  eng::Vec2 mouse = eng::Input::mousePosition();
  if (OverUi(mouse) || !IsMove) return;
  eng::Vec3 now{mouse.x, mouse.y, 0};
  if (eng::Input::GetMouseButtonDown(0)) {
    StarPos = now;
    return;
  }
  if (!eng::Input::GetMouseButton(0)) return;
  eng::Camera* cam = camera();
  SlidePos = now;
  if (cam) Move((now - StarPos) * (kSlideFactor * cam->orthographicSize()));
  // Moving the start point along makes each shift cover one step only, not the whole drag again.
  StarPos = now;
}
