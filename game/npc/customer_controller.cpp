/*
 * Runs a guest's visit as a state machine: walk to a chair, wait for a waiter, choose, eat, pay
 * and walk back out. Most handlers move the guest on themselves, while WaitTalk and WaitFood have
 * no handlers and last until another object changes the state. During the visit the guest holds a
 * chair and a waiter, and both must be let go before it heads for the exit. updateTimer times the
 * two walks; customerTimer times waiting, choosing and eating.
 */
#include "game/npc/customer_controller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/static_game_data.h"
#include "game/events/event_item_data.h"
#include "game/events/event_manager.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/npc_ai_action.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/placeholder.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/ui/top_canvas_manager.h"
#include "game/util/scene_object_pool.h"

namespace {

// The count must match the entries; a new state needs a name here and a row in the table below.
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
// After the state, a row lists its enter and update handlers, a slot unused here, and its exit
// handler. Handlers left out mean nothing runs at that point.
constexpr C::Fsm::Row kCustomerTable[] = {
    {CustomerStates::Idle, &C::Idle_Enter},
    {CustomerStates::WalkToTable, &C::WalkToTable_Enter, &C::WalkToTable_Update, nullptr,
     &C::WalkToTable_Exit},
    {CustomerStates::Wait, &C::Wait_Enter, &C::Wait_Update, nullptr, &C::Wait_Exit},
    {CustomerStates::WaitTalk},
    {CustomerStates::DecideFood, &C::DecideFood_Enter, &C::DecideFood_Update},
    {CustomerStates::WaitFood},
    {CustomerStates::Eat, &C::Eat_Enter, &C::Eat_Update, nullptr, &C::Eat_Exit},
    {CustomerStates::Leave, &C::Leave_Enter},
    {CustomerStates::Destroy, &C::Destroy_Enter, &C::Destroy_Update}};

}  // namespace

CustomerController::CustomerController()
    : NPCController(*this, kCustomerTable, eng::NamesFrom(kCustomerStateNames), "Customer") {}

// Gives null when the guest carries another kind of item, so callers check the result.
CustomerNPCItem* CustomerController::item() const {
  return dynamic_cast<CustomerNPCItem*>(npcItem.get());
}

// Prepares the guest for a new visit and clears what an earlier one may have left: waiter, dish,
// path, timers and seated pose.
void CustomerController::EnterState() {
  Link();
  if (!nPCAIAction) nPCAIAction = gameObject()->GetComponent<NPCAIAction>();
  if (!eventItem) eventItem = gameObject()->GetComponent<EventItemData>();
  assistant = nullptr;
  tablefood = nullptr;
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
  // Sitting down hangs the guest under its chair, so the original parent is kept for Destroy_Enter
  // to restore. It must be set before the state change, because a guest that finds no chair goes
  // straight to Destroy.
  tran = transform()->parent();
  ChangeState(CustomerStates::WalkToTable);
}

void CustomerController::Update() {
  // Walkers face the way they go; seated ones keep the chair's facing.
  if (aiLerp && aiLerp->canMove() && npcItem) {
    const float vx = aiLerp->velocity().x;
    // A speed of 0.0001 or less keeps the last facing, so a guest that stands still does not flip.
    // Moving right gives 180, moving left 0.
    if (std::fabs(vx) > 1e-4f) npcItem->SetFacing(vx > 0 ? 180 : 0);
  }
  NPCController::Update();
}

bool CustomerController::Arrived() const {
  // The guard time keeps a distance of zero read just after a walk began from counting as an
  // arrival. It works if updateTimer starts each walk at zero.
  return updateTimer > kArrivalGuard && aiLerp && aiLerp->remainingDistance() == 0;
}

void CustomerController::ShowSide(bool side) {
  if (CustomerNPCItem* it = item()) {
    if (it->rabbitObject) it->rabbitObject->SetActive(!side);
    if (it->rabbitSideObject) it->rabbitSideObject->SetActive(side);
  }
}

void CustomerController::ReleaseChair() {
  // Clears both ends of the link. A second call does nothing, so the ways out can call it without
  // checking first.
  if (chairHolder) chairHolder->SetHolder(nullptr);
  chairHolder = nullptr;
}

void CustomerController::ForgetAssistant() {
  // The waiter is told before the reference is dropped, so it does not go on serving a guest that
  // has left.
  if (AssistantController* waiter = assistant.get()) waiter->LetGo(this);
  assistant = nullptr;
}

std::string CustomerController::FoodSprite() const {
  const CustomerNPCItem* it = item();
  return it ? it->foodSprite : std::string();
}

