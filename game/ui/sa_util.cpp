/*
 * Builds the shared UI motions out of engine tweens. Most follow one pattern: give back an empty
 * handle for a null target, stop what runs on it, set the starting pose, start an eased tween and
 * let Finish attach the completion. DoScale and the world MovePos leave running tweens alone, so
 * they can overlap others. With a null target the completion is dropped without being called, so a
 * caller must not wait for it.
 */
#include "game/ui/sa_util.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace {

constexpr float kLoopScale = 0.8f;
constexpr float kLoopSeconds = 1.0f;

// Attaches the completion only when there is one, since calling an empty std::function throws. It
// hands back the reference it was given; the callers return by value, so the handle is copied out
// before their local one goes away.
eng::TweenHandle& Finish(eng::TweenHandle& h, SAUtil::Complete complete) {
  if (complete) h.OnComplete(std::move(complete));
  return h;
}

}  // namespace

// Tweens are killed by target pointer. If the RectTransform and its Transform part had different
// addresses, tweens registered under one would not be found under the other, hence the second
// Kill; when the addresses match it would be redundant and is skipped.
void SAUtil::StopTweens(eng::Transform* target) {
  if (!target) return;
  eng::Tweens::Kill(target);
  // UI shortcuts register the rect transform itself as their target.
  if (auto* rt = dynamic_cast<eng::RectTransform*>(target);
      rt && static_cast<const void*>(rt) != static_cast<const void*>(target))
    eng::Tweens::Kill(rt);
}

// Any type other than UpToDown gets the scale motion. The tween handle is not passed on, so a
// caller that wants to cancel goes through StopTweens.
void SAUtil::ShowPanel(eng::RectTransform* target, Complete complete, WindowType type, float time) {
  if (type == WindowType::UpToDown)
    ShowPanelMove(target, std::move(complete), time);
  else
    ShowPanelScale(target, std::move(complete), time);
}

// Makes the same choice as ShowPanel, so a panel hidden with the type it was shown with leaves by
// the matching motion.
void SAUtil::HidePanel(eng::RectTransform* target, Complete complete, WindowType type, float time) {
  if (type == WindowType::UpToDown)
    HidePanelMove(target, std::move(complete), time);
  else
    HidePanelScale(target, std::move(complete), time);
}

