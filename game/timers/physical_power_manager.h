#pragma once
// Stamina refills one point every `recoveryTime` minutes up to `maxPhysicalPower`, through its own
// countdown, and at start catches up with the time the game was closed from the refill record.
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/timers/count_down_data.h"

class CountDown;
namespace eng {
class Text;
}

class PhysicalPowerManager : public eng::Component {
 public:
  static inline eng::Ref<PhysicalPowerManager> Instance;
  static constexpr const char* kTickName = "PhysicalPowerCountDown";

  void InitPhysicalPower();
  void UpdataText();
  void TimePhasingFinish();
  // Continues the stamina tick (spending took stamina below the refill level).
  void StartRecoveryTime();
  // The stamina text as shown.
  const std::string& shownText() const { return shownText_; }

  eng::Ref<CountDown> countDown;
  eng::Ref<eng::Text> physicalPower_text;
  int currentPhysicalPower = 0;
  int maxPhysicalPower = 30;
  int recoveryTime = 1;  // minutes per point
  std::optional<CountDownData> countDownData;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowStamina();
  std::string shownText_;
};
