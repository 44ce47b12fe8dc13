#pragma once
// The home camera's input: one finger pans the café, two fingers pinch the zoom, both only
// while no panel is open. Features move the camera to a point of interest (a tutorial step, a
// home event, a piece of furniture) and hear when the move is over.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class CameraMoveOut;

class CameraMove : public eng::Component {
 public:
  static inline eng::Ref<CameraMove> Instance;
  // Input may move the camera; follows the panel manager's count of open panels.
  static inline bool IsMove = true;

  static constexpr float kSlideFactor = 0.0007f;
  static constexpr float kPinchFactor = -0.01f;
  static constexpr float kFocusZoom = 5;
  static constexpr float kFocusSeconds = 1;
  static constexpr float kArrangeZoom = 15;
  static constexpr float kArrangeSeconds = 0.25f;

  eng::Ref<CameraMoveOut> follower;
  eng::Vec3 SlidePos{};
  float last = -1;
  float CameraSize = 0;
  eng::Vec3 Camerapos{};

  void TouchMove();
  // Zooms in on `t` (x and y) and runs `complete` one second later, arrived or not. A move
  // asked for while another is under way takes its place; the earlier one's completion then
  // runs, once, when this one ends.
  void VoluntarilyMove(eng::Vec3 t, std::function<void()> complete);
  // The same, zoomed out, ending after a quarter second; the view to go back to is kept.
  void ArrangeFurniture(eng::Vec3 t, std::function<void()> complete);
  // Back to the zoom and place the last focus move left.
  void Restore();
  void RestoreCam() { Restore(); }
  void MoveComplete();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Focus(eng::Vec3 t, float zoom, float seconds, std::function<void()> complete);

  // Completions waiting for the move under way to end, oldest first.
  std::vector<std::function<void()>> Complete;
};
