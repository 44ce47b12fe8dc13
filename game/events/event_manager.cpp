/*
 * Decides when home events appear and tracks which are shown. Items wait in eventsList by type; a
 * timer tick or EventClient asks the generation rules, and a success makes DispatchEvent show a
 * random waiting item and move it to activeEventsList. RecycleEvent ends a showing and, unless the
 * item is the tutorial's or carried by an NPC, puts it back to wait, while Withdraw takes it off
 * both lists. Merchants differ: dispatching one spawns the NPC instead of picking an item. The
 * lists hold references that can go null, so Prune drops dead ones before a pick.
 */
#include "game/events/event_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/base/ya_single_mono.h"
#include "game/events/events_panel.h"
#include "game/guidance/tutorial_manager.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/timers/count_down.h"
#include "game/util/dev_keys.h"

namespace {

bool Ordinary(HomeEventType t) {
  // Goes by the numeric order of HomeEventType, so moving an enumerator changes which kinds count
  // against kMaxOrdinary.
  return static_cast<int>(t) <= static_cast<int>(HomeEventType::Interflow);
}

template <class List>
void Erase(List& list, const EventItemData* item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [item](const eng::Ref<EventItemData>& e) { return e.get() == item; }),
             list.end());
}

template <class List>
bool Holds(const List& list, const EventItemData* item) {
  return std::any_of(list.begin(), list.end(),
                     [item](const eng::Ref<EventItemData>& e) { return e.get() == item; });
}

}  // namespace

void EventManager::Awake() {
  ClaimFirst(instance, this);
}

void EventManager::Init() {
  if (!countDown) {
    auto* timer = gameObject()->AddComponent<CountDown>();
    // Events shown live in memory only, so the minute between decisions is play time too.
    timer->forthwith = true;
    countDown = timer;
  }
  eng::Ref<EventManager> self = this;
  countDown->ActivateCountDown(kCountDownName, timeSpan, [self] {
    if (self) self->OnMinute();
  });
  TutorialManager* guide = TutorialManager::Instance.get();
  if (guide && !guide->HasTutorIalFinish(TutorialType::CatAdoption)) countDown->PauseCountDown();
}

void EventManager::OnMinute() {
  EventTimer();
  if (countDown) countDown->RecycleCountDown(timeSpan);
}

void EventManager::EventTimer() {
  for (HomeEventType t : {HomeEventType::Cat, HomeEventType::Clear, HomeEventType::Merchant,
                          HomeEventType::CatAttraction})
    TriggerEventDetermination(t);
}

void EventManager::EventClient() {
  TriggerEventDetermination(HomeEventType::Interflow);
  TriggerEventDetermination(HomeEventType::Repair);
}

int EventManager::OrdinaryShown() const {
  int n = 0;
  for (const auto& item : activeEventsList)
    if (item && item->eventData && Ordinary(item->eventData->eventType)) ++n;
  return n;
}

void EventManager::TriggerEventDetermination(HomeEventType t) {
  // Each rule that succeeds brings one event; the cap is checked again before each, so two rules
  // of one kind cannot take the ordinary events past it.
  for (EventGenerationRule& rule : eventGenerationRules) {
    // A full home returns before Decide, so the rule's cycle does not advance. With one place left
    // and two rules of an ordinary kind, a first success that shows an event keeps the second rule
    // from being asked.
    if (Ordinary(t) && OrdinaryShown() >= kMaxOrdinary) return;
    if (rule.Decide(t)) DispatchEvent(t);
  }
}

