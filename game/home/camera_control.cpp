/*
 * Turns touches or the mouse into press, drag, release and pinch steps, tells the listeners, and
 * moves the camera itself when controlCamera is set. Update picks the source by touch count: one
 * finger, two fingers, or the mouse when there are neither. With bounds on, LateUpdate then
 * corrects the zoom and position that Update left.
 */
#include "game/home/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "game/base/ya_single_mono.h"

void CameraControl::Awake() {
  Instance = this;
  if (!cam) cam = GetComponent<eng::Camera>();
}

// With ignoreUI set, or without an event system, no point counts as over the UI.
bool CameraControl::OverUi(eng::Vec2 at) const {
  eng::EventSystem* events = eng::EventSystem::current();
  return !ignoreUI && events && events->IsPointerOverUI(at);
}

void CameraControl::Press(eng::Vec2 at) {
  pressOverUi_ = OverUi(at);
  // A press that begins on the UI leaves pressed_ false, so its later drags and release are
  // ignored too.
  if (pressOverUi_) return;
  pressed_ = true;
  startPos_ = at;
  startTime_ = eng::Time::time();
  onStartTouch.Invoke(at);
}

void CameraControl::Drag(eng::Vec2 delta) {
  if (!pressed_) return;
  onSwipe.Invoke(delta);
  if (!controlCamera || !cam) return;
  // World units per screen pixel: the view's height over the screen's.
  const eng::Vec3 a = cam->ScreenToWorldPoint({0, 0, 0});
  // Subtracting two converted points cancels the camera's own position and leaves the movement in
  // world units. The camera goes the opposite way, so the scene follows the finger.
  const eng::Vec3 b = cam->ScreenToWorldPoint({delta.x, delta.y, 0});
  eng::Vec3 p = cam->transform()->position();
  cam->transform()->SetPosition({p.x - (b.x - a.x), p.y - (b.y - a.y), p.z});
}

void CameraControl::Release(eng::Vec2 at) {
  if (!pressed_) return;
  pressed_ = false;
  const bool quick = eng::Time::time() - startTime_ <= maxDurationForTap;
  // With the defaults, 0.3 seconds and 25 pixels make a tap; 0.3 seconds and 60 pixels only end
  // the touch. A tap is reported before the end.
  if (quick && eng::Vec2::Distance(at, startPos_) <= maxDistanceForTap && !OverUi(at))
    onTap.Invoke(at);
  onEndTouch.Invoke(at);
}

void CameraControl::Pinch() {
  const eng::Touch a = eng::Input::GetTouch(0), b = eng::Input::GetTouch(1);
  if (a.phase == eng::TouchPhase::Ended || b.phase == eng::TouchPhase::Ended) return;
  const float now = eng::Vec2::Distance(a.position, b.position);
  // The earlier distance is rebuilt from this frame's deltas, so no pinch state has to be kept
  // between frames.
  const float before =
      eng::Vec2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
  onPinch.Invoke(before, now);
  if (!controlCamera || !cam) return;
  // Fingers parting by 10 pixels each differ by 20, which takes 0.4 off the size and zooms in. Two
  // fingers sliding in parallel differ by 0 and leave the zoom alone.
  const float step = (a.deltaPosition - b.deltaPosition).Length() * zoomModifierSpeed;
  const float size = cam->orthographicSize() + (now < before ? step : -step);
  cam->SetOrthographicSize(size);
}

void CameraControl::Update() {
  const int count = eng::Input::touchCount();
  if (count == 1) {
    const eng::Touch t = eng::Input::GetTouch(0);
    if (t.phase == eng::TouchPhase::Began) Press(t.position);
    if (t.phase == eng::TouchPhase::Moved) Drag(t.deltaPosition);
    if (t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled)
      Release(t.position);
  } else if (count == 2) {
    // A second finger drops the press without a tap or an end; the finger that stays down cannot
    // drag again until a new touch begins.
    pressed_ = false;
    Pinch();
  } else if (useMouse && eng::Input::mousePresent()) {
    const eng::Vec2 mouse = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0))
      Press(mouse);
    else if (eng::Input::GetMouseButton(0))
      Drag(mouse - lastMouse_);
    if (eng::Input::GetMouseButtonUp(0)) Release(mouse);
    // Stored on each mouse frame, pressed or not, so the first drag step is measured from the
    // frame before and not from an old position.
    lastMouse_ = mouse;
    const float scroll = eng::Input::mouseScrollDelta().y;
    if (scroll != 0 && controlCamera && cam)
      cam->SetOrthographicSize(cam->orthographicSize() - scroll * mouseScrollSpeed);
  }
  // Holds for pinch and scroll, and also when controlCamera is off.
  if (cam) cam->SetOrthographicSize(std::clamp(cam->orthographicSize(), kMinSize, kMaxSize));
}

void CameraControl::LateUpdate() {
  if (!controlCamera || !useBounds || !cam) return;
  const float width = boundMaxX - boundMinX, height = boundMaxY - boundMinY;
  const float aspect = cam->aspect();
  // The view fits the box, then stays inside it.
  float size = std::min(cam->orthographicSize(), height / 2);
  // The view is 2 * size * aspect wide. In a box 40 by 40 with aspect 2 the height allows 20 but
  // the width only 10, so size becomes 10. A small box can push the size below kMinSize.
  if (aspect > 0) size = std::min(size, width / (2 * aspect));
  cam->SetOrthographicSize(size);
  const float halfW = size * aspect, halfH = size;
  eng::Vec3 p = cam->transform()->position();
  // The inner max keeps the upper limit from falling below the lower one through rounding, which
  // std::clamp does not allow.
  p.x = std::clamp(p.x, boundMinX + halfW, std::max(boundMinX + halfW, boundMaxX - halfW));
  p.y = std::clamp(p.y, boundMinY + halfH, std::max(boundMinY + halfH, boundMaxY - halfH));
  cam->transform()->SetPosition(p);
}

// The zoom jumps at once and only the position glides, at the camera's own depth. Without a camera
// nothing happens and `complete` is not run.
void CameraControl::VoluntarilyMove(eng::Vec3 t, std::function<void()> complete) {
  if (!cam) return;
  cam->SetOrthographicSize(5);
  eng::Transform* move = cam->transform();
  eng::Tweens::Move(move, {t.x, t.y, move->position().z}, kMoveSeconds)
      .OnComplete(std::move(complete));
}
