#include "game/base/ui_kit.h"

#include "engine/world/animation_clip.h"

namespace ui_kit {

std::shared_ptr<eng::AnimationClip> PopClip(const std::string& name) {
  auto clip = std::make_shared<eng::AnimationClip>(name);
  auto grow = eng::AnimationCurve({{0, 0.4f}, {0.15f, 1.2f}, {0.3f, 1.0f}},
                                  eng::CurveInterpolation::Smooth);
  clip->AddCurve(eng::AnimatedProperty::ScaleX, grow);
  clip->AddCurve(eng::AnimatedProperty::ScaleY, grow);
  return clip;
}

}  // namespace ui_kit
