/*
 * Keeps eventsItemList and the entry objects on screen in step as events start and end. An entry
 * is built from one of two templates, scaled in and listed; on removal it leaves the list at once,
 * while its object shrinks and is destroyed when the tween completes.
 */
#include "game/events/events_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/tween.h"
#include "game/data/home_event_data.h"

namespace {

// Depends on the numeric order of HomeEventType: kinds up to and including Interflow are ordinary,
// so a new kind's value decides its group.
bool Special(HomeEventType t) {
  return static_cast<int>(t) > static_cast<int>(HomeEventType::Interflow);
}

}  // namespace

eng::Transform* EventsPanel::Content() {
  return content ? content.get() : transform();
}

void EventsPanel::CreateEventItem(const std::shared_ptr<HomeEventData>& record) {
  if (!record) return;
  if (eventsItemList.empty()) gameObject()->SetActive(true);
  const bool special = Special(record->eventType);
  const ObjectTemplate& made = special ? eventSpecial : eventNormal;
  eng::GameObject* go = made ? made.build(Content()) : nullptr;
  EventDataUi* entry = go ? go->GetOrAddComponent<EventDataUi>() : nullptr;
  if (!entry) return;
  go->SetActive(true);
  // The sibling order and the list order change together: the newest special entry goes first in
  // both.
  if (special) go->transform()->SetAsFirstSibling();
  entry->Init(*record);
  go->transform()->SetLocalScale({0, 0, 0});
  eng::Tweens::Scale(go->transform(), 1.0f, kScaleSeconds);
  if (special)
    eventsItemList.insert(eventsItemList.begin(), entry);
  else
    eventsItemList.push_back(entry);
}

void EventsPanel::RemoveEventItem(const std::shared_ptr<HomeEventData>& record) {
  if (!record) return;
  auto it = std::find_if(
      eventsItemList.begin(), eventsItemList.end(),
      [&](const eng::Ref<EventDataUi>& e) { return e && e->eventName == record->eventName; });
  if (it == eventsItemList.end()) return;
  eng::Ref<EventDataUi> entry = *it;
  // Erased before the shrink, so a second removal of the same name finds the next entry and not
  // this one.
  eventsItemList.erase(it);
  Leave(entry);
}

void EventsPanel::Leave(eng::Ref<EventDataUi> entry) {
  eng::Transform* t = entry->transform();
  eng::Ref<EventsPanel> self = this;
  // Stops a scale-in that may still be running, which would work against the shrink.
  eng::Tweens::Kill(t);
  eng::Tweens::Scale(t, 0.0f, kScaleSeconds).OnComplete([self, entry] {
    if (entry) eng::GameObject::Destroy(entry->gameObject());
    // A new entry may have come while this one shrank: hide only when none is left now.
    if (self && self->eventsItemList.empty()) self->gameObject()->SetActive(false);
  });
}
