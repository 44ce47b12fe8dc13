#pragma once
// The home events as the main scene places them, from the scene's "events" settings: the event
// manager with its minute countdown and generation rules, the tutorial's event item, the pooled
// bubbles, the guests' chat event and the side list of shown events.
//
//   "events": {"rules": [{"homeEventType": "Clear", "maxNum": 3, "maxDecide": 5, "minDecide": 1,
//                         "decideDelta": 0.1, "decideSuccess": 0.3}, ...],
//              "customerEvent": "<HomeEventData asset>",
//              "tutorialEvent": {"event": "<HomeEventData asset>", "x": 0, "y": 0}}
#include <nlohmann/json.hpp>
#include <vector>

#include "game/events/event_generation_rule.h"

class EventManager;
namespace eng {
class ComponentRegistry;
}
class NPCManager;
class StaticDataSet;
namespace eng {
class GameObject;
}

namespace event_scene_setup {

// The rules of a settings "rules" array; an entry naming no known kind is left out (logged).
std::vector<EventGenerationRule> ReadRules(const nlohmann::ordered_json& rules);
// Builds the manager and gives the guests (when `npcs` is set) their chat event.
EventManager* Build(const nlohmann::ordered_json& settings, const StaticDataSet* data,
                    NPCManager* npcs);
// The prefab types of the side list ("EventsPanel", "EventDataUi").
void RegisterTypes(eng::ComponentRegistry& registry);
// The side list on the home canvas; joins the manager when both exist.
void BuildPanel(eng::GameObject* homeCanvas);

}  // namespace event_scene_setup