void EventManager::DispatchEvent(HomeEventType t) {
  if (t == HomeEventType::Merchant) {
    // While a Merchant event is shown, no other merchant is spawned.
    for (const auto& item : activeEventsList)
      if (item && item->eventData && item->eventData->eventType == HomeEventType::Merchant) return;
    GameDataManager* store = GameDataManager::Instance.get();
    NPCManager* npcs = NPCManager::Instance.get();
    auto record = store ? store->GetMerchantData() : nullptr;
    if (record && npcs) npcs->SpawnMerchant(record);
    return;
  }
  Prune();
  auto it = eventsList.find(t);
  if (it == eventsList.end()) return;
  std::vector<EventItemData*> open;
  for (const auto& item : it->second)
    if (item && !IsShown(item.get())) open.push_back(item.get());
  // A success with nothing open to show still counts in its rule's cycle, as Decide has already
  // counted it.
  if (open.empty()) return;
  EventItemData* pick =
      open[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(open.size())))];
  ShowEvent(pick);
  // While shown, the item is not a candidate; RecycleEvent offers it again.
  Erase(it->second, pick);
}

void EventManager::AddEventListener(EventItemData* item) {
  if (!item || !item->eventData) return;
  // An item is offered once: a second entry would make its event come up twice as often (an
  // event put back while it was not shown).
  auto& list = eventsList[item->eventData->eventType];
  if (!Holds(list, item)) list.push_back(item);
}

void EventManager::RemoveEventListener(EventItemData* item) {
  if (!item || !item->eventData) return;
  // The list is found by the record's present type, so an item's type must not change while it
  // waits.
  auto it = eventsList.find(item->eventData->eventType);
  if (it != eventsList.end()) Erase(it->second, item);
}

bool EventManager::IsShown(const EventItemData* item) const {
  return item && Holds(activeEventsList, item);
}

void EventManager::ShowEvent(EventItemData* item) {
  if (!item || IsShown(item)) return;
  // Listed before Show, because FinishEvent accepts only items in this list.
  activeEventsList.push_back(item);
  item->Show();
  if (eventsPanel && item->eventData) eventsPanel->CreateEventItem(item->eventData);
}

void EventManager::RecycleEvent(EventItemData* item) {
  if (!item) return;
  // Read before the erase, which would make the answer false. Hiding is the caller's part: this
  // method leaves the bubble as it is.
  const bool wasShown = IsShown(item);
  Erase(activeEventsList, item);
  if (item != tutorial.get() && !item->npcCarried) AddEventListener(item);
  // Only a shown event has an entry; another event of the same name keeps its own.
  if (wasShown && eventsPanel && item->eventData) eventsPanel->RemoveEventItem(item->eventData);
}

// Unlike RecycleEvent, this hides a shown item and does not offer it again.
void EventManager::Withdraw(EventItemData* item) {
  if (!item) return;
  RemoveEventListener(item);
  if (!IsShown(item)) return;
  item->Hide();
  Erase(activeEventsList, item);
  if (eventsPanel && item->eventData) eventsPanel->RemoveEventItem(item->eventData);
}

std::optional<eng::Vec3> EventManager::GetEventPos(const std::string& name) const {
  // Items are in the order they were shown, so the oldest of two events with one name gives the
  // position.
  for (const auto& item : activeEventsList)
    if (item && item->eventData && item->eventData->eventName == name)
      return item->transform()->position();
  return std::nullopt;
}

void EventManager::Prune() {
  auto gone = [](const eng::Ref<EventItemData>& e) { return !e; };
  for (auto& [type, list] : eventsList)
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
  activeEventsList.erase(std::remove_if(activeEventsList.begin(), activeEventsList.end(), gone),
                         activeEventsList.end());
}

// M, O and P go straight to DispatchEvent, past the rules and the cap; E and C still ask the
// rules.
void EventManager::Update() {
  if (DevKeyDown(eng::Key::E)) EventTimer();
  if (DevKeyDown(eng::Key::C)) EventClient();
  if (DevKeyDown(eng::Key::M)) DispatchEvent(HomeEventType::Merchant);
  if (DevKeyDown(eng::Key::O)) DispatchEvent(HomeEventType::CaptureCat);
  if (DevKeyDown(eng::Key::P)) DispatchEvent(HomeEventType::CatAttraction);
}
