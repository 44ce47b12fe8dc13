/*
 * Builds two scale animations in code, a one-shot pop and a looping pulse, by putting one curve on
 * both axes. Each call makes a new clip, so callers share nothing.
 */
#include "game/base/ui_kit.h"

#include "engine/world/animation_clip.h"

namespace ui_kit {

namespace {

// Both axes scaled alike along `curve`.
std::shared_ptr<eng::AnimationClip> ScaleClip(const std::string& name, eng::AnimationCurve curve,
                                              bool loop) {
  auto clip = std::make_shared<eng::AnimationClip>(name);
  clip->AddCurve(eng::AnimatedProperty::ScaleX, curve);
  clip->AddCurve(eng::AnimatedProperty::ScaleY, curve);
  clip->loop = loop;
  return clip;
}

}  // namespace

std::shared_ptr<eng::AnimationClip> PopClip(const std::string& name) {
  return ScaleClip(name,
                   eng::AnimationCurve({{0, 0.4f}, {0.15f, 1.2f}, {0.3f, 1.0f}},
                                       eng::CurveInterpolation::Smooth),
                   false);
}

std::shared_ptr<eng::AnimationClip> PulseClip(const std::string& name) {
  // The last key repeats the first value, 1.0, so the loop starts over without a jump in size.
  return ScaleClip(name,
                   eng::AnimationCurve({{0, 1.0f}, {0.4f, 1.12f}, {0.8f, 1.0f}},
                                       eng::CurveInterpolation::Smooth),
                   true);
}

}  // namespace ui_kit
