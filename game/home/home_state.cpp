/*
 * Builds a JSON snapshot of the running home for the automation driver. Register hands the driver
 * a callback that runs Describe, so the section shows the home as it is when the callback runs,
 * not as it was at registration. Describe only reads; areas and slots that have no data record yet
 * are skipped.
 */
#include "game/home/home_state.h"

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/events/event_item_data.h"
#include "game/home/area_unlock.h"
#include "game/home/create_home_scence.h"
#include "game/home/event_interaction.h"
#include "game/home/furniture_child.h"
#include "game/home/furniture_data.h"
#include "game/npc/placeholder.h"

namespace home_state {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kSection = "home";

// "white", "grey" or the channel value, from the sprite's tint.
Json Tint(const eng::SpriteRenderer* r) {
  // Exact comparison is enough because FurnitureData tints with these same constants; another
  // level comes out as its number. Only red is read, as that tint gives the three colour channels
  // one value. A missing renderer becomes JSON null.
  if (!r) return nullptr;
  float level = r->color().r;
  if (level == 1.f) return "white";
  if (level == FurnitureData::kLockedGrey) return "grey";
  return level;
}

}  // namespace

Json Describe(const CreateHomeScence& home) {
  Json areas = Json::array();
  for (const auto& a : home.areaUnlocks) {
    if (!a || !a->areaItemData) continue;
    areas.push_back({{"name", a->areaItemData->itemName},
                     {"area", a->areaItemData->area},
                     {"unlocked", a->isUnlock},
                     {"marker", a->areaSprite && a->areaSprite->activeSelf()},
                     {"markerText", a->costText ? a->costText->displayText() : ""},
                     {"floor", Tint(a->spriteRenderer.get())}});
  }
  Json slots = Json::array();
  for (const auto& [name, slot] : home.HomeObjectDic) {
    if (!slot || !slot->furnitureSlotItemData) continue;
    eng::GameObject* go = slot->gameObject();
    // The longPress, events and spots entries are counts, not flags, so a slot that was set up
    // twice would show it: longPress should read 0 or 1.
    Json entry = {{"name", name},
                  {"area", slot->furnitureSlotItemData->area},
                  {"unlocked", slot->IsUnlock},
                  {"item", slot->furnitureItem ? slot->furnitureItem->saveId : ""},
                  {"tint", Tint(go->GetComponent<eng::SpriteRenderer>())},
                  {"longPress", go->GetComponents<EventInteraction>().size()},
                  {"events", go->GetComponents<EventItemData>().size()},
                  {"spots", go->GetComponent<Placeholder>()
                                ? go->GetComponent<Placeholder>()->placeholderDatas.size()
                                : 0}};
    if (slot->child && slot->child->furniture) entry["child"] = slot->child->furniture->saveId;
    slots.push_back(std::move(entry));
  }
  return {{"areaLevel", CreateHomeScence::areaLevel}, {"areas", areas}, {"slots", slots}};
}

void Register(CreateHomeScence& home) {
  if (auto* d = eng::AutomationDriver::Get()) {
    // The callback holds a Ref rather than the plain reference and tests it on each run, so a home
    // that is gone is reported as null.
    eng::Ref<CreateHomeScence> ref = &home;
    d->AddStateSection(kSection, [ref] { return ref ? Describe(*ref) : Json(nullptr); });
  }
}

void Unregister() {
  // Removal goes by section name, so it drops whichever home was registered last.
  if (auto* d = eng::AutomationDriver::Get()) d->RemoveStateSection(kSection);
}

}  // namespace home_state
