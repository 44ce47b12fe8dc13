#pragma once
// The long press of a home object (a furniture slot, an event bubble): a finger held still for a
// moment starts the hold animation, and when the animation has run the object's action runs.
// Lifting the finger or moving it by half a pixel first cancels it. One hold runs at a time in
// the whole home; a second object pressed meanwhile starts its own once the first has ended,
// if its finger is still down.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class AnimationPlayer;
class EventTrigger;
class SpriteRenderer;
struct PointerEventData;
struct Sprite;
}  // namespace eng

class EventInteraction : public eng::Component {
 public:
  // How long the finger rests before the hold animation starts.
  static constexpr float kRestSeconds = 0.1f;
  // Moving this far (screen pixels) from the press cancels it.
  static constexpr float kCancelPixels = 0.5f;

  // Sprites are set only when given.
  void Init(std::string animtion, std::function<void()> action,
            std::shared_ptr<eng::Sprite> sprite = nullptr,
            std::shared_ptr<eng::Sprite> sprite1 = nullptr);
  void OnPointDown(eng::PointerEventData& e);
  void OnPointUp();

  std::string animtionName;
  std::function<void()> complete;
  // The object's own hold animation (its default clip), instead of the shared ring.
  eng::Ref<eng::AnimationPlayer> m_animation;
  eng::Ref<eng::SpriteRenderer> icon;
  eng::Ref<eng::SpriteRenderer> frame;
  eng::Ref<eng::EventTrigger> eventTrigger;
  bool isDown = false;
  bool isdownAnim = false;
  float downTime = 0;
  eng::Vec2 startPos;

  // Some hold animation runs.
  static inline bool isPress = false;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  // A holder that goes away mid-hold (pooled, its scene unloaded) ends its press, so the
  // home-wide flag never stays set behind it.
  void OnDisable() override;

 private:
  void StartHold();
  void Finish(const char* log);
  // Where the pressing finger (or the mouse) is now.
  eng::Vec2 PointerPosition() const;
  // The pointer that pressed, followed while it is down.
  int pointerId_ = 0;
};