// Ends the visit early and without payment, since Pay is called from Leave_Enter alone.
void CustomerController::EventFinish() {
  ReleaseChair();
  ForgetAssistant();
  ChangeState(CustomerStates::Destroy);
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
  // The chair is claimed when the walk begins, not on arrival, so it is marked as taken while the
  // guest is still on its way.
  chair->SetHolder(gameObject());
  Play("walk");
  if (aiLerp) aiLerp->SetDestination(chair->transform()->position());
  if (EventManager* events = EventManager::instance.get()) {
    // Offers the guest's event for a chat; Wait_Enter checks later whether it is being shown.
    events->AddEventListener(eventItem.get());
    events->EventClient();
  }
}

void CustomerController::WalkToTable_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  if (!chairHolder) {
    // The chair went away under the guest (its slot was rebuilt): nothing to sit on.
    ChangeState(CustomerStates::Destroy);
    return;
  }
  // Stops the path movement before the guest is placed, so it is not pulled off the seat. It also
  // keeps Update from changing the facing set below.
  aiLerp->SetCanMove(false);
  bool veer = false;
  // GetPos also reports through veer whether this seat needs the side pose.
  const eng::Vec3 seat = chairHolder->GetPos(PlaceholderType::Chair, veer);
  isDown = veer;
  transform()->SetParent(chairHolder->transform(), true);
  transform()->SetPosition(seat);
  // The depth offset is the seat's height above the chair's origin plus kSeatDepth: a seat at y
  // 2.5 on a chair at y 2.0 gives 0.5 + kSeatDepth. Destroy_Enter sets it back to 0.
  if (npcItem) npcItem->depthFeet = seat.y - chairHolder->transform()->position().y + kSeatDepth;
  if (CustomerNPCItem* it = item()) {
    it->RatateRabbit(chairHolder->GetRotate(PlaceholderType::Chair));
    it->ShowSeated(true);
  } else if (npcItem) {
    npcItem->SetFacing(chairHolder->GetRotate(PlaceholderType::Chair));
  }
  ShowSide(isDown);
  ChangeState(CustomerStates::Wait);
}

void CustomerController::WalkToTable_Exit() {
  // Destroy_Update uses the same timer for the walk out, so its arrival guard has to start from
  // zero again.
  updateTimer = 0;
}

void CustomerController::Wait_Enter() {
  Play(isDown ? "side" : "down", isDown);
  EventManager* events = EventManager::instance.get();
  // A guest whose event is on show waits for the talk, with no patience ring. Otherwise the event
  // is withdrawn from the listeners and the ring starts.
  if (events && eventItem && events->IsShown(eventItem.get())) {
    ChangeState(CustomerStates::WaitTalk);
    return;
  }
  if (events) events->RemoveEventListener(eventItem.get());
  if (npcItem) npcItem->ShowWaitState(kPatience);
}

void CustomerController::Wait_Update() {
  // Patience only runs out while every waiter is busy; the ring keeps its own clock.
  NPCManager* npcs = NPCManager::Instance.get();
  AssistantController* free = npcs ? npcs->FindAssistant() : nullptr;
  if (!free) customerTimer += eng::Time::deltaTime();
  // A frame that finds a free waiter adds no time, so the guest cannot give up in the same frame
  // in which it could be served.
  if (customerTimer >= kPatience) {
    if (npcItem) npcItem->HideWaitState();
    if (npcAnimController) npcAnimController->PlayEmoji(EmojiType::Anger);
    ReleaseChair();
    ForgetAssistant();
    ChangeState(CustomerStates::Destroy);
    return;
  }
  if (!assistant && free) {
    customerTimer = 0;
    assistant = free;
    // The waiter learns its guest before its state changes, because the walk needs someone to go
    // to. The guest itself stays in Wait.
    free->SetCustomer(this);
    free->ChangeState(AssistantStates::WalkToCustomer);
  }
}

void CustomerController::Wait_Exit() {
  customerTimer = 0;
}

void CustomerController::DecideFood_Enter() {
  customerTimer = 0;
}

void CustomerController::DecideFood_Update() {
  // Leaving Wait resets the timer but not the ring, so the ring is taken down here.
  if (npcItem) npcItem->HideWaitState();
  customerTimer += eng::Time::deltaTime();
  if (customerTimer < kChoosing) return;
  customerTimer = 0;
  // The waiter starts cooking as the guest enters WaitFood, which has no handlers of its own.
  if (assistant) assistant->ChangeState(AssistantStates::Cook);
  ChangeState(CustomerStates::WaitFood);
}

