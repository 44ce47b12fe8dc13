#pragma once
// The lucky wheel panel: a ring of reward slots round which a highlight runs, fast at first and
// slowing down, until it stops on the drawn slot, whose rewards are paid at once. One free spin
// a day (it does not accumulate) and further spins for rewarded videos. The spin is drawn and
// stored before the highlight moves, so it is paid exactly once even when the game is quit
// while it runs (the next start pays it). The odds of every slot are listed in the panel.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/daily/turnplate_spin.h"
#include "game/data/probability_reward.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class Text;
class Transform;
class UiImage;
}  // namespace eng

class TurnplatePanel : public BasePanel {
 public:
  // One entry per slot, in slot order (made from the wheel's configuration, see SetEntries).
  std::vector<ProbabilityReward> probabilityReward;
  // What each slot is called in the odds list.
  std::vector<std::string> slotNames;
  // The slots' images, in the same order; their count equals the entry count.
  std::vector<eng::Ref<eng::UiImage>> awardItems;
  // Each slot's icon and amount, filled from its entry.
  std::vector<eng::Ref<eng::UiImage>> awardIcons;
  std::vector<eng::Ref<eng::Text>> awardTexts;
  // The published odds: one line per slot, its name and its chance.
  eng::Ref<eng::Text> oddsText;
  eng::Ref<eng::Transform> lightTran;
  eng::Ref<eng::Button> turnplate_button;
  eng::Ref<eng::Button> AD_button;
  eng::Ref<eng::Text> tips_text;  // not used
  // The highlight's state: slot, steps left, seconds per step and its change per lap.
  TurnplateSpin wheel;
  int addSpeedTime = 0;  // not used
  eng::Color color{1, 0.82f, 0.25f, 1};
  bool isFree = false;
  bool isStartTurnplate = false;

  // Takes the slots from the wheel's configuration sectors, in file order: a sector's `pre` is
  // the slot's `probability`, its `item` lines the slot's `reawardItemDatas`, its `name` the
  // slot's name. A table whose chances cannot be drawn from leaves the wheel unable to spin.
  void SetEntries(const std::vector<TurnplateData>& sectors);
  // True when the slots are in and their chances are a whole table.
  bool ready() const { return ready_; }

  // The completion is not used.
  void Open(CompleteEvent completeEvent = {}) override;
  void InitTurnplate();
  void CheckTurnplate();
  // The free-spin button.
  void FreeTurnplate();
  // The advert button.
  void GetTurnplateAd();
  void StartTurnplate();
  // One frame of a running spin.
  void Turnplate();
  void RewardVideoCompleted(RewardType rewardType) override;

  // Makes the draws repeatable (tests).
  void SeedRandom(uint32_t seed) { random_.seed(seed); }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Begin(bool spendSpin);
  void Pay(int entry);
  void PaySpinLeftOver();
  void ShowSlots();
  void SetButtonsOn(bool on);
  void Paint(int slot, eng::Color c);

  std::mt19937 random_{std::random_device{}()};
  bool ready_ = false;
  bool settled_ = false;  // a spin left over from the last run has been looked at
};
