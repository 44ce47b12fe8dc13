#pragma once
// A cat of the home. A stray walks in from the door to a free stray spot, sits there and asks
// for a capture event; once adopted it stays for the whole run as a resident that walks to a
// random point of the café, rests five seconds and walks on. A stray that was not chosen walks
// back out of a door and goes back to the pool.
//
// Playing beside a guest (`WalkCustomer`, `WithPlay`) is ready for whoever sets `customer`;
// nothing in the home does so yet.
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/npc/npc_controller.h"

class CustomerController;
class Placeholder;

enum class CatStates {
  Idle = 0,
  AIIdle = 1,
  AIWalk = 2,
  WalkFood = 3,
  WalkCustomer = 4,
  WithPlay = 5,
  Death = 6
};

class CatController : public NPCController<CatStates, CatController> {
 public:
  static constexpr float kArrivalGuard = 0.1f;
  static constexpr float kRestSeconds = 5.f;
  // How long the "play" pose runs before its end event.
  static constexpr float kPlaySeconds = 1.2f;

  CatController();

  // A stray heads for its spot, a resident starts roaming.
  void EnterState();
  // The stray is adopted: it gives up its spot and roams as a resident.
  void Capture();
  // The stray is sent away: it gives up its spot and walks out.
  void Death();
  // The end of the "play" pose.
  void OnAnimEventTrigger();

  bool isvagrancy = false;
  eng::Ref<Placeholder> placeholder;
  eng::Ref<CustomerController> customer;
  float stageTimer = 0;
  float AITimer = 0;
  float updateTimer = 0;

  void Idle_Enter();
  void AIIdle_Enter();
  void AIIdle_Update();
  void AIWalk_Enter();
  void AIWalk_Update();
  void WalkFood_Enter();
  void WalkFood_Update();
  void WalkFood_Exit();
  void WalkCustomer_Enter();
  void WalkCustomer_Update();
  void WithPlay_Enter();
  void Death_Enter();
  void Death_Update();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool Arrived() const;
  void ReleaseSpot();
};