void CustomerController::Eat_Enter() {
  if (nPCAIAction) nPCAIAction->ChangeState(NPCAIAction::States::Start);
  // Without a chair no dish appears, but Eat_Update still runs its time and the guest pays as
  // usual.
  if (!chairHolder) return;
  tablefood = chairHolder->CreateFoodTable(FoodSprite());
  if (!tablefood) return;
  auto* food = tablefood->GetComponent<eng::SpriteRenderer>();
  auto* chairSprite = chairHolder->gameObject()->GetComponent<eng::SpriteRenderer>();
  // A chair drawn in front of its table (order 4) would hide the dish under it.
  if (chairSprite && chairSprite->sortingOrder() == 4) {
    if (food) food->SetSortingOrder(6);
    if (tran) tablefood->transform()->SetParent(tran.get(), true);
  } else if (food) {
    food->SetSortingOrder(5);
  }
}

void CustomerController::Eat_Update() {
  customerTimer += eng::Time::deltaTime();
  if (customerTimer < kEating) return;
  customerTimer = 0;
  ChangeState(CustomerStates::Leave);
}

void CustomerController::Eat_Exit() {
  // The dish goes to the pool, or is switched off if there is none. The reference is dropped
  // either way, so a later visit cannot touch a dish already handed back.
  if (tablefood) {
    if (SceneObjectPool* pool = SceneObjectPool::Instance.get())
      pool->PutObject(tablefood.get(), 0.1f);
    else
      tablefood->SetActive(false);
  }
  tablefood = nullptr;
  if (nPCAIAction) nPCAIAction->ChangeState(NPCAIAction::States::Stop);
}

// A state that is passed through at once: the guest pays, lets go of its chair and waiter and
// heads for the exit.
void CustomerController::Leave_Enter() {
  ShowSide(false);
  Play("walk");
  // Paid before the guest moves off, so the drops appear where it sat.
  Pay();
  ReleaseChair();
  ForgetAssistant();
  ChangeState(CustomerStates::Destroy);
}

void CustomerController::Pay() {
  GameDataManager* store = GameDataManager::Instance.get();
  StaticGameData* data = store ? store->staticGameData.get() : nullptr;
  if (!data) {
    eng::LogWarning("CustomerController: no game data, the guest leaves without paying");
    return;
  }
  std::vector<RewardItemData> lines = data->GetCustomerRewardItemDatas(0);
  // The store is credited with all lines together, before the loop deals with showing them one by
  // one.
  store->SetRewardItemDatas(lines, DataSource::Customer_Drops);
  const eng::Vec3 here = transform()->position();
  for (const RewardItemData& line : lines) {
    if (!line.reaward) continue;
    if (line.reaward->itemType == ItemType::Satisfaction) {
      // The guest shows quantity and extra apart, while the top bar shows their sum: 5 and 2
      // appear there as 7.
      if (CustomerNPCItem* it = item()) it->ShowSatisfac(line.quantity, line.extra);
      if (TopCanvasManager* top = TopCanvasManager::Instance.get())
        top->ShowGetReward(ItemType::Satisfaction, line.quantity + line.extra);
    } else if (DropRewardManager* drops = DropRewardManager::Instance.get()) {
      drops->CreateReward(line, here);
    }
  }
}

void CustomerController::Destroy_Enter() {
  // A guest on its way out can no longer be chatted with, nor its chat picked for later.
  if (EventManager* events = EventManager::instance.get()) events->Withdraw(eventItem.get());
  if (nPCAIAction) nPCAIAction->ChangeState(NPCAIAction::States::Stop);
  // Undoes the seating step by step, starting with the movement that WalkToTable_Update switched
  // off. For a guest that never sat down these resets change little, so each way out can use this
  // state.
  if (aiLerp) aiLerp->SetCanMove(true);
  transform()->SetParent(tran.get(), true);
  if (npcItem) npcItem->depthFeet = 0;
  if (CustomerNPCItem* it = item()) it->ShowSeated(false);
  isDown = false;
  ShowSide(false);
  Play("walk");
  NPCManager* npcs = NPCManager::Instance.get();
  // The way out leads back to the born point.
  if (aiLerp && npcs) aiLerp->SetDestination(npcs->GetBornPoint().position);
}

void CustomerController::Destroy_Update() {
  updateTimer += eng::Time::deltaTime();
  if (!Arrived()) return;
  updateTimer = 0;
  ChangeState(CustomerStates::Idle);
  // Removes an emoji left from the visit, such as the anger shown when patience ran out.
  if (npcAnimController) npcAnimController->PlayEmoji(EmojiType::None);
  // Comes last because it hands the guest's object back, and nothing here should use the guest
  // after that.
  if (NPCManager* npcs = NPCManager::Instance.get()) npcs->Release(gameObject());
}
