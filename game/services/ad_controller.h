#pragma once
// The advert hub: turns the bridge's SDK events into the game's three callback events and
// remembers the purpose of the rewarded video now playing.
#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/interstitial_type.h"
#include "game/services/reward_type.h"

using RewardHandle = eng::Callbacks<RewardType>;
using InterstitialHandle = eng::Callbacks<InterstitialType>;

class ADMananger;

class ADController : public eng::Component {
 public:
  // The first live instance.
  static eng::Ref<ADController> Instance;

  static RewardHandle RewardedCompletedCallBack;
  static RewardHandle RewardedClosedCallBack;
  static InterstitialHandle InterstitialClosedCallBack;

  RewardType currentRewardType = RewardType::Turntable;
  InterstitialType currentInterType = InterstitialType::Exit;

  void SetRewardType(RewardType rewardType) { currentRewardType = rewardType; }
  // Adds this controller's handlers to the bridge's event slots (done once, when it starts).
  void AdCallBcakHandle();

 protected:
  void Awake() override;
  void Start() override;
  // The bridge outlives the main scene; a controller of a scene that is gone must leave its
  // slots, or a reloaded main scene would have two controllers answering each message.
  void OnDestroy() override;

 private:
  eng::Ref<ADMananger> subscribedTo_;
};
