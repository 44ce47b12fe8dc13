/*
 * Fills a list entry from an event record and keeps only the event's name, which a press turns
 * into a position for the home camera through the event manager.
 */
#include "game/events/event_data_ui.h"

#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/home_event_data.h"
#include "game/events/event_manager.h"
#include "game/home/camera_move.h"
#include "game/ui/sprite_lookup.h"

void EventDataUi::Start() {
  if (!button) button = GetComponent<eng::Button>();
  if (button) button->onClick.Add(eng::WeakBind(this, [](EventDataUi& self) { self.OnPress(); }));
}

void EventDataUi::Init(const HomeEventData& record) {
  eventName = record.eventName;
  if (des) des->SetText(record.eventDes);
  if (icon) ShowSprite(icon.get(), LookupSprite(record.icon));
  // An empty frameIcon leaves the frame's picture as it was.
  if (iconFram && !record.frameIcon.empty())
    ShowSprite(iconFram.get(), LookupSprite(record.frameIcon));
}

void EventDataUi::OnPress() {
  EventManager* events = EventManager::instance.get();
  CameraMove* camera = CameraMove::Instance.get();
  if (!events || !camera) return;
  // Looked up at press time, since the event may have ended after the entry was filled.
  if (auto at = events->GetEventPos(eventName)) camera->VoluntarilyMove(*at, nullptr);
}
