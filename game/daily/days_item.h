#pragma once
// One day of the seven-day sign-in: covered while still to come, tinted once earned, stamped
// once collected. An earned day collects itself a moment after the panel opens.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/data/probability_reward.h"

namespace eng {
class AnimationPlayer;
class GameObject;
class UiImage;
}  // namespace eng

class DaysItem : public eng::Component {
 public:
  static constexpr const char* kIconAnimation = "daySiginIcon";
  static constexpr float kWaitBeforeSeconds = 1.5f;
  static constexpr float kFillSeconds = 0.35f;
  static constexpr float kWaitAfterSeconds = 1.0f;

  ProbabilityReward reward;  // only its lines are used
  int dayReward = 1;
  bool compltet = false;
  eng::Ref<eng::GameObject> mask;
  eng::Ref<eng::UiImage> completeIcon;
  eng::Ref<eng::AnimationPlayer> iconAnim;
  eng::Color completeColor{1, 0.895f, 0.651f, 1};

  void Init(int singinDay, int checkdays);
  // True while this day's collecting is under way.
  bool Collecting() const { return collecting_; }

 private:
  eng::Routine ShowRewardTween();
  void Tint(eng::Color color);
  bool collecting_ = false;
};
