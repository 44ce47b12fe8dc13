#pragma once
// The real main scene on a first-start save, with its event manager, side list and pooled
// bubbles; generation rules are the test's own. Events are observed as the player sees them:
// bubbles and mess in the home, entries in the side list.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/data/home_event_data.h"
#include "game/events/event_item_data.h"
#include "game/events/event_manager.h"
#include "game/events/events_panel.h"
#include "tests/game/ui/shell_fixture.h"

namespace events_test {

class EventHome {
 public:
  explicit EventHome(game_test::GameTestEnv& env, shell_test::ShellOptions o = {})
      : shell(env, o), env(env) {
    events = EventManager::instance.get();
    panel = events ? events->eventsPanel.get() : nullptr;
    if (events) events->eventGenerationRules.clear();
  }

  // A rule for `type` that wins every draw, `room` + 1 times per cycle of 100 decisions.
  void AlwaysRule(HomeEventType type, int room = 50) {
    EventGenerationRule rule;
    rule.homeEventType = type;
    rule.maxNum = room;
    rule.maxDecide = 100;
    rule.decideSuccess = 1;
    events->eventGenerationRules.push_back(rule);
  }

  // A record of `type` paying `hearts` hearts, with a mess picture when asked.
  std::shared_ptr<HomeEventData> Record(HomeEventType type, const std::string& name, int hearts = 2,
                                        bool mess = false) const {
    auto record = std::make_shared<HomeEventData>();
    record->eventName = name;
    record->eventDes = name + " 的说明";
    record->eventType = type;
    record->icon = "Assets/ProjectRes/UI/icon_broom.png";
    record->frameIcon = "Assets/ProjectRes/UI/event_bubble.png";
    record->offset = {0, 0.7f, 0};
    if (mess) record->rubbish = {"Assets/ProjectRes/Home/rubbish_crumbs.png"};
    if (hearts > 0) {
      record->baseReward = shell.Line("Item_Satisfaction", hearts);
      record->baseReward.random = false;
    }
    return record;
  }

  // An event item standing at `at` in the home, offered to the manager as a slot's is.
  EventItemData* Place(std::shared_ptr<HomeEventData> record, eng::Vec3 at) {
    eng::GameObject* go = eng::GameObject::Create("TestEvent_" + record->eventName);
    go->transform()->SetPosition(at);
    EventItemData* item = go->AddComponent<EventItemData>();
    item->Initialize(std::move(record));
    return item;
  }

  // The event items whose bubble the player can see now.
  std::vector<EventItemData*> Bubbles() const {
    std::vector<EventItemData*> out;
    for (const auto& item : events->activeEventsList)
      if (item && item->eventInteraction && item->eventInteraction->activeInHierarchy())
        out.push_back(item.get());
    return out;
  }
  int BubblesOf(HomeEventType type) const {
    int n = 0;
    for (EventItemData* item : Bubbles()) n += item->eventData->eventType == type;
    return n;
  }
  // The side list's entries on screen, top to bottom, by the description they show.
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    if (!PanelShown()) return out;
    eng::Transform* list = panel->content ? panel->content.get() : panel->transform();
    for (eng::Transform* child : list->children()) {
      auto* entry = child->gameObject()->GetComponent<EventDataUi>();
      if (entry && child->gameObject()->activeInHierarchy() && entry->des)
        out.push_back(entry->des->text());
    }
    return out;
  }
  bool PanelShown() const { return panel && panel->gameObject()->activeInHierarchy(); }

  shell_test::Shell shell;
  game_test::GameTestEnv& env;
  EventManager* events = nullptr;
  EventsPanel* panel = nullptr;
};

}  // namespace events_test
