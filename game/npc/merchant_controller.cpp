/*
 * Runs a merchant's visit as a state machine. EnterState starts the walk in, arrival turns
 * WalkToTaget into Wait, and SendAway turns either of those into Death, the walk out that ends in
 * Idle with the object handed back to NPCManager. Both walks measure arrival with the same
 * updateTimer, which has to be zero when a walk begins; EnterState and the two exit handlers see
 * to that. The claim on the stand is kept on both sides, in stopPosition and in the stand's own
 * holder.
 */
#include "game/npc/merchant_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/world/animation_player.h"
#include "game/data/home_event_data.h"
#include "game/events/event_item_data.h"
#include "game/events/event_manager.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"

namespace {

constexpr eng::EnumNames<MerchantStates, 4> kMerchantStateNames{
    {{{MerchantStates::Idle, "Idle"},
      {MerchantStates::Wait, "Wait"},
      {MerchantStates::WalkToTaget, "WalkToTaget"},
      {MerchantStates::Death, "Death"}}}};

using M = MerchantController;
constexpr M::Fsm::Row kMerchantTable[] = {
    {MerchantStates::Idle},
    {MerchantStates::Wait, &M::Wait_Enter},
    {MerchantStates::WalkToTaget, &M::WalkToTaget_Enter, &M::WalkToTaget_Update, nullptr,
     &M::WalkToTaget_Exit},
    {MerchantStates::Death, &M::Death_Enter, nullptr, &M::Death_FixedUpdate, &M::Death_Exit}};

}  // namespace

MerchantController::MerchantController()
    : NPCController(*this, kMerchantTable, eng::NamesFrom(kMerchantStateNames), "Merchant") {}

void MerchantController::Awake() {
  NPCController::Awake();
  if (!merchantItem) merchantItem = gameObject()->GetComponent<MerchantNPCItem>();
}

void MerchantController::SendAway(EventItemData* item) {
  auto* merchant = item ? item->gameObject()->GetComponent<MerchantController>() : nullptr;
  if (!merchant) return;
  // A merchant already walking out, or Idle in the pool, is left alone, so a second call for the
  // same visit starts no second walk out.
  if (merchant->state() == MerchantStates::Death || merchant->state() == MerchantStates::Idle)
    return;
  merchant->ChangeState(MerchantStates::Death);
}

void MerchantController::EnterState() {
  Link();
  if (!merchantItem) merchantItem = gameObject()->GetComponent<MerchantNPCItem>();
  updateTimer = 0;
  ChangeState(MerchantStates::WalkToTaget);
}

void MerchantController::Update() {
  // Faces the way it walks; standing at the stand it keeps the last facing.
  if (aiLerp && npcItem && state() != MerchantStates::Wait) {
    // Positive x turns it to 180, negative x to 0. Speeds within 0.0001 of zero keep the last
    // facing, so a nearly still merchant doesn't flip about.
    const float vx = aiLerp->velocity().x;
    if (std::fabs(vx) > 1e-4f) npcItem->SetFacing(vx > 0 ? 180 : 0);
  }
  NPCController::Update();
}

bool MerchantController::Arrived() const {
  // A remaining distance of zero counts only once the walk has lasted more than 0.1 s, so a zero
  // read just after setting off doesn't end it. With 0.03 s steps the fourth is the first that can
  // arrive.
  return updateTimer > kArrivalGuard && aiLerp && aiLerp->remainingDistance() == 0;
}

void MerchantController::ReleaseStand() {
  // The stand is cleared only while this merchant is still its holder, so a later holder keeps it.
  // The merchant's own reference goes either way.
  if (Placeholder* stand = stopPosition.get())
    if (stand->holder.get() == gameObject()) stand->SetHolder(nullptr);
  stopPosition = nullptr;
}

void MerchantController::WalkToTaget_Enter() {
  NPCManager* npcs = NPCManager::Instance.get();
  Placeholder* stand = npcs ? npcs->FindMerchants() : nullptr;
  if (!stand) {
    // Nowhere to stand (the stand was taken since it was sent): it turns round unseen.
    eng::LogWarning("MerchantController: no free merchant's stand; the merchant leaves");
    ChangeState(MerchantStates::Death);
    return;
  }
  stopPosition = stand;
  stand->SetHolder(gameObject());
  Play("walk");
  if (aiLerp) {
    aiLerp->SetCanMove(true);
    aiLerp->SetDestination(stand->GetPos(PlaceholderType::Merchant));
  }
}

void MerchantController::WalkToTaget_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  ChangeState(MerchantStates::Wait);
  if (MerchantNPCItem* item = merchantItem.get()) item->ShowEvent();
}

void MerchantController::WalkToTaget_Exit() {
  updateTimer = 0;
}

void MerchantController::Wait_Enter() {
  if (stopPosition && npcItem)
    npcItem->SetFacing(stopPosition->GetRotate(PlaceholderType::Merchant));
  const MerchantNPCItem* item = merchantItem.get();
  if (item && item->merchantData && !item->merchantData->clip.empty())
    Play(item->merchantData->clip);
}

void MerchantController::Death_Enter() {
  // Freed before the walk out begins, so the next merchant can claim the stand while this one is
  // still leaving.
  ReleaseStand();
  // On its way out its event can no longer be answered.
  if (EventManager* events = EventManager::instance.get())
    if (merchantItem) events->Withdraw(merchantItem->eventItemData.get());
  Play("walk");
  NPCManager* npcs = NPCManager::Instance.get();
  if (aiLerp && npcs) {
    aiLerp->SetCanMove(true);
    aiLerp->SetDestination(npcs->GetBornPoint().position);
  }
}

void MerchantController::Death_FixedUpdate() {
  updateTimer += eng::Time::fixedDeltaTime();
  if (!Arrived()) return;
  // Idle comes before the release, so the object goes back to the pool at rest, where SendAway
  // passes it by.
  ChangeState(MerchantStates::Idle);
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->Release(gameObject());
}

void MerchantController::Death_Exit() {
  updateTimer = 0;
}
