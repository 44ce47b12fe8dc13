#pragma once
// The countdown of one picture level (find, puzzle, imagination), the same for all three: started
// once when play begins, paused while an advert plays, resumed only while the level still runs,
// and over for good once the level is won or the time has run out. A countdown resumed after it
// ran out would report again on every tick; here the level loses once.
#include <functional>
#include <string>

#include "engine/core/object.h"

class CountDown;

namespace eng {
class Component;
}

class LevelTimer {
 public:
  // `countDown` is the level's countdown field, `won` its won flag; both belong to the level's
  // controller, which also owns this timer.
  LevelTimer(eng::Ref<CountDown>& countDown, const bool& won) : countDown_(countDown), won_(won) {}

  // Runs `name` for `seconds`; `onTimeOut` runs once, with the countdown already paused, when it
  // runs out while the level is on. Nothing happens while `owner` is gone.
  void Start(eng::Component* owner, const std::string& name, double seconds,
             std::function<void()> onTimeOut);
  void Pause();
  void Resume();

  bool started() const { return started_; }
  bool timedOut() const { return timedOut_; }
  bool over() const { return won_ || timedOut_; }
  // Whole seconds played so far (0 without a countdown).
  int CostTime() const;

 private:
  void Expired();

  eng::Ref<CountDown>& countDown_;
  const bool& won_;
  std::function<void()> onTimeOut_;
  bool started_ = false;
  bool timedOut_ = false;
};
