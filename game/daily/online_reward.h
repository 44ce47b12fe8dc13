#pragma once
// The online-time reward on the home's online button: a row of stages that are reached one
// after another as the player keeps playing for their minutes, each day afresh. The stage timer
// counts play time, not wall-clock time, so a restart resumes it where it stood; its remaining
// time is stored about once a minute and whenever the button goes away (a pause, the quit).
// `hit` marks that something is waiting: a reached stage not collected, or the day's chest.
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

class CountDown;
namespace eng {
class GameObject;
}  // namespace eng

class OnlineReward : public eng::Component {
 public:
  static constexpr const char* kCountDownName = "OnlineRewardCountDown";

  // The stage timer (a play-time countdown on the same object when not set).
  eng::Ref<CountDown> countDown;
  eng::Ref<eng::GameObject> hit;
  // The minutes of each stage, in order.
  std::vector<int> timePhasing{5, 10, 20, 30};
  int current = 0;  // stages reached today
  int get = 0;      // stages collected today
  // Raised after a stage is reached (the open panel shows it at once).
  eng::Callbacks<> stageReached;

  void InitOnlineReward();
  void CheckHit();
  void TimePhasingFinish();
  int StageCount() const { return static_cast<int>(timePhasing.size()); }
  // Keeps the running stage's remaining play time in its record.
  void StoreRemaining();

 protected:
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  CountDown* Timer();
};
