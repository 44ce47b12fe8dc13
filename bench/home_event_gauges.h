#pragma once
// What the home's events look like to a player, for the soaks that run them: shown events that
// cannot be seen (their item is gone or its bubble is hidden, or the side list and the shown
// events differ), the longest candidate list of any kind, and the bubbles the carriers keep.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "bench/object_kinds.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/events/event_manager.h"
#include "game/events/events_panel.h"

inline int EventGhosts(const EventManager& events) {
  int ghosts = 0, entries = 0;
  for (const auto& item : events.activeEventsList)
    if (!item || !item->eventInteraction || !item->eventInteraction->activeInHierarchy()) ++ghosts;
  if (events.eventsPanel)
    for (const auto& e : events.eventsPanel->eventsItemList) entries += e ? 1 : 0;
  return ghosts + std::abs(entries - static_cast<int>(events.activeEventsList.size()));
}

inline size_t LongestCandidates(const EventManager& events) {
  size_t longest = 0;
  for (const auto& [type, list] : events.eventsList) longest = std::max(longest, list.size());
  return longest;
}

// An item that can carry an event (a furniture slot, an area point, a guest, the merchant...)
// keeps the bubble of its first showing for good, hidden between showings, and a pooled guest
// keeps it while parked. So the bubbles in the home climb until every carrier ever picked holds
// one: `carriers` is the ceiling of `kept`, and `objects` the objects those kept bubbles are.
struct KeptBubbles {
  int carriers = 0;
  int kept = 0;
  size_t objects = 0;
};

inline size_t HierarchySize(const eng::GameObject& go) {
  size_t n = 1;
  for (eng::Transform* child : go.transform()->children()) n += HierarchySize(*child->gameObject());
  return n;
}

inline KeptBubbles CountKeptBubbles(eng::App& app) {
  KeptBubbles out;
  for (eng::Scene* scene : ObjectKinds::Scenes(app))
    for (eng::GameObject* root : scene->GetRootGameObjects())
      for (EventItemData* item : root->GetComponentsInChildren<EventItemData>(true)) {
        ++out.carriers;
        if (!item->eventInteraction) continue;
        ++out.kept;
        out.objects += HierarchySize(*item->eventInteraction);
      }
  return out;
}
