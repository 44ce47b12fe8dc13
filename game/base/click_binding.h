#pragma once
// Binds a click on a UI object (any graphic the ray caster hits) to a callback.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_events.h"

class ClickRelay : public eng::Component, public eng::IPointerClickHandler {
 public:
  std::function<void()> onClick;
  void OnPointerClick(eng::PointerEventData&) override {
    if (onClick) onClick();
  }
};

inline void BindClick(eng::GameObject* target, std::function<void()> fn) {
  if (!target) return;
  target->GetOrAddComponent<ClickRelay>()->onClick = std::move(fn);
}
