/*
 * Turns the scene's event settings into live objects and ties them to the guests and the home
 * canvas. Build reads the rules, wraps the guests' builder so that guests built later carry the
 * chat event, makes the tutorial's item and only then activates the manager. BuildPanel finds the
 * manager through EventManager::instance, so it has to come after Build for the two to be joined.
 * Settings that cannot be read are logged, and the manager is built all the same.
 */
#include "game/events/event_scene_setup.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/json_fields.h"
#include "game/data/static_data_reader.h"
#include "game/events/event_item_data.h"
#include "game/events/event_manager.h"
#include "game/events/events_panel.h"
#include "game/npc/npc_manager.h"
#include "game/ui/game_prefabs.h"

namespace event_scene_setup {

namespace {

// The spellings the settings use for "homeEventType". A kind without a pair here cannot be parsed,
// so ReadRule would drop its rules.
constexpr eng::EnumNames<HomeEventType, 7> kTypeNames{{{
    {HomeEventType::Cat, "Cat"},
    {HomeEventType::Clear, "Clear"},
    {HomeEventType::Repair, "Repair"},
    {HomeEventType::Interflow, "Interflow"},
    {HomeEventType::CatAttraction, "CatAttraction"},
    {HomeEventType::CaptureCat, "CaptureCat"},
    {HomeEventType::Merchant, "Merchant"},
}}};

constexpr const char* kPanelPrefab = "Prefabs/Home/EventsPanel";
constexpr const char* kNormalEntry = "Prefabs/Home/EventNormal";
constexpr const char* kSpecialEntry = "Prefabs/Home/EventSpecial";

// Gives nothing for an unknown kind; a field that cannot be read throws JsonFieldError instead,
// which ReadRules catches.
std::optional<EventGenerationRule> ReadRule(const Json& in) {
  EventGenerationRule rule;
  std::string type;
  json_fields::Read(in, "homeEventType", type);
  std::optional<HomeEventType> kind = kTypeNames.Parse(type);
  if (!kind) {
    eng::LogError("events: rule of unknown kind \"" + type + "\" left out");
    return std::nullopt;
  }
  rule.homeEventType = *kind;
  json_fields::Read(in, "maxNum", rule.maxNum);
  json_fields::Read(in, "maxDecide", rule.maxDecide);
  json_fields::Read(in, "minDecide", rule.minDecide);
  json_fields::Read(in, "decideDelta", rule.decideDelta);
  json_fields::Read(in, "decideSuccess", rule.decideSuccess);
  return rule;
}

std::shared_ptr<HomeEventData> Record(const Json& settings, const char* key,
                                      const StaticDataSet* data) {
  std::string name;
  json_fields::Read(settings, key, name);
  // An absent name means the event is not wanted and passes silently; only a name that is given
  // but not found is logged. Callers get null in both cases and skip their part.
  if (name.empty() || !data) return nullptr;
  auto record = data->Find<HomeEventData>(name);
  if (!record) eng::LogError(std::string("events: ") + key + " names no event \"" + name + "\"");
  return record;
}

// Every guest's copy carries the chat event; the guest offers it itself while it sits down.
void GiveGuestsTheirChat(NPCManager* npcs, std::shared_ptr<HomeEventData> chat) {
  if (!npcs || !npcs->customer || !chat) return;
  // The old builder is copied out before the field is replaced, so the wrapper calls that one and
  // not itself. Running this twice on one manager would nest two wrappers.
  auto build = npcs->customer.build;
  npcs->customer.build = [build, chat](eng::Transform* parent) {
    eng::GameObject* go = build(parent);
    if (EventItemData* item = go ? go->GetComponent<EventItemData>() : nullptr) {
      item->npcCarried = true;
      item->Initialize(chat);
    }
    return go;
  };
}

void BuildTutorialEvent(EventManager* manager, const Json& settings, const StaticDataSet* data) {
  const Json* entry = json_fields::Find(settings, "tutorialEvent");
  if (!entry || !entry->is_object()) return;
  auto record = Record(*entry, "event", data);
  // Checked before the object is created, so a bad setting leaves no empty "TutorialEvent" in the
  // scene and manager->tutorial stays unset.
  if (!record) return;
  float x = 0, y = 0;
  json_fields::Read(*entry, "x", x);
  json_fields::Read(*entry, "y", y);
  eng::GameObject* go = eng::GameObject::Create("TutorialEvent");
  go->transform()->SetPosition({x, y, 0});
  // Never offered: only the home-event tutorial shows it.
  EventItemData* item = go->AddComponent<EventItemData>();
  manager->tutorial = item;
  // The lesson shows the same mess every time.
  item->eventData = record;
  // Takes the first entry instead of a varying one; the check is needed because front() on an
  // empty list is undefined.
  if (!record->rubbish.empty()) item->SetRubbish(record->rubbish.front());
}

}  // namespace

std::vector<EventGenerationRule> ReadRules(const Json& rules) {
  std::vector<EventGenerationRule> out;
  if (!rules.is_array()) return out;
  for (const Json& entry : rules) {
    // The try sits inside the loop so that one bad entry costs only itself: of three rules with a
    // broken second, the first and third are kept, in their order.
    try {
      if (auto rule = ReadRule(entry)) out.push_back(*rule);
    } catch (const JsonFieldError& e) {
      eng::LogError(std::string("events: rule left out: ") + e.what());
    }
  }
  return out;
}

EventManager* Build(const Json& settings, const StaticDataSet* data, NPCManager* npcs) {
  eng::GameObject* go = eng::GameObject::Create("EventManager");
  // Kept inactive so that the manager's Awake waits for SetActive(true) below, when its rules and
  // tutorial item are already in place.
  go->SetActive(false);
  auto* manager = go->AddComponent<EventManager>();
  const Json* events = settings.is_object() ? json_fields::Find(settings, "events") : nullptr;
  if (events && events->is_object()) {
    // One try covers three steps in order. If "customerEvent" cannot be read, the rules already
    // stored stay, but the chat and the tutorial event are both skipped.
    try {
      if (const Json* rules = json_fields::Find(*events, "rules"))
        manager->eventGenerationRules = ReadRules(*rules);
      GiveGuestsTheirChat(npcs, Record(*events, "customerEvent", data));
      BuildTutorialEvent(manager, *events, data);
    } catch (const JsonFieldError& e) {
      eng::LogError(std::string("events settings: ") + e.what());
    }
  }
  go->SetActive(true);
  return manager;
}

void RegisterTypes(eng::ComponentRegistry& registry) {
  registry.Register<EventsPanel>(
      "EventsPanel", [](EventsPanel& p, eng::PropertyReader& r) { r.Bind("content", p.content); });
  registry.Register<EventDataUi>("EventDataUi", [](EventDataUi& e, eng::PropertyReader& r) {
    r.Bind("des", e.des);
    r.Bind("icon", e.icon);
    r.Bind("iconFram", e.iconFram);
    r.Bind("button", e.button);
  });
}

void BuildPanel(eng::GameObject* homeCanvas) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!prefabs || !homeCanvas) return;
  eng::GameObject* go = prefabs->Instantiate(kPanelPrefab, homeCanvas->transform());
  if (!go) return;
  // Adds the component when the prefab brings none; its content is then unbound and entries stand
  // under the panel's own transform.
  auto* panel = go->GetOrAddComponent<EventsPanel>();
  panel->eventNormal = game_prefabs::Template(kNormalEntry);
  panel->eventSpecial = game_prefabs::Template(kSpecialEntry);
  // Starts hidden, as the list is empty; EventsPanel::CreateEventItem activates it with the first
  // entry.
  go->SetActive(false);
  if (EventManager* manager = EventManager::instance.get()) manager->eventsPanel = panel;
}

}  // namespace event_scene_setup
