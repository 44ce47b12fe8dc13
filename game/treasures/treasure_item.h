#pragma once
// A chest lying on the home floor (the pooled object "Treasure"). It waits three minutes for a
// tap, named by the chest's id so a restart resumes the rest of them, and then vanishes. A tap
// while the treasure box has room sends it flying into the box, where it starts hatching; with
// the box full it offers, through the common prompt, to open it at once for an advert.
//
//   Countdown (on the floor, timer running) -> Hatching (tapped into the box) -> released
//   Countdown -> Release (lost after three minutes, or opened at once by advert)
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/state_machine.h"

class CountDown;
class SaveTreasure;
class TreasureItemData;
namespace eng {
class AnimationPlayer;
class SpriteRenderer;
}  // namespace eng

class TreasureItem : public eng::Component {
 public:
  enum class States { Countdown = 0, Hatching = 1, Release = 2 };
  using Fsm = eng::StateMachine<States, TreasureItem>;

  static constexpr int kFloorMinutes = 3;
  // At most this many chests hatch in the box at once.
  static constexpr size_t kBoxPlaces = 3;
  static constexpr float kPopScale = 0.6f;
  static constexpr float kPopSeconds = 0.35f;
  static constexpr int kTappedTutorialStep = 204;

  // Called for a chest the drops place, and for each chest of the save at start. A chest whose
  // position lies outside the home is shown at the home's edge.
  void Init(std::shared_ptr<TreasureItemData> record, std::shared_ptr<SaveTreasure> saved);
  // The floor chest's tap. Only a chest still counting down on the floor answers.
  void OnClickSelf();

  // Empty until the first Init.
  std::optional<Fsm> fsm;
  std::shared_ptr<TreasureItemData> treasureItemData;
  std::shared_ptr<SaveTreasure> saveTreasure;
  // The floor timer, on this object; the hatching timer lives elsewhere (hatch_timer.h).
  eng::Ref<CountDown> countDownTimer;
  eng::Ref<eng::AnimationPlayer> animator;
  eng::Ref<eng::SpriteRenderer> skinSprite;

  // The state now; none before the first Init.
  std::optional<States> state() const;
  std::string StateName() const;

  // The state handlers, bound by the state table.
  void Countdown_Enter();
  void Hatching_Enter();
  void Release_Enter();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FloorTimeUp();
  void OfferToOpenAtOnce();
  void PopUp();
  void KeepInsideHome();
  bool IsFloorChest(const std::string& id) const;
};
