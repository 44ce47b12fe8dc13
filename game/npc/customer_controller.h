#pragma once
// A café guest: it looks for a free chair, walks to it and sits, binds the first free waiter,
// chooses a dish while the waiter stands by, waits while it is cooked, eats, pays (hearts and now
// and then something more) and walks back out. A guest that waits a minute with every waiter
// busy shows its anger and leaves without paying; one picked for a chat event waits for the
// player instead of ordering.
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/npc/npc_controller.h"

class AssistantController;
class CustomerNPCItem;
class EventItemData;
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
  static constexpr float kChoosing = 6.f;
  static constexpr float kEating = 45.f;

  CustomerController();

  // Called when the guest is given its record: plants the walker where it stands and sets off.
  void EnterState();
  // The player answered this guest's chat event: it gets up and leaves.
  void EventFinish();
  // The dish this visit orders.
  std::string FoodSprite() const;

  eng::Ref<Placeholder> chairHolder;
  eng::Ref<NPCAIAction> nPCAIAction;
  eng::Ref<eng::Transform> tran;
  eng::Ref<AssistantController> assistant;
  eng::Ref<EventItemData> eventItem;
  eng::Ref<eng::GameObject> tablefood;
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
  void DecideFood_Enter();
  void DecideFood_Update();
  void Eat_Enter();
  void Eat_Update();
  void Eat_Exit();
  void Leave_Enter();
  void Destroy_Enter();
  void Destroy_Update();

 protected:
  void Update() override;

 private:
  bool Arrived() const;
  void ReleaseChair();
  // Forgets the bound waiter; one still on its way is sent back.
  void ForgetAssistant();
  // Rolls, grants and shows this visit's payment.
  void Pay();
  void ShowSide(bool side);
  CustomerNPCItem* item() const;
};
