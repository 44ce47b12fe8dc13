#pragma once
// A café guest: it looks for a free chair, walks to it and sits, waits to be served, and walks
// back out. Ordering, eating and paying need the waiters; until they come, a seated guest waits
// out its patience (nobody can serve it), shows its anger and leaves without paying.
// The states after Wait are declared for the waiters' part and do nothing yet.
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/npc/npc_controller.h"

class CustomerNPCItem;
class NPCAIAction;
class Placeholder;

enum class CustomerStates {
  Idle = 0,
  WalkToTable = 1,
  Wait = 2,
  WaitTalk = 3,
  DecideFood = 4,
  WaitFood = 5,
  Eat = 6,
  Leave = 7,
  Destroy = 8
};

class CustomerController : public NPCController<CustomerStates, CustomerController> {
 public:
  static constexpr float kArrivalGuard = 0.1f;
  static constexpr float kPatience = 60.f;
  // A seated guest sorts just in front of its chair.
  static constexpr float kSeatDepth = 0.15f;

  CustomerController();

  // Called when the guest is given its record: plants the walker where it stands and sets off.
  void EnterState();

  eng::Ref<Placeholder> chairHolder;
  eng::Ref<NPCAIAction> nPCAIAction;
  eng::Ref<eng::Transform> tran;
  float updateTimer = 0;
  float customerTimer = 0;
  bool isDown = false;

  void Idle_Enter();
  void WalkToTable_Enter();
  void WalkToTable_Update();
  void WalkToTable_Exit();
  void Wait_Enter();
  void Wait_Update();
  void Wait_Exit();
  void Destroy_Enter();
  void Destroy_Update();

 protected:
  void Update() override;

 private:
  bool Arrived() const;
  void ReleaseChair();
  void ShowSide(bool side);
  CustomerNPCItem* item() const;
};
