/*
 * Drives the rabbit with a state machine: it idles until WalkToCashtable sends it off, then on
 * arrival alternates between plain standby and a possible livelier turn. The table ties each state
 * to its Enter and Update methods. The timers are members that are zeroed when they run out, not
 * when a state is entered.
 */
#include "game/npc/rabbit_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/npc/npc_kind_items.h"
#include "game/util/dev_keys.h"

namespace {

constexpr eng::EnumNames<RabbitStates, 4> kRabbitStateNames{
    {{{RabbitStates::Idle, "Idle"},
      {RabbitStates::WalkToCashtable, "WalkToCashtable"},
      {RabbitStates::Standby, "Standby"},
      {RabbitStates::NextStandby, "NextStandby"}}}};

using R = RabbitController;
// Idle has no methods, so no bubble time is counted before the first walk.
constexpr R::Fsm::Row kRabbitTable[] = {
    {RabbitStates::Idle},
    {RabbitStates::WalkToCashtable, &R::WalkToCashtable_Enter, &R::WalkToCashtable_Update},
    {RabbitStates::Standby, &R::Standby_Enter, &R::Standby_Update},
    {RabbitStates::NextStandby, &R::NextStandby_Enter, &R::NextStandby_Update}};

}  // namespace

RabbitController::RabbitController()
    : NPCController(*this, kRabbitTable, eng::NamesFrom(kRabbitStateNames), "Rabbit") {}

void RabbitController::Awake() {
  NPCController::Awake();
  rabbitItem = gameObject()->GetComponent<RabbitNPCItem>();
}

void RabbitController::Start() {
  // WalkToCashtable sets the flag too, so a Start that runs after it does not drop the rabbit back
  // to Idle.
  if (started_) return;
  started_ = true;
  ChangeState(RabbitStates::Idle);
}

void RabbitController::Update() {
  if (DevKeyDown(eng::Key::G)) WalkToCashtable();
  if (aiLerp && npcItem && state() == RabbitStates::WalkToCashtable) {
    const float vx = aiLerp->velocity().x;
    // Moving right gives 180 and left gives 0; a nearly vertical or halted step keeps the last
    // facing.
    if (std::fabs(vx) > 1e-4f) npcItem->SetFacing(vx > 0 ? 180 : 0);
  }
  NPCController::Update();
}

void RabbitController::WalkToCashtable() {
  Link();
  started_ = true;
  ChangeState(RabbitStates::WalkToCashtable);
}

// Counts while walking and in plain standby. The livelier turn does not call it, so the count
// pauses there and then carries on.
void RabbitController::CountPop() {
  temps += eng::Time::deltaTime();
  if (temps < kPopSeconds) return;
  temps = 0;
  if (npcItem) npcItem->ShowPop();
}

void RabbitController::WalkToCashtable_Enter() {
  Play("walk");
  if (aiLerp) {
    aiLerp->SetCanMove(true);
    aiLerp->SetDestination(cashTable);
  }
}

void RabbitController::WalkToCashtable_Update() {
  if (aiLerp && aiLerp->reachedDestination()) {
    ChangeState(RabbitStates::Standby);
    if (npcItem) npcItem->SetFacing(0);
  }
  CountPop();
}

void RabbitController::Standby_Enter() {
  Play("baseStandby");
}

void RabbitController::Standby_Update() {
  standbyTimer += eng::Time::deltaTime();
  if (standbyTimer >= detectionTime) {
    standbyTimer = 0;
    ChangeState(RabbitStates::NextStandby);
  }
  CountPop();
}

void RabbitController::NextStandby_Enter() {
  // A draw of 30 or more returns to Standby at once; standbyTimer was zeroed on leaving, so a full
  // detectionTime passes before the next draw.
  if (eng::Random::Range(0, 100) >= kLivelyChance) {
    ChangeState(RabbitStates::Standby);
    return;
  }
  Play("standby");
}

void RabbitController::NextStandby_Update() {
  nextStandbyTimer += eng::Time::deltaTime();
  if (nextStandbyTimer < kLivelySeconds) return;
  nextStandbyTimer = 0;
  ChangeState(RabbitStates::Standby);
}
