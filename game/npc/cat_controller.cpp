/*
 * Runs a cat as a state machine with two lives chosen by isvagrancy. A stray walks to a spot, sits
 * in Idle and raises a capture event; Capture then turns it into a resident, while Death sends it
 * out and back to the manager. A resident alternates between AIWalk and AIIdle. Set isvagrancy
 * before calling EnterState, which picks the first state from it.
 */
#include "game/npc/cat_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/data/data_enums.h"
#include "game/events/event_manager.h"
#include "game/npc/customer_controller.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"

namespace {

constexpr eng::EnumNames<CatStates, 7> kCatStateNames{{{{CatStates::Idle, "Idle"},
                                                        {CatStates::AIIdle, "AIIdle"},
                                                        {CatStates::AIWalk, "AIWalk"},
                                                        {CatStates::WalkFood, "WalkFood"},
                                                        {CatStates::WalkCustomer, "WalkCustomer"},
                                                        {CatStates::WithPlay, "WithPlay"},
                                                        {CatStates::Death, "Death"}}}};

using C = CatController;
// Idle and WithPlay have no Update handler. A sitting stray waits for Capture or Death, and a
// playing cat for its delayed call.
constexpr C::Fsm::Row kCatTable[] = {
    {CatStates::Idle, &C::Idle_Enter},
    {CatStates::AIIdle, &C::AIIdle_Enter, &C::AIIdle_Update},
    {CatStates::AIWalk, &C::AIWalk_Enter, &C::AIWalk_Update},
    {CatStates::WalkFood, &C::WalkFood_Enter, &C::WalkFood_Update, nullptr, &C::WalkFood_Exit},
    {CatStates::WalkCustomer, &C::WalkCustomer_Enter, &C::WalkCustomer_Update},
    {CatStates::WithPlay, &C::WithPlay_Enter},
    {CatStates::Death, &C::Death_Enter, &C::Death_Update}};

}  // namespace

CatController::CatController()
    : NPCController(*this, kCatTable, eng::NamesFrom(kCatStateNames), "Cat") {}

void CatController::Awake() {
  NPCController::Awake();
  ChangeState(CatStates::Idle);
}

void CatController::Update() {
  if (aiLerp && aiLerp->canMove() && npcItem) {
    const float vx = aiLerp->velocity().x;
    // Below this speed the cat keeps its last facing, so it doesn't turn when it stops.
    if (std::fabs(vx) > 1e-4f) npcItem->SetFacing(vx > 0 ? 180 : 0);
  }
  NPCController::Update();
}

void CatController::EnterState() {
  Link();
  if (aiLerp) {
    aiLerp->ClearDestination();
    aiLerp->Teleport(transform()->position());
    aiLerp->SetCanMove(true);
  }
  // A play pose may still have its end call pending; left alone, it would push the restarted cat
  // into AIWalk.
  CancelInvoke();
  customer = nullptr;
  stageTimer = AITimer = updateTimer = 0;
  ChangeState(isvagrancy ? CatStates::WalkFood : CatStates::AIWalk);
}

bool CatController::Arrived() const {
  return updateTimer > kArrivalGuard && aiLerp && aiLerp->remainingDistance() == 0;
}

void CatController::ReleaseSpot() {
  // The spot is cleared only while this cat is its holder, so a claim made since by another one
  // survives.
  if (placeholder && placeholder->holder.get() == gameObject()) placeholder->SetHolder(nullptr);
  placeholder = nullptr;
}

void CatController::Capture() {
  ReleaseSpot();
  // Cleared so that a later EnterState starts the cat as a resident too.
  isvagrancy = false;
  ChangeState(CatStates::AIWalk);
}

void CatController::Death() {
  ReleaseSpot();
  ChangeState(CatStates::Death);
}

void CatController::OnAnimEventTrigger() {
  customer = nullptr;
  ChangeState(CatStates::AIWalk);
}

void CatController::Idle_Enter() {
  Play("standby");
}

void CatController::AIIdle_Enter() {
  AITimer = kRestSeconds;
  Play("standby");
}

void CatController::AIIdle_Update() {
  // AIWalk_Enter zeroes stageTimer, not AIIdle_Enter, so the rest is timed correctly when it
  // follows a walk. With frames of 0.5 s the tenth reaches 5 and the cat walks on.
  stageTimer += eng::Time::deltaTime();
  if (stageTimer >= AITimer) ChangeState(CatStates::AIWalk);
}

void CatController::AIWalk_Enter() {
  stageTimer = 0;
  updateTimer = 0;
  Play("walk");
  NPCManager* npcs = NPCManager::Instance.get();
  if (aiLerp && npcs) aiLerp->SetDestination(npcs->GetRandomNode());
}

void CatController::AIWalk_Update() {
  updateTimer += eng::Time::deltaTime();
  // The end of the path counts: a point the cat cannot quite reach must not hold it forever.
  if (updateTimer > kArrivalGuard && aiLerp && aiLerp->reachedEndOfPath())
    ChangeState(CatStates::AIIdle);
}

void CatController::WalkFood_Enter() {
  Play("walk");
  updateTimer = 0;
  NPCManager* npcs = NPCManager::Instance.get();
  Placeholder* spot = npcs ? npcs->FindVagrancyCatPos() : nullptr;
  if (!spot) {
    // The manager never sends more strays than there are spots; one that finds none sits down.
    ChangeState(CatStates::Idle);
    return;
  }
  placeholder = spot;
  // Claimed at the start of the walk, so the spot is already marked as held while the cat is under
  // way.
  spot->SetHolder(gameObject());
  if (aiLerp) aiLerp->SetDestination(spot->transform()->position());
}

void CatController::WalkFood_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  // Idle comes before the event: a listener may call Capture or Death at once, and changing to
  // Idle afterwards would undo that.
  ChangeState(CatStates::Idle);
  if (EventManager* events = EventManager::instance.get())
    events->DispatchEvent(HomeEventType::CaptureCat);
}

void CatController::WalkFood_Exit() {
  updateTimer = 0;
}

void CatController::WalkCustomer_Enter() {
  updateTimer = 0;
  Play("walk");
  // The destination is the guest's position at this moment and isn't updated during the walk.
  if (aiLerp && customer) aiLerp->SetDestination(customer->transform()->position());
}

void CatController::WalkCustomer_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!customer) {
    ChangeState(CatStates::AIWalk);
    return;
  }
  if (Arrived()) ChangeState(CatStates::WithPlay);
}

void CatController::WithPlay_Enter() {
  Play("play");
  // The end of the pose is timed, 1.2 s after it starts. OnAnimEventTrigger then forgets the guest
  // and lets the cat roam.
  Invoke("OnAnimEventTrigger", kPlaySeconds, [this] { OnAnimEventTrigger(); });
}

void CatController::Death_Enter() {
  updateTimer = 0;
  Play("walk");
  NPCManager* npcs = NPCManager::Instance.get();
  if (aiLerp && npcs) aiLerp->SetDestination(npcs->GetBornPoint().position);
}

void CatController::Death_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  // Restarts the arrival guard, so another update in this state can't release the cat again until
  // more than 0.1 s has passed.
  updateTimer = 0;
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->Release(gameObject());
}
