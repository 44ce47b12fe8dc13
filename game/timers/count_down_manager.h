#pragma once
// Ticks every open countdown once a second of game time, from the fixed step, in the order they
// were registered.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/startup/ya_single_mono.h"

class CountDown;

class CountDownManager : public YaSingleMono<CountDownManager> {
 public:
  // Registers `c` unless a countdown with the same name is registered already.
  void Activate(CountDown* c);
  void ClearCountDown(CountDown* c);
  CountDown* GetCountDown(const std::string& name) const;
  bool HasFinish(const std::string& name) const;
  // One tick of `seconds` for every open countdown.
  void TimeChange(float seconds);

  std::vector<eng::Ref<CountDown>> countDowns;
  bool countDownSwitch = true;
  float interval = 1;  // starts full, so the first tick comes on the first fixed step

 protected:
  void Start() override;
  void FixedUpdate() override;
};
