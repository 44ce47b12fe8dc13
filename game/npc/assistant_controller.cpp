/*
 * Drives a waiter through a state machine: Idle, WalkToCustomer, Talk, Cook, Serve, Back and Idle
 * again. Enter handlers claim a place and set the destination, Update handlers wait for arrival or
 * for a timer, and Exit handlers undo what the state switched on. The states share the bound
 * guest, the held waiting spot and the held cooking place. Binding a guest and moving from Talk to
 * Cook are left to callers outside the class, and EnterState has to run to start the cycle.
 */
#include "game/npc/assistant_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/world/animation_player.h"
#include "game/npc/customer_controller.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"

namespace {

constexpr eng::EnumNames<AssistantStates, 6> kAssistantStateNames{
    {{{AssistantStates::Idle, "Idle"},
      {AssistantStates::Back, "Back"},
      {AssistantStates::WalkToCustomer, "WalkToCustomer"},
      {AssistantStates::Talk, "Talk"},
      {AssistantStates::Cook, "Cook"},
      {AssistantStates::Serve, "Serve"}}}};

using A = AssistantController;
// The nullptr fills the slot between Update and Exit so that Exit lands in the fifth place. Idle
// and Talk have no Update handler, so a waiter stays in them until a ChangeState comes from
// elsewhere.
constexpr A::Fsm::Row kAssistantTable[] = {
    {AssistantStates::Idle, &A::Idle_Enter},
    {AssistantStates::Back, &A::Back_Enter, &A::Back_Update},
    {AssistantStates::WalkToCustomer, &A::WalkToCustomer_Enter, &A::WalkToCustomer_Update, nullptr,
     &A::WalkToCustomer_Exit},
    {AssistantStates::Talk, &A::Talk_Enter},
    {AssistantStates::Cook, &A::Cook_Enter, &A::Cook_Update, nullptr, &A::Cook_Exit},
    {AssistantStates::Serve, &A::Serve_Enter, &A::Serve_Update, nullptr, &A::Serve_Exit}};

}  // namespace

AssistantController::AssistantController()
    : NPCController(*this, kAssistantTable, eng::NamesFrom(kAssistantStateNames), "Assistant") {}

// Starts or restarts the waiter where it stands now. Movement is switched on again because
// Cook_Update may have switched it off, and the old destination is dropped so it can't pull the
// waiter away.
void AssistantController::EnterState() {
  Link();
  if (aiLerp) {
    aiLerp->ClearDestination();
    aiLerp->Teleport(transform()->position());
    aiLerp->SetCanMove(true);
  }
  customer = nullptr;
  updateTimer = cookTimer = 0;
  cook = false;
  ShowFood(false);
  ChangeState(AssistantStates::Idle);
}

void AssistantController::Update() {
  if (aiLerp && aiLerp->canMove() && npcItem) {
    const float vx = aiLerp->velocity().x;
    // Tiny speeds keep the last facing, so a waiter that stands still or walks straight up or down
    // doesn't flip. A vx of 0.5 gives 180, -0.5 gives 0, and 0.00005 changes nothing.
    if (std::fabs(vx) > 1e-4f) npcItem->SetFacing(vx > 0 ? 180 : 0);
  }
  NPCController::Update();
}

// A zero distance counts only after more than 0.1 s, so one read just after a destination is set
// isn't taken for arrival. This relies on updateTimer being zero when the walk starts and growing
// with each update.
bool AssistantController::Arrived() const {
  return updateTimer > kArrivalGuard && aiLerp && aiLerp->remainingDistance() == 0;
}

void AssistantController::ShowFood(bool shown) {
  // The cast gives null for a missing item as well as for one of another kind; either way there is
  // no icon to switch.
  auto* it = dynamic_cast<AssistantNPCItem*>(npcItem.get());
  if (!it) return;
  const CustomerController* guest = customer.get();
  it->ShowIcon(shown, shown && guest ? guest->FoodSprite() : std::string());
}

// Stores the guest and leaves the state alone, so the caller still has to change it to
// WalkToCustomer.
void AssistantController::SetCustomer(CustomerController* guest) {
  customer = guest;
}

// Turns true as soon as the guest is cleared, so a waiter still walking back can already be given
// a new one.
bool AssistantController::IsFree() const {
  return !customer;
}

void AssistantController::LetGo(CustomerController* guest) {
  // A call for a guest other than the bound one is ignored, so a late call can't take the waiter
  // from its present guest.
  if (customer.get() != guest || !guest) return;
  customer = nullptr;
  if (cookHolder) cookHolder->SetHolder(nullptr);
  cookHolder = nullptr;
  ChangeState(AssistantStates::Back);
}

void AssistantController::Idle_Enter() {
  if (!Holder) {
    NPCManager* npcs = NPCManager::Instance.get();
    if (Placeholder* spot = npcs ? npcs->GetContainerAssistants() : nullptr) {
      Holder = spot;
      spot->SetHolder(gameObject());
    }
  }
  Play("standby");
}

void AssistantController::Back_Enter() {
  updateTimer = 0;
  NPCManager* npcs = NPCManager::Instance.get();
  Placeholder* spot = npcs ? npcs->GetContainerAssistants() : nullptr;
  if (spot) {
    // The spot is claimed before the walk, so it is marked as held while the waiter is still on
    // its way.
    Holder = spot;
    spot->SetHolder(gameObject());
    if (aiLerp) aiLerp->SetDestination(spot->GetPos(PlaceholderType::Waiter));
  } else if (aiLerp && npcs) {
    // More waiters than waiting spots: the spare one waits by the door.
    aiLerp->SetDestination(npcs->GetBornPoint().position);
  }
  Play("walk");
}

