/*
 * Builds the chest's three clips in code and hands them to an animation player. The clips address
 * child objects by path, so they fit a chest in the scene and one on a canvas alike. Each of the
 * three writes the skin's rotation and both its scales as well as the glow's size, so a switch in
 * mid-motion leaves no pose behind from the clip before.
 */
#include "game/treasures/treasure_clips.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/world/animation_clip.h"
#include "engine/world/animation_player.h"

namespace treasure_clips {

namespace {

using eng::AnimatedProperty;
using eng::AnimationCurve;
using eng::CurveInterpolation;

AnimationCurve Keys(std::initializer_list<eng::Keyframe> keys,
                    CurveInterpolation interp = CurveInterpolation::Smooth) {
  return AnimationCurve(std::vector<eng::Keyframe>(keys), interp);
}

// The glow grows and shrinks rather than fading: pictures on a canvas take no colour from a clip,
// and the floor and the box share these clips.
void GlowSize(eng::AnimationClip& clip, const AnimationCurve& size) {
  clip.AddCurve(AnimatedProperty::ScaleX, size, kGlowPath);
  clip.AddCurve(AnimatedProperty::ScaleY, size, kGlowPath);
}

std::shared_ptr<eng::AnimationClip> Standby() {
  auto clip = std::make_shared<eng::AnimationClip>(kStandby);
  clip->loop = true;
  clip->AddCurve(AnimatedProperty::ScaleX, Keys({{0, 1}, {1.6f, 1}}), kSkinPath);
  clip->AddCurve(AnimatedProperty::ScaleY, Keys({{0, 1}, {0.8f, 1.04f}, {1.6f, 1}}), kSkinPath);
  // A flat curve, but needed: a chest that leaves the shake while tilted is set upright again by
  // it.
  clip->AddCurve(AnimatedProperty::Rotation, Keys({{0, 0}, {1.6f, 0}}), kSkinPath);
  GlowSize(*clip, Keys({{0, 0}, {1.6f, 0}}));
  return clip;
}

std::shared_ptr<eng::AnimationClip> Await() {
  auto clip = std::make_shared<eng::AnimationClip>(kAwait);
  clip->loop = true;
  // A quick shake, then a rest: it asks to be opened without shaking all the time.
  clip->AddCurve(AnimatedProperty::Rotation,
                 Keys({{0, 0}, {0.1f, -7}, {0.2f, 7}, {0.3f, -5}, {0.4f, 4}, {0.5f, 0}, {1.2f, 0}}),
                 kSkinPath);
  clip->AddCurve(AnimatedProperty::ScaleX, Keys({{0, 1}, {1.2f, 1}}), kSkinPath);
  clip->AddCurve(AnimatedProperty::ScaleY, Keys({{0, 1}, {0.6f, 1.05f}, {1.2f, 1}}), kSkinPath);
  GlowSize(*clip, Keys({{0, 1.1f}, {0.6f, 1.3f}, {1.2f, 1.1f}}));
  // Linear keys turn the glow at an even 25 a second (30 over 1.2 s); smooth ones would slow it
  // down at both ends of the loop.
  clip->AddCurve(AnimatedProperty::Rotation, Keys({{0, 0}, {1.2f, 30}}, CurveInterpolation::Linear),
                 kGlowPath);
  return clip;
}

std::shared_ptr<eng::AnimationClip> Open() {
  auto clip = std::make_shared<eng::AnimationClip>(kOpen);
  clip->AddCurve(AnimatedProperty::Rotation, Keys({{0, 0}, {0.8f, 0}}), kSkinPath);
  // Width and height swing against each other: 1.12 wide and 0.84 high at 0.15 s, then 0.92 and
  // 1.14 at 0.35 s, settling at 1 by 0.8 s.
  clip->AddCurve(AnimatedProperty::ScaleX,
                 Keys({{0, 1}, {0.15f, 1.12f}, {0.35f, 0.92f}, {0.55f, 1.04f}, {0.8f, 1}}),
                 kSkinPath);
  clip->AddCurve(AnimatedProperty::ScaleY,
                 Keys({{0, 1}, {0.15f, 0.84f}, {0.35f, 1.14f}, {0.55f, 0.97f}, {0.8f, 1}}),
                 kSkinPath);
  GlowSize(*clip, Keys({{0, 1.2f}, {0.3f, 1.6f}, {0.8f, 1.4f}}));
  return clip;
}

}  // namespace

eng::AnimationPlayer* Ensure(eng::GameObject* go) {
  if (!go) return nullptr;
  // A player found here is returned as it is, with no clips added, so a repeated call does not add
  // them twice.
  if (auto* player = go->GetComponent<eng::AnimationPlayer>()) return player;
  auto* player = go->AddComponent<eng::AnimationPlayer>();
  player->AddClip(Standby());
  player->AddClip(Await());
  player->AddClip(Open());
  return player;
}

std::string OpenSkin(const std::string& skin) {
  const std::string ext = ".png";
  // The length test comes first because the subtraction after it is unsigned and would wrap for a
  // name shorter than four characters. A name that is just ".png", or that ends otherwise, comes
  // back unchanged.
  if (skin.size() <= ext.size() || skin.compare(skin.size() - ext.size(), ext.size(), ext) != 0)
    return skin;
  return skin.substr(0, skin.size() - ext.size()) + "_open" + ext;
}

}  // namespace treasure_clips
