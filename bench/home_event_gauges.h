#pragma once
// What the home's events look like to a player, for the soaks that run them: shown events that
// cannot be seen (their item is gone or its bubble is hidden, or the side list and the shown
// events differ), and the longest candidate list of any kind.
#include <algorithm>
#include <cstdlib>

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