void AssistantController::Back_Update() {
  if (aiLerp && aiLerp->remainingDistance() == 0) ChangeState(AssistantStates::Idle);
}

void AssistantController::WalkToCustomer_Enter() {
  updateTimer = 0;
  // Holder keeps pointing at the spot after the release, and somebody else may hold that spot by
  // now. Comparing the spot's own holder avoids clearing their claim.
  if (Holder && Holder->holder.get() == gameObject()) Holder->SetHolder(nullptr);
  Placeholder* chair = customer ? customer->chairHolder.get() : nullptr;
  if (!chair) {
    // With a guest but no chair, LetGo unbinds the guest and changes to Back. With no guest it
    // does nothing, and WalkToCustomer_Update makes the change to Back instead.
    LetGo(customer.get());
    return;
  }
  if (aiLerp) aiLerp->SetDestination(chair->GetPos(PlaceholderType::Waiter));
  Play("walk");
}

void AssistantController::WalkToCustomer_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!customer) {
    ChangeState(AssistantStates::Back);
    return;
  }
  if (!Arrived()) return;
  CustomerController* guest = customer.get();
  // The waiter enters Talk before the guest starts to decide. The other way round, a state given
  // to the waiter in response to DecideFood would be overwritten by Talk.
  ChangeState(AssistantStates::Talk);
  guest->ChangeState(CustomerStates::DecideFood);
}

void AssistantController::WalkToCustomer_Exit() {
  updateTimer = 0;
}

void AssistantController::Talk_Enter() {
  Play("chat");
}

bool AssistantController::TakeCookingSpot() {
  NPCManager* npcs = NPCManager::Instance.get();
  Placeholder* spot = npcs ? npcs->FindCooking() : nullptr;
  if (!spot) {
    // Logs once per shortage although the search is repeated every frame; finding a place arms the
    // log again.
    if (!cookingLogged_) eng::LogError(kNoCookingSpot);
    cookingLogged_ = true;
    return false;
  }
  cookingLogged_ = false;
  cookHolder = spot;
  spot->SetHolder(gameObject());
  if (aiLerp) aiLerp->SetDestination(spot->GetPos(PlaceholderType::Cooking));
  Play("walk");
  return true;
}

void AssistantController::Cook_Enter() {
  cook = false;
  cookTimer = 0;
  updateTimer = 0;
  TakeCookingSpot();
}

void AssistantController::Cook_Update() {
  if (!customer) {
    ChangeState(AssistantStates::Back);
    return;
  }
  // Every cooking place taken: stand where we are and ask again next frame.
  if (!cookHolder && !TakeCookingSpot()) return;
  // Reached only with a cooking place in hand, so time spent waiting for one isn't counted as
  // walking time.
  updateTimer += eng::Time::deltaTime();
  if (updateTimer <= kArrivalGuard) return;
  // The cook flag makes this start-up run once per dish. Movement stops here and has to be
  // switched on again before the waiter can carry the food.
  if (!cook && aiLerp && aiLerp->remainingDistance() == 0) {
    cook = true;
    aiLerp->SetCanMove(false);
    if (npcItem) npcItem->SetFacing(cookHolder->GetRotate(PlaceholderType::Cooking));
    if (cookAnim) {
      cookAnim->SetActive(true);
      if (auto* anim = cookAnim->GetComponent<eng::AnimationPlayer>()) anim->Play("cook");
    }
    Play("food");
  }
  if (!cook) return;
  cookTimer += eng::Time::deltaTime();
  // The arrival frame already counts, and the limit must be exceeded. With frames of 0.5 s, twelve
  // give exactly 6 and the thirteenth moves on to Serve.
  if (cookTimer > kCookSeconds) {
    if (aiLerp) aiLerp->SetCanMove(true);
    cook = false;
    ChangeState(AssistantStates::Serve);
  }
}

// Also covers cooking that is broken off, as when LetGo is called: without it the waiter would
// stay frozen and the cooking picture visible. Serve_Enter relies on updateTimer being zeroed
// here.
void AssistantController::Cook_Exit() {
  if (cookAnim) cookAnim->SetActive(false);
  if (aiLerp) aiLerp->SetCanMove(true);
  updateTimer = 0;
  cookTimer = 0;
}

void AssistantController::Serve_Enter() {
  ShowFood(true);
  Placeholder* chair = customer ? customer->chairHolder.get() : nullptr;
  if (aiLerp && chair) aiLerp->SetDestination(chair->GetPos(PlaceholderType::Waiter));
  // The place is given up as the food leaves it, so another waiter asking in Cook_Update can have
  // it while this one is still walking.
  if (cookHolder) cookHolder->SetHolder(nullptr);
  cookHolder = nullptr;
  Play("walk1");
}

void AssistantController::Serve_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!customer) {
    ChangeState(AssistantStates::Back);
    return;
  }
  if (!Arrived()) return;
  CustomerController* guest = customer.get();
  guest->ChangeState(CustomerStates::Eat);
  // Unbinding comes after the guest is told to eat and before Back, so the waiter counts as free
  // for the whole walk back.
  customer = nullptr;
  ChangeState(AssistantStates::Back);
}

// Hides the dish whether it was served or the guest left on the way.
void AssistantController::Serve_Exit() {
  ShowFood(false);
  updateTimer = 0;
}
