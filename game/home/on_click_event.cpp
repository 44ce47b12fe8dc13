/*
 * Turns a press and release on one object into a tap. Start hooks both pointer events,
 * OnPointerDown stores the time in `time`, and OnPointerUp measures against it and calls Act when
 * the touch was short enough. Act then picks the feature by onClickEventType, which has to be set
 * by whoever adds the component unless the default, Area, is meant.
 */
#include "game/home/on_click_event.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/event_trigger.h"
#include "game/events/event_item_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/area_unlock.h"
#include "game/home/home_tap_links.h"
#include "game/home/unlock_room_panel.h"
#include "game/startup/panel_manager.h"
#include "game/treasures/treasure_item.h"

namespace {
constexpr int kCatteryTutorialStep = 24;
}

void OnClickEvent::Start() {
  eventTrigger = GetComponent<eng::EventTrigger>();
  // An event trigger already on the object is reused, so its other handlers keep working.
  if (!eventTrigger) eventTrigger = gameObject()->AddComponent<eng::EventTrigger>();
  eventTrigger->Add(eng::EventTriggerType::PointerDown,
                    eng::WeakBind(this, [](OnClickEvent& self, eng::PointerEventData&) {
                      self.OnPointerDown();
                    }));
  eventTrigger->Add(
      eng::EventTriggerType::PointerUp,
      eng::WeakBind(this, [](OnClickEvent& self, eng::PointerEventData&) { self.OnPointerUp(); }));
}

void OnClickEvent::OnPointerDown() {
  time = static_cast<float>(eng::Time::time());
  eng::LogInfo("点击事件  OnPointerDown");
}

void OnClickEvent::OnPointerUp() {
  const float elapsed = static_cast<float>(eng::Time::time()) - time;
  eng::LogInfo("点击事件  OnClickEvent: " + std::to_string(elapsed));
  // The limit itself still counts: pressed at 10.00 and released at 10.12 acts, released at 10.30
  // does not.
  if (elapsed > kTapSeconds) return;
  eng::LogInfo("点击事件  OnClickEvent---------");
  Act();
}

void OnClickEvent::Act() {
  switch (onClickEventType) {
    case OnClickEventType::Area: {
      PanelManager* panels = PanelManager::Instance.get();
      UnlockRoomPanel* room = panels ? panels->unlockRoom_panel.get() : nullptr;
      // The area is looked up through the parents because the sign is a child of the area's
      // object.
      if (room) room->Init(GetComponentInParent<AreaUnlock>());
      break;
    }
    case OnClickEventType::CashierDesk:
      HomeTapLinks::OpenAssistantPanel();
      break;
    case OnClickEventType::Treasure:
      if (auto* chest = GetComponent<TreasureItem>()) chest->OnClickSelf();
      break;
    case OnClickEventType::CatHome:
      // The tutorial step is completed in the opened callback, so a tap that opens no cattery does
      // not advance the tutorial.
      HomeTapLinks::OpenCattery([] {
        if (TutorialManager* tutorial = TutorialManager::Instance.get())
          tutorial->CompleteTutorial(kCatteryTutorialStep);
      });
      break;
    case OnClickEventType::merchant:
      if (auto* event = GetComponentInParent<EventItemData>()) event->FinishEvent();
      break;
  }
}