eng::TweenHandle SAUtil::ShowPanelMove(eng::RectTransform* target, Complete complete, float time) {
  if (!target) return {};
  StopTweens(target);
  // Only y is tweened afterwards, so x has to be right from the start: a panel laid out off-centre
  // still lands at anchored x 0.
  target->SetAnchoredPosition({0, static_cast<float>(eng::Screen::height())});
  auto h = eng::UiTweens::AnchorPosY(target, 0, time).SetEase(eng::Ease::OutBack);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::HidePanelMove(eng::RectTransform* target, Complete complete, float time) {
  if (!target) return {};
  StopTweens(target);
  // Measured from where the panel stands now, so one caught halfway still travels a full height.
  // On a screen 1920 high, a panel at y 0 goes to -1920 and one stopped at 300 goes to -1620.
  const float to = target->anchoredPosition().y - static_cast<float>(eng::Screen::height());
  auto h = eng::UiTweens::AnchorPosY(target, to, time).SetEase(eng::Ease::InBack);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::ShowPanelScale(eng::Transform* target, Complete complete, float time) {
  if (!target) return {};
  StopTweens(target);
  // Showing starts from nothing even if it interrupts a hide that was only half done.
  target->SetLocalScale({0, 0, 0});
  auto h = eng::Tweens::Scale(target, 1.0f, time).SetEase(eng::Ease::OutQuart);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::HidePanelScale(eng::Transform* target, Complete complete, float time) {
  if (!target) return {};
  StopTweens(target);
  // Snaps to full size first, so a hide that interrupts a show jumps up before it shrinks.
  // HideWindowScale has no such jump.
  target->SetLocalScale(eng::Vec3::One());
  auto h = eng::Tweens::Scale(target, 0.0f, time).SetEase(eng::Ease::InQuart);
  return Finish(h, std::move(complete));
}

// The same motion as ShowPanelScale, with the time and the completion in the other order.
eng::TweenHandle SAUtil::WindowScaleShow(eng::Transform* target, float scaleTimer,
                                         Complete complete) {
  if (!target) return {};
  StopTweens(target);
  target->SetLocalScale({0, 0, 0});
  auto h = eng::Tweens::Scale(target, 1.0f, scaleTimer).SetEase(eng::Ease::OutQuart);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::HideWindowScale(eng::Transform* target, float scaleTimer,
                                         Complete complete) {
  if (!target) return {};
  StopTweens(target);
  // No starting scale is set, so the window shrinks from its present size; InBack makes it swell
  // slightly before it closes.
  auto h = eng::Tweens::Scale(target, 0.0f, scaleTimer).SetEase(eng::Ease::InBack);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::DoScaleLoops(eng::Transform* target) {
  if (!target) return {};
  StopTweens(target);
  // A yoyo swings between the scale it starts from and its target, so a pulse restarted at 0.9
  // without this reset would then move only between 0.9 and 0.8.
  target->SetLocalScale(eng::Vec3::One());
  return eng::Tweens::Scale(target, kLoopScale, kLoopSeconds).SetLoops(-1, eng::LoopType::Yoyo);
}

// Running tweens are kept, so this can go along with a move. A second scale on the same target
// would compete with the first unless the caller stops it beforehand.
eng::TweenHandle SAUtil::DoScale(eng::Transform* target, eng::Vec3 scale, float duration,
                                 Complete complete) {
  if (!target) return {};
  auto h = eng::Tweens::Scale(target, scale, duration);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::MovePos(eng::RectTransform* target, eng::Vec2 from, eng::Vec2 to,
                                 float time, Complete complete) {
  if (!target) return {};
  StopTweens(target);
  target->SetAnchoredPosition(from);
  auto h = eng::UiTweens::AnchorPos(target, to, time).SetEase(eng::Ease::OutBack);
  return Finish(h, std::move(complete));
}

eng::TweenHandle SAUtil::MovePos(eng::Transform* target, eng::Vec3 end, float scale, float time,
                                 Complete complete) {
  if (!target) return {};
  // Scale and move are separate tweens of equal length. The returned handle and the completion
  // belong to the move; killing through that handle leaves the scale running.
  eng::Tweens::Scale(target, scale, time);
  auto h = eng::Tweens::Move(target, end, time);
  return Finish(h, std::move(complete));
}

std::vector<eng::Vec3> SAUtil::Bezier2Path(eng::Vec3 start, eng::Vec3 control, eng::Vec3 end,
                                           int pointCount) {
  std::vector<eng::Vec3> points;
  // Must come before the cast below, where a negative count would turn into a huge size and make
  // reserve throw.
  if (pointCount <= 0) return points;
  points.reserve(static_cast<size_t>(pointCount));
  // Ending at i = pointCount makes the last t exactly 1, so the path finishes on `end`. The cast
  // comes before the division because in whole numbers 2 / 5 would be 0 instead of 0.4.
  for (int i = 1; i <= pointCount; ++i)
    points.push_back(eng::QuadBezier(start, control, end, static_cast<float>(i) / pointCount));
  return points;
}

eng::TweenHandle SAUtil::doBezierMove(eng::Transform* target, eng::Vec3 start, eng::Vec3 control,
                                      eng::Vec3 end, float duration, int pointCount,
                                      eng::Ease curve, Complete complete, float scaleAmount) {
  if (!target) return {};
  StopTweens(target);
  target->SetPosition(start);
  // Scaling and turning run beside the path as tweens of their own; `curve`, the completion and
  // the returned handle apply to the path alone.
  eng::Tweens::Scale(target, scaleAmount, duration);
  eng::Tweens::Rotate(target, 0.0f, duration);
  auto h = eng::Tweens::PathMove(target, Bezier2Path(start, control, end, pointCount), duration)
               .SetEase(curve);
  return Finish(h, std::move(complete));
}

std::string SAUtil::FormatTime1(float totalSeconds) {
  // A countdown that has run past its end shows zero rather than a negative time.
  const long whole = totalSeconds > 0 ? static_cast<long>(std::floor(totalSeconds)) : 0;
  char text[32];
  // For example, 125.9 seconds floors to 125 and gives "02:05", while 3725 gives "62:05".
  std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
  return text;
}
