/*
 * Runs a long press from touch to action. OnPointDown notes the pointer, FixedUpdate counts the
 * rest time and starts the hold, and the animation's completion reaches Finish. Lifting, moving
 * away, finishing and being disabled all go through OnPointUp. isPress is shared by all instances,
 * while isdownAnim marks the one whose hold set it, and only that one clears it.
 */
#include "game/home/event_interaction.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/weak_bind.h"
#include "engine/input/input.h"
#include "engine/ui/event_trigger.h"
#include "engine/world/animation_player.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/animation_manager.h"

void EventInteraction::Awake() {
  eventTrigger = GetComponent<eng::EventTrigger>();
  if (!eventTrigger) eventTrigger = gameObject()->AddComponent<eng::EventTrigger>();
  eventTrigger->Add(eng::EventTriggerType::PointerDown,
                    eng::WeakBind(this, &EventInteraction::OnPointDown));
  eventTrigger->Add(eng::EventTriggerType::PointerUp,
                    eng::WeakBind(this, [](EventInteraction& self, eng::PointerEventData&) {
                      self.OnPointUp();
                    }));
}

void EventInteraction::Init(std::string animtion, std::function<void()> action,
                            std::shared_ptr<eng::Sprite> sprite,
                            std::shared_ptr<eng::Sprite> sprite1) {
  animtionName = std::move(animtion);
  complete = std::move(action);
  if (sprite && icon) icon->SetSprite(sprite);
  if (sprite1 && frame) frame->SetSprite(sprite1);
}

void EventInteraction::OnPointDown(eng::PointerEventData& e) {
  // A press that arrives during a running hold is not recorded; one that arrived before that hold
  // began stays down and waits in FixedUpdate.
  if (isPress) return;
  downTime = 0;
  startPos = e.position;
  pointerId_ = e.pointerId;
  isDown = true;
}

void EventInteraction::FixedUpdate() {
  if (!isDown) return;
  // The test comes before the count: with steps of 0.03 seconds the time reads 0.12 after four
  // steps and the hold starts on the fifth. While another hold runs the time keeps adding up, so a
  // waiting press starts as soon as the flag clears.
  if (!isPress && downTime > kRestSeconds) {
    StartHold();
  } else {
    downTime += eng::Time::fixedDeltaTime();
  }
  if (!isDown) return;
  // Measured from the press point and not from the last step, so slow drift adds up; it cancels
  // the rest and the running hold alike.
  if (eng::Vec2::Distance(PointerPosition(), startPos) >= kCancelPixels) OnPointUp();
}

eng::Vec2 EventInteraction::PointerPosition() const {
  // Negative ids are read as the mouse. A finger no longer in the list yields the press point, a
  // distance of 0, so its disappearance alone does not cancel.
  if (pointerId_ < 0) return eng::Input::mousePosition();
  for (const eng::Touch& t : eng::Input::touches())
    if (t.fingerId == pointerId_) return t.position;
  return startPos;
}

void EventInteraction::StartHold() {
  if (m_animation) {
    m_animation->Play(m_animation->defaultClip, eng::WeakBind(this, [](EventInteraction& self) {
                        self.Finish("长按事件按钮");
                      }));
  } else if (AnimationManager* shared = AnimationManager::Instance.get()) {
    shared->PlayAnimtion(animtionName, transform(), eng::WeakBind(this, [](EventInteraction& self) {
                           self.Finish("长按家具打开家具替换/解锁界面");
                         }));
  }
  isdownAnim = true;
  isPress = true;
}

void EventInteraction::Finish(const char* log) {
  // The press ends before the action runs, so the action finds the animation stopped and the
  // shared flag clear.
  OnPointUp();
  if (complete) complete();
  eng::LogInfo(log);
}

void EventInteraction::OnPointUp() {
  // A press still in its rest time has no animation to stop and must not clear the flag another
  // object's hold may have set.
  if (isdownAnim) {
    isPress = false;
    isdownAnim = false;
    if (m_animation) {
      m_animation->Stop();
      // Rewinding and sampling puts the object back in the clip's first pose instead of leaving it
      // half played.
      m_animation->SetTime(0);
      m_animation->Sample();
    } else if (AnimationManager* shared = AnimationManager::Instance.get()) {
      shared->StopAnimtion(animtionName);
    }
  }
  isDown = false;
}

void EventInteraction::OnDisable() {
  OnPointUp();
}
