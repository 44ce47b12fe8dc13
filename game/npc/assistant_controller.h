#pragma once
// A café waiter: it stands at a waiting spot until a seated guest binds it, walks to the guest's
// table, stands by while the guest chooses, cooks the dish at a free cooking place, carries it
// back, serves it and goes back to a waiting spot.
//
// A waiter whose guest gave up (or went away) while it was on its way is let go at once and walks
// back; it never changes a departed guest's state. A kitchen without a free cooking place is
// logged and asked again each frame rather than taken for granted.
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "game/npc/npc_controller.h"

class CustomerController;
class Placeholder;

enum class AssistantStates {
  Idle = 0,
  Back = 1,
  WalkToCustomer = 2,
  Talk = 3,
  Cook = 4,
  Serve = 5
};

class AssistantController : public NPCController<AssistantStates, AssistantController> {
 public:
  static constexpr float kArrivalGuard = 0.1f;
  static constexpr float kCookSeconds = 6.f;
  static constexpr const char* kNoCookingSpot =
      "当前无可用的cooking位置 --->  'cooking count > assistant count' ";

  AssistantController();

  void EnterState();
  void SetCustomer(CustomerController* guest);
  // The bound guest leaves without being served: the waiter is free again and walks back.
  void LetGo(CustomerController* guest);
  bool IsFree() const;

  eng::Ref<CustomerController> customer;
  eng::Ref<Placeholder> Holder;
  eng::Ref<Placeholder> cookHolder;
  eng::Ref<eng::GameObject> cookAnim;
  float updateTimer = 0;
  float cookTimer = 0;
  bool cook = false;

  void Idle_Enter();
  void Back_Enter();
  void Back_Update();
  void WalkToCustomer_Enter();
  void WalkToCustomer_Update();
  void WalkToCustomer_Exit();
  void Talk_Enter();
  void Cook_Enter();
  void Cook_Update();
  void Cook_Exit();
  void Serve_Enter();
  void Serve_Update();
  void Serve_Exit();

 protected:
  void Update() override;

 private:
  bool Arrived() const;
  // Takes a free cooking place and heads there; false (logged) when none is free.
  bool TakeCookingSpot();
  void ShowFood(bool shown);
  bool cookingLogged_ = false;
};
