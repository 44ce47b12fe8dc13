#pragma once
// The travelling merchant: it walks in from the street to a free merchant's stand, shows its
// bubble there once and waits for the player's tap; when its gift panel closes it walks back out
// to a door and goes back to the pool.
//
// The merchant holds its stand from the moment it heads there until it leaves, so a second
// merchant sent while the first is still on its way finds no stand rather than the same one.
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/npc/npc_controller.h"

class EventItemData;
class MerchantNPCItem;
class Placeholder;

enum class MerchantStates { Idle = 0, Wait = 1, WalkToTaget = 2, Death = 3 };

class MerchantController : public NPCController<MerchantStates, MerchantController> {
 public:
  static constexpr float kArrivalGuard = 0.1f;

  MerchantController();

  // The merchant whose own event is `item` leaves (nothing when `item` is no merchant's).
  static void SendAway(EventItemData* item);
  // Sets off for the stand (the merchant's record is already given).
  void EnterState();

  eng::Ref<MerchantNPCItem> merchantItem;
  eng::Ref<Placeholder> stopPosition;
  float updateTimer = 0;

  void WalkToTaget_Enter();
  void WalkToTaget_Update();
  void WalkToTaget_Exit();
  void Wait_Enter();
  void Death_Enter();
  void Death_FixedUpdate();
  void Death_Exit();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Arrived() const;
  void ReleaseStand();
};
