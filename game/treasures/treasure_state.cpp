/*
 * Publishes a JSON snapshot of the treasures through the automation driver. Register hands the
 * driver a callback that builds the section from the live managers at the time it is called, so
 * nothing is cached here. The floor part comes from the chest objects under the drop manager, the
 * box part from the player's saved records joined with their countdowns.
 */
#include "game/treasures/treasure_state.h"

#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "game/treasures/treasure_item.h"
#include "game/treasures/treasure_panel.h"

namespace treasure_state {

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kSection = "treasures";

// Without a drop manager the list is empty rather than null, so a script can iterate it either
// way.
Json Floor() {
  Json list = Json::array();
  DropRewardManager* drops = DropRewardManager::Instance.get();
  if (!drops) return list;
  for (TreasureItem* chest : drops->gameObject()->GetComponentsInChildren<TreasureItem>()) {
    // A chest object with no saved record has no id to report, so it is left out.
    if (!chest->saveTreasure) continue;
    const eng::Vec3 at = chest->transform()->position();
    list.push_back({{"id", chest->saveTreasure->id},
                    {"saveId", chest->saveTreasure->saveId},
                    {"state", chest->StateName()},
                    {"x", at.x},
                    {"y", at.y}});
  }
  return list;
}

Json Box() {
  Json list = Json::array();
  GameDataManager* store = GameDataManager::Instance.get();
  CountDownManager* timers = CountDownManager::Instance.get();
  if (!store) return list;
  for (const auto& chest : store->GetSaveTreasureItemDatas()) {
    if (!chest) continue;
    // Timers are looked up by the record's id. A chest without one reports "left" as null and
    // "ready" as true.
    CountDown* timer = timers ? timers->GetCountDown(chest->id) : nullptr;
    list.push_back({{"id", chest->id},
                    {"saveId", chest->saveId},
                    {"left", timer ? Json(CountDown::FormatTime(timer->currentTime)) : Json()},
                    {"ready", !timer || timer->HasFinish()}});
  }
  return list;
}

}  // namespace

void Register(TreasurePanel& box) {
  if (auto* d = eng::AutomationDriver::Get()) {
    // The driver may call back after the panel is destroyed; the Ref then tests false and the
    // section becomes null.
    eng::Ref<TreasurePanel> ref = &box;
    d->AddStateSection(kSection, [ref] {
      return ref ? Json{{"floor", Floor()}, {"box", Box()}, {"boxShown", ref->IsShown()}}
                 : Json(nullptr);
    });
  }
}

void Unregister() {
  if (auto* d = eng::AutomationDriver::Get()) d->RemoveStateSection(kSection);
}

}  // namespace treasure_state
