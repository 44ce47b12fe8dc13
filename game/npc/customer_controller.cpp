#include "game/npc/customer_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/world/sprite_renderer.h"
#include "game/npc/npc_ai_action.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"

namespace {

constexpr eng::EnumNames<CustomerStates, 9> kCustomerStateNames{
    {{{CustomerStates::Idle, "Idle"},
      {CustomerStates::WalkToTable, "WalkToTable"},
      {CustomerStates::Wait, "Wait"},
      {CustomerStates::WaitTalk, "WaitTalk"},
      {CustomerStates::DecideFood, "DecideFood"},
      {CustomerStates::WaitFood, "WaitFood"},
      {CustomerStates::Eat, "Eat"},
      {CustomerStates::Leave, "Leave"},
      {CustomerStates::Destroy, "Destroy"}}}};

using C = CustomerController;
constexpr C::Fsm::Row kCustomerTable[] = {
    {CustomerStates::Idle, &C::Idle_Enter},
    {CustomerStates::WalkToTable, &C::WalkToTable_Enter, &C::WalkToTable_Update, nullptr,
     &C::WalkToTable_Exit},
    {CustomerStates::Wait, &C::Wait_Enter, &C::Wait_Update, nullptr, &C::Wait_Exit},
    {CustomerStates::Destroy, &C::Destroy_Enter, &C::Destroy_Update}};

}  // namespace

CustomerController::CustomerController()
    : NPCController(*this, kCustomerTable, eng::NamesFrom(kCustomerStateNames), "Customer") {}

CustomerNPCItem* CustomerController::item() const {
  return dynamic_cast<CustomerNPCItem*>(npcItem.get());
}

void CustomerController::EnterState() {
  Link();
  if (!nPCAIAction) nPCAIAction = gameObject()->GetComponent<NPCAIAction>();
  const eng::Vec3 here = transform()->position();
  if (aiLerp) {
    aiLerp->ClearDestination();
    aiLerp->Teleport(here);
    aiLerp->SetCanMove(true);
  }
  updateTimer = 0;
  customerTimer = 0;
  isDown = false;
  ShowSide(false);
  tran = transform()->parent();
  ChangeState(CustomerStates::WalkToTable);
}

void CustomerController::Update() {
  // Walkers face the way they go; seated ones keep the chair's facing.
  if (aiLerp && aiLerp->canMove() && npcItem) {
    const float vx = aiLerp->velocity().x;
    if (std::fabs(vx) > 1e-4f) npcItem->SetFacing(vx > 0 ? 180 : 0);
  }
  NPCController::Update();
}

bool CustomerController::Arrived() const {
  return updateTimer > kArrivalGuard && aiLerp && aiLerp->remainingDistance() == 0;
}

void CustomerController::ShowSide(bool side) {
  if (CustomerNPCItem* it = item()) {
    if (it->rabbitObject) it->rabbitObject->SetActive(!side);
    if (it->rabbitSideObject) it->rabbitSideObject->SetActive(side);
  }
}

void CustomerController::ReleaseChair() {
  if (chairHolder) chairHolder->SetHolder(nullptr);
  chairHolder = nullptr;
}

void CustomerController::Idle_Enter() {
  Play("Standby");
}

void CustomerController::WalkToTable_Enter() {
  NPCManager* npcs = NPCManager::Instance.get();
  Placeholder* chair = npcs ? npcs->GetContainerChair() : nullptr;
  if (!chair) {
    eng::LogInfo("chairHolder == null");
    ChangeState(CustomerStates::Destroy);
    if (nPCAIAction) nPCAIAction->ChangeState(NPCAIAction::States::Start);
    return;
  }
  chairHolder = chair;
  chair->SetHolder(gameObject());
  Play("walk");
  if (aiLerp) aiLerp->SetDestination(chair->transform()->position());
}

void CustomerController::WalkToTable_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  if (!chairHolder) {
    // The chair went away under the guest (its slot was rebuilt): nothing to sit on.
    ChangeState(CustomerStates::Destroy);
    return;
  }
  aiLerp->SetCanMove(false);
  bool veer = false;
  const eng::Vec3 seat = chairHolder->GetPos(PlaceholderType::Chair, veer);
  isDown = veer;
  transform()->SetParent(chairHolder->transform(), true);
  transform()->SetPosition(seat);
  if (npcItem) {
    npcItem->SetFacing(chairHolder->GetRotate(PlaceholderType::Chair));
    npcItem->depthFeet = seat.y - chairHolder->transform()->position().y + kSeatDepth;
  }
  if (CustomerNPCItem* it = item()) {
    it->_rotateValue = chairHolder->GetRotate(PlaceholderType::Chair);
    it->ShowSeated(true);
  }
  ShowSide(isDown);
  ChangeState(CustomerStates::Wait);
}

void CustomerController::WalkToTable_Exit() {
  updateTimer = 0;
}

void CustomerController::Wait_Enter() {
  Play(isDown ? "side" : "down", isDown);
  if (npcItem) npcItem->ShowWaitState(kPatience);
}

void CustomerController::Wait_Update() {
  // Nobody can serve yet, so every seated second counts against the guest's patience.
  customerTimer += eng::Time::deltaTime();
  if (customerTimer < kPatience) return;
  if (npcItem) npcItem->HideWaitState();
  if (npcAnimController) npcAnimController->PlayEmoji(EmojiType::Anger);
  ReleaseChair();
  ChangeState(CustomerStates::Destroy);
}

void CustomerController::Wait_Exit() {
  customerTimer = 0;
}

void CustomerController::Destroy_Enter() {
  if (nPCAIAction) nPCAIAction->ChangeState(NPCAIAction::States::Stop);
  if (aiLerp) aiLerp->SetCanMove(true);
  transform()->SetParent(tran.get(), true);
  if (npcItem) npcItem->depthFeet = 0;
  if (CustomerNPCItem* it = item()) it->ShowSeated(false);
  isDown = false;
  ShowSide(false);
  Play("walk");
  NPCManager* npcs = NPCManager::Instance.get();
  if (aiLerp && npcs) aiLerp->SetDestination(npcs->GetBornPoint().position);
}

void CustomerController::Destroy_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  updateTimer = 0;
  ChangeState(CustomerStates::Idle);
  if (npcAnimController) npcAnimController->PlayEmoji(EmojiType::None);
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->Release(gameObject());
}
