#pragma once
// The long-press interaction of a home object: a held finger fills a ring and then runs the
// object's action.
//
// SHELL: until the home's taps and long presses are built this only keeps what it was set up
// with; `LongPress()` stands for a completed long press (the driver and the tests press through
// it). Each press is recorded in `calls`.
//
// The home's touch handling must fill this interface:
//   Init(animationName, action, sprites)    set up the ring animation and the action
//   LongPress()                             the gesture completed: run the action
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/util/shell_calls.h"

namespace eng {
struct Sprite;
}

class EventInteraction : public eng::Component {
 public:
  void Init(std::string animation, std::function<void()> onPress,
            std::vector<std::shared_ptr<eng::Sprite>> pictures) {
    animationName = std::move(animation);
    action = std::move(onPress);
    sprites = std::move(pictures);
  }
  void LongPress() {
    calls.Record("LongPress", animationName);
    if (action) action();
  }

  std::string animationName;
  std::function<void()> action;
  std::vector<std::shared_ptr<eng::Sprite>> sprites;
  ShellCalls calls;
};
