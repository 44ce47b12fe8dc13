#pragma once
// The component that carries one home event on a furniture slot, an area point or an NPC.
//
// SHELL: until the home events are built it only keeps its event record, so the places that
// events appear at exist and can be counted; showing the bubble, completing it and paying its
// rewards come with the events. Every call is recorded in `calls` for tests.
//
// The home events must fill this interface:
//   Init(eventData)    keep the record and register as a candidate of its type with the manager
//   FinishEvent()      the player completed the event (a tap on the merchant's bubble)
#include <memory>

#include "engine/core/component.h"
#include "game/data/home_event_data.h"
#include "game/util/shell_calls.h"

class EventItemData : public eng::Component {
 public:
  void Init(std::shared_ptr<HomeEventData> data) {
    calls.Record("Init", data ? data->eventName : std::string());
    eventData = std::move(data);
  }

  void FinishEvent() { calls.Record("FinishEvent", eventData ? eventData->eventName : ""); }

  std::shared_ptr<HomeEventData> eventData;
  ShellCalls calls;
};
