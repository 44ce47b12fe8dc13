#pragma once
// The home's side list of the events shown now: special events (cats, strays, the merchant)
// first, the ordinary ones after them. Entries scale in and out; the list hides when its last
// entry has gone.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/events/event_data_ui.h"
#include "game/util/object_template.h"

class HomeEventData;
namespace eng {
class Transform;
}

class EventsPanel : public eng::Component {
 public:
  static constexpr float kScaleSeconds = 0.5f;

  void CreateEventItem(const std::shared_ptr<HomeEventData>& record);
  // Takes away the first entry of the record's name; nothing when there is none.
  void RemoveEventItem(const std::shared_ptr<HomeEventData>& record);

  ObjectTemplate eventNormal;
  ObjectTemplate eventSpecial;
  // Where the entries stand (the panel's own object when unset).
  eng::Ref<eng::Transform> content;
  std::vector<eng::Ref<EventDataUi>> eventsItemList;

 private:
  eng::Transform* Content();
  void Leave(eng::Ref<EventDataUi> entry);
};
