#pragma once
// Ticks every open countdown once a second of game time, from the fixed step, in the order they
// were registered.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"

class CountDown;
namespace eng {
class Text;
class UiImage;
}  // namespace eng

class CountDownManager : public YaSingleMono<CountDownManager> {
 public:
  // Registers `c` unless a countdown with the same name is registered already.
  void Activate(CountDown* c);
  void ClearCountDown(CountDown* c);
  CountDown* GetCountDown(const std::string& name) const;
  bool HasFinish(const std::string& name) const;
  // Adds a text (and its finish callback) or a progress bar to the registered countdown of that
  // name; nothing when there is none.
  void AddCountDownUI(const std::string& name, eng::Text* text, std::function<void()> action);
  void AddCountDownUI(const std::string& name, eng::UiImage* image);
  // One tick of `seconds` for every open countdown.
  void TimeChange(float seconds);

  std::vector<eng::Ref<CountDown>> countDowns;
  bool countDownSwitch = true;
  float interval = 1;  // starts full, so the first tick comes on the first fixed step

 protected:
  void Start() override;
  void FixedUpdate() override;
};
