#pragma once
// SHELL: stands in for the home events until they are built. It holds the manager's place and
// slot in the main scene so the store's start sequence calls it in its turn, and it takes the
// guests' chat-event candidacy calls; each call is recorded in `calls` for tests and none of them
// shows an event yet, so every guest orders as usual.
//
// The home events must fill this interface:
//   Init()                     start the event countdown and restore the events of the save (once,
//                              at the store's start, after the tasks and before the NPCs)
//   AddEventListener(item)     a guest walking to its chair offers its event item as a candidate
//   RemoveEventListener(item)  the seated guest was not picked: it is no longer a candidate
//   EventClient()              a guest arrived: the customer-arrival event check may pick one
//   IsShown(item)              the item's event is among the events now shown
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/events/event_item_data.h"
#include "game/util/shell_calls.h"

class EventManager : public eng::Component {
 public:
  static inline eng::Ref<EventManager> instance;

  void Init() { calls.Record("Init"); }
  void AddEventListener(EventItemData* item) { calls.Record("AddEventListener", Owner(item)); }
  void RemoveEventListener(EventItemData* item) {
    calls.Record("RemoveEventListener", Owner(item));
  }
  void EventClient() { calls.Record("EventClient"); }
  bool IsShown(EventItemData* item) {
    calls.Record("IsShown", Owner(item));
    return false;
  }

  ShellCalls calls;

 protected:
  void Awake() override { ClaimFirst(instance, this); }

 private:
  static std::string Owner(EventItemData* item) {
    return item ? item->gameObject()->name() : std::string();
  }
};
