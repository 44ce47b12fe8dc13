#pragma once
// The home's shared hold animation: the ring that fills under a finger held on a furniture slot
// or an event bubble. One instance runs per name; the holder asks for it and stops it by name.
#include <functional>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/util/object_template.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

class AnimationManager : public YaSingleMono<AnimationManager> {
 public:
  // The clip every instance of the template plays; the completion runs at its end.
  static constexpr const char* kHoldClip = "hold";
  static constexpr float kHoldSeconds = 0.6f;

  // Builds an instance under `parent`, plays it with `action` as its completion and keeps it
  // under `name`. An instance kept under that name before is destroyed, not left behind.
  void PlayAnimtion(const std::string& name, eng::Transform* parent, std::function<void()> action);
  // Stops and destroys the instance kept under `name`, if any.
  void StopAnimtion(const std::string& name);
  // The instance running under `name`, or nullptr.
  eng::GameObject* Running(const std::string& name) const;

  // The ring, as the scene sets it.
  ObjectTemplate holdTemplate;

  static ObjectTemplate DefaultHoldTemplate();

 private:
  std::map<std::string, eng::Ref<eng::GameObject>> running_;
};
