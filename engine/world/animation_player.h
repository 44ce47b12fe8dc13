#pragma once
// Plays named clips on its object and the objects below it: sprite frames on sprite renderers,
// curves on local position, scale, rotation and the colour of any ColorTarget. Time advances in
// Update (game time times `speed`, or unscaled time); a clip that does not loop stops on its last
// pose and then calls the completion given to Play and the `finished` listeners. Events fire
// once each time playback passes their time (an event at 0 fires on the first update).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/world/animation_clip.h"

namespace eng {

class AnimationPlayer : public Component {
 public:
  void AddClip(std::shared_ptr<AnimationClip> clip);
  AnimationClip* GetClip(const std::string& name) const;
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // Played whenever the component is enabled, when set.
  std::string defaultClip;

  // Starts the clip from its beginning and shows its first pose at once. False (and a log line)
  // when there is no clip of that name.
  bool Play(const std::string& name, std::function<void()> onComplete = {});
  // Like Play, but the animated values move from where they are now to the clip's over `seconds`.
  bool CrossFade(const std::string& name, float seconds, std::function<void()> onComplete = {});
  // Stops where it is; no completion is called.
  void Stop();

  bool IsPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const {
    return playing_ && current_ && current_->name() == name;
  }
  const AnimationClip* currentClip() const { return current_.get(); }
  // Seconds into the current clip (within the loop for looping clips).
  float time() const;
  void SetTime(float seconds);
  // Playback position over the clip length: 0..1 for one pass; loops keep counting (2.5 = half
  // way through the third pass).
  float normalizedTime() const;
  void SetNormalizedTime(float t);

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }
  bool useUnscaledTime = false;

  // Applies the current clip at the current time (e.g. after SetTime while stopped).
  void Sample();

  Callbacks<const AnimationEvent&> events;
  Callbacks<const std::string&> finished;  // name of the clip that ended

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Binding {
    Ref<Transform> target;
    bool resolved = false;
  };
  struct FadeFrom {
    size_t curve;
    float value;
  };
  void Begin(std::shared_ptr<AnimationClip> clip, std::function<void()> onComplete);
  Transform* Target(std::vector<Binding>& cache, size_t index, const std::string& path);
  void Apply(float clipTime, float fadeWeight);
  void FireEvents(float from, float to, bool includeFrom);
  float ReadProperty(Transform* t, AnimatedProperty p) const;
  void WriteProperty(Transform* t, AnimatedProperty p, float v) const;

  std::vector<std::shared_ptr<AnimationClip>> clips_;
  std::shared_ptr<AnimationClip> current_;
  std::vector<Binding> curveTargets_, spriteTargets_;
  std::function<void()> onComplete_;
  std::vector<FadeFrom> fadeFrom_;
  float fadeSeconds_ = 0, fadeElapsed_ = 0;
  float elapsed_ = 0;  // unwrapped seconds since the clip started
  float speed_ = 1;
  bool playing_ = false;
  bool firstStep_ = false;
  uint64_t playSerial_ = 0;  // changes with each Play, so a listener's Play ends the old walk
};

}  // namespace eng
