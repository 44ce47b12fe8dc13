#pragma once
// The game's shared motions: panels sliding or popping in and out, pulses, fly-to paths and the
// countdown text. Every operation that "stops the target's tweens" cancels whatever still runs on
// that target without calling its completion, so a chain waiting on a stopped motion stays undone.
// Completions are called once, when the motion ends; they may be empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/math.h"
#include "engine/core/tween.h"
#include "game/ui/window_type.h"

namespace eng {
class RectTransform;
class Transform;
}  // namespace eng

class SAUtil {
 public:
  using Complete = std::function<void()>;

  static constexpr int kDefaultBezierPoints = 5;

  // UpToDown: ShowPanelMove; Scale: ShowPanelScale (times in seconds).
  static void ShowPanel(eng::RectTransform* target, Complete complete, WindowType type, float time);
  static void HidePanel(eng::RectTransform* target, Complete complete, WindowType type, float time);
  // From one screen height above down to anchored (0, 0), overshooting a little on arrival.
  static eng::TweenHandle ShowPanelMove(eng::RectTransform* target, Complete complete, float time);
  // Down by one screen height from where it is, pulling back a little before it goes.
  static eng::TweenHandle HidePanelMove(eng::RectTransform* target, Complete complete, float time);
  static eng::TweenHandle ShowPanelScale(eng::Transform* target, Complete complete, float time);
  static eng::TweenHandle HidePanelScale(eng::Transform* target, Complete complete, float time);
  static eng::TweenHandle WindowScaleShow(eng::Transform* target, float scaleTimer,
                                          Complete complete);
  static eng::TweenHandle HideWindowScale(eng::Transform* target, float scaleTimer,
                                          Complete complete);
  // Endless pulse between full size and 0.8, one second each way; a second call restarts it.
  static eng::TweenHandle DoScaleLoops(eng::Transform* target);
  static eng::TweenHandle DoScale(eng::Transform* target, eng::Vec3 scale, float duration,
                                  Complete complete);
  // Anchored move from `from` to `to` with an overshooting arrival.
  static eng::TweenHandle MovePos(eng::RectTransform* target, eng::Vec2 from, eng::Vec2 to,
                                  float time, Complete complete);
  // World move to `end` while scaling uniformly to `scale`.
  static eng::TweenHandle MovePos(eng::Transform* target, eng::Vec3 end, float scale, float time,
                                  Complete complete);
  // Places the target at `start` and follows the quadratic curve start-control-end through
  // `pointCount` samples in straight segments, eased by `curve`, while scaling to `scaleAmount`
  // and turning back to no rotation.
  static eng::TweenHandle doBezierMove(eng::Transform* target, eng::Vec3 start, eng::Vec3 control,
                                       eng::Vec3 end, float duration, int pointCount,
                                       eng::Ease curve, Complete complete, float scaleAmount);
  // The curve's points at t = 1/n, 2/n, ..., 1 (the start itself is not among them).
  static std::vector<eng::Vec3> Bezier2Path(eng::Vec3 start, eng::Vec3 control, eng::Vec3 end,
                                            int pointCount);
  // "mm:ss" from whole minutes and the whole seconds left over; minutes do not wrap at 60.
  static std::string FormatTime1(float totalSeconds);

  // Cancels every motion on the target (none of their completions run).
  static void StopTweens(eng::Transform* target);
};
