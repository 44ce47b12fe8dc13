#pragma once
// The home's events: for each kind the candidate event items that could be shown, the events
// shown now (at most three ordinary ones at a time; cats, strays and the merchant come on top),
// and the decisions that bring new ones — once a minute on the "EventTime" countdown and each
// time a guest takes a chair. The side panel lists what is shown.
//
// Candidates are offered by the items themselves (furniture slots and area points as the home is
// built, a guest while it walks to its chair); an item already shown is never picked again, and
// an item carried by a guest or the merchant is not offered again by finishing it.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/datetime.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/data/data_enums.h"
#include "game/events/event_generation_rule.h"
#include "game/events/event_item_data.h"

class CountDown;
class EventsPanel;

class EventManager : public eng::Component {
 public:
  static inline eng::Ref<EventManager> instance;
  static constexpr const char* kCountDownName = "EventTime";
  // Ordinary events (tidy, repair, chat, cat) shown at once, at most.
  static constexpr int kMaxOrdinary = 3;

  // Starts the minute countdown (paused until the cat-adoption tutorial is over). Candidates
  // offered while the home was built are kept.
  void Init();
  // The minute check: cat, tidying, merchant and stray-attraction decisions.
  void EventTimer();
  // A guest took a chair: chat and repair decisions.
  void EventClient();
  void TriggerEventDetermination(HomeEventType t);
  void DispatchEvent(HomeEventType t);

  // Makes the item a candidate; one already offered is not offered twice.
  void AddEventListener(EventItemData* item);
  void RemoveEventListener(EventItemData* item);
  // Shows the item's event unless it is shown already.
  void ShowEvent(EventItemData* item);
  // The item's event is over: no longer shown and, unless it is the tutorial's or carried by an
  // NPC, a candidate again.
  void RecycleEvent(EventItemData* item);
  // The item's holder went away (a guest leaving, a pooled NPC): it is neither a candidate nor
  // shown any more, and is not offered again.
  void Withdraw(EventItemData* item);
  bool IsShown(const EventItemData* item) const;
  // Where the first shown event of that name stands; nothing when none is shown.
  std::optional<eng::Vec3> GetEventPos(const std::string& name) const;
  // Shown events of the ordinary kinds.
  int OrdinaryShown() const;

  std::map<HomeEventType, std::vector<eng::Ref<EventItemData>>> eventsList;
  std::vector<eng::Ref<EventItemData>> activeEventsList;
  std::vector<EventGenerationRule> eventGenerationRules;
  eng::Ref<EventsPanel> eventsPanel;
  eng::Ref<CountDown> countDown;
  eng::Ref<EventItemData> tutorial;
  eng::TimeSpan timeSpan = eng::TimeSpan::FromMinutes(1);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void OnMinute();
  // Drops entries whose items are gone (a destroyed object reads as empty).
  void Prune();
};
