/*
 * Turns finger input and requested focus moves into the follower's offset and zoom; apart from the
 * starting size set in Awake, the camera is not moved directly here. Input counts only while the
 * shared IsMove flag is set, which the panel manager switches. A focus move sets its target at
 * once, and a named timer, not the camera's arrival, decides when the completions run.
 */
#include "game/home/camera_move.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/world/camera.h"
#include "game/base/ya_single_mono.h"
#include "game/home/camera_move_out.h"
#include "game/home/home_view_state.h"
#include "game/startup/panel_manager.h"

namespace {
constexpr const char* kMoveTimer = "MoveComplete";
}

void CameraMove::Awake() {
  ClaimFirst(Instance, this);
  // Half the screen height at 100 pixels per world unit: a height of 1280 gives 6.4.
  if (auto* cam = GetComponent<eng::Camera>())
    cam->SetOrthographicSize(static_cast<float>(eng::Screen::height()) / 200.0f);
  if (!follower) follower = GetComponent<CameraMoveOut>();
}

void CameraMove::OnDestroy() {
  // Only the instance that registered the view may take it out; a duplicate going away must leave
  // it alone.
  if (Instance.get() == this) home_view_state::Unregister();
  if (PanelManager* panels = PanelManager::Instance.get()) panels->homeCameraMove.Remove(this);
}

void CameraMove::Start() {
  if (follower) follower->SetEnabled(true);
  // The flag is static and outlives this object, so a value left by an earlier home is reset here.
  IsMove = true;
  // The panels are all in place by now.
  if (PanelManager* panels = PanelManager::Instance.get())
    panels->homeCameraMove.Add(this, [](bool free) { IsMove = free; });
  if (Instance.get() == this) home_view_state::Register(*this);
}

void CameraMove::Update() {
  if (IsMove) TouchMove();
}

void CameraMove::TouchMove() {
  const int count = eng::Input::touchCount();
  auto* cam = GetComponent<eng::Camera>();
  if (count == 1) {
    const eng::Touch t = eng::Input::GetTouch(0);
    if (t.phase == eng::TouchPhase::Moved && t.deltaPosition.SqrLength() > 0 && cam) {
      // The step grows with the zoom, so panning feels alike near and far: at size 5 the factor is
      // 0.0035, and 100 pixels move 0.35 units.
      const float k = kSlideFactor * cam->orthographicSize();
      SlidePos = {t.deltaPosition.x * k, t.deltaPosition.y * k, 0};
      if (follower) follower->CameraMove(SlidePos);
      return;
    }
  } else if (count == 2) {
    const float d =
        eng::Vec2::Distance(eng::Input::GetTouch(0).position, eng::Input::GetTouch(1).position);
    // A negative value means no pinch is under way; the first frame then only sets the baseline
    // and changes nothing. After that, going from 200 to 250 pixels adds -0.5 to the zoom value.
    if (last < 0) last = d;
    if (follower) follower->MinimumZoom += (d - last) * kPinchFactor;
    last = d;
    return;
  }
  // With neither a pan nor a pinch this frame the baseline is dropped, so the next pinch does not
  // jump by the gap from the last one.
  last = -1;
}

void CameraMove::VoluntarilyMove(eng::Vec3 t, std::function<void()> complete) {
  auto* cam = GetComponent<eng::Camera>();
  // The view is saved before Focus overwrites it, for Restore to read.
  if (cam) CameraSize = cam->orthographicSize();
  if (follower) Camerapos = follower->CameraOffset;
  Focus(t, kFocusZoom, kFocusSeconds, std::move(complete));
}

void CameraMove::ArrangeFurniture(eng::Vec3 t, std::function<void()> complete) {
  Focus(t, kArrangeZoom, kArrangeSeconds, std::move(complete));
}

void CameraMove::Focus(eng::Vec3 t, float zoom, float seconds, std::function<void()> complete) {
  if (complete) Complete.push_back(std::move(complete));
  if (follower) {
    follower->MinimumZoom = zoom;
    // Only across the picture: the camera's depth stays where the home's taps can reach.
    follower->CameraOffset.x = t.x;
    follower->CameraOffset.y = t.y;
  }
  // Only the newest move's timer counts, while the waiting completions stay queued. A one-second
  // focus followed 0.5 seconds later by an arrange move runs both completions at 0.75 seconds.
  CancelInvoke(kMoveTimer);
  Invoke(kMoveTimer, seconds, [this] { MoveComplete(); });
}

void CameraMove::MoveComplete() {
  // The list is moved out first because a completion may start another move, which adds to
  // Complete and would upset the loop.
  auto done = std::move(Complete);
  Complete.clear();
  for (auto& fn : done) fn();
}

void CameraMove::Restore() {
  if (!follower) return;
  follower->MinimumZoom = CameraSize;
  follower->CameraOffset.x = Camerapos.x;
  follower->CameraOffset.y = Camerapos.y;
}
