/*
 * Places the lucky wheel, the online-time timer and the online-time panel in the main scene. The
 * timer is built before its panel, because the panel takes a pointer to it and its items show the
 * timer's stage minutes. Rewards come from the settings, resolved against the static data, and
 * panels are activated once filled.
 */
#include "game/daily/daily_reward_panels.h"

#include <exception>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/ui/button.h"
#include "game/daily/online_reward.h"
#include "game/daily/online_reward_item.h"
#include "game/daily/online_reward_panel.h"
#include "game/daily/turnplate_panel.h"
#include "game/data/static_data_reader.h"
#include "game/scenes/scene_content.h"
#include "game/startup/panel_manager.h"
#include "game/timers/count_down.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/top_canvas_manager.h"

namespace daily_reward_panels {

namespace {

using Json = nlohmann::ordered_json;

std::vector<RewardItemData> Lines(const Json& settings, const char* key,
                                  const StaticDataSet* data) {
  auto it = settings.find(key);
  if (!data || it == settings.end()) return {};
  try {
    // A single record is wrapped in a list, so a setting may hold either one reward or several.
    return StaticDataReader::ReadRewards(it->is_array() ? *it : Json::array({*it}), *data);
  } catch (const std::exception& e) {
    eng::LogError(std::string(kSettingsName) + " " + key + ": " + e.what());
    return {};
  }
}

// A red dot on the button's corner; null when the prefab cannot be built.
eng::GameObject* Marker(eng::Button* button) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  return prefabs ? prefabs->Instantiate("Prefabs/Daily/OnlineHit", button->transform()) : nullptr;
}

OnlineReward* BuildOnlineReward(eng::GameObject* homeCanvas, const Json& settings) {
  // Without a "TopCanvas" child the timer hangs directly under the home canvas and gets no marker.
  eng::Transform* barRoot = homeCanvas->transform()->Find("TopCanvas");
  TopCanvasManager* top =
      barRoot ? barRoot->gameObject()->GetComponent<TopCanvasManager>() : nullptr;
  // The button sits in the bar's fold-out and is often hidden, so the timer lives beside the bar
  // and only its marker on the button.
  eng::GameObject* go =
      eng::GameObject::Create("OnlineReward", barRoot ? barRoot : homeCanvas->transform());
  // Kept inactive while the parts are added and wired, so that neither component starts before
  // countDown, timePhasing and hit are set.
  go->SetActive(false);
  auto* timer = go->AddComponent<CountDown>();
  timer->isOnLine = true;
  auto* online = go->AddComponent<OnlineReward>();
  online->countDown = timer;
  if (auto it = settings.find("timePhasing"); it != settings.end() && it->is_array()) {
    // A list in the settings replaces the default stages entirely. Entries that are not positive
    // whole numbers are dropped and later ones move up: [5, 0, "x", 10] gives the stages 5 and 10.
    online->timePhasing.clear();
    for (const auto& m : *it)
      if (m.is_number_integer() && m.get<int>() > 0) online->timePhasing.push_back(m.get<int>());
  }
  if (top && top->onlineReward_button) online->hit = Marker(top->onlineReward_button.get());
  go->SetActive(true);
  return online;
}

}  // namespace

void Build(eng::GameObject* homeCanvas, PanelManager* panels) {
  if (!homeCanvas || !panels) return;
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!prefabs) return;
  const Json settings = scene_content::Settings(kSettingsName);
  const StaticDataSet* data = scene_content::StaticData();
  eng::Transform* panelCanvas = panels->transform();

  if (auto* wheel = prefabs->InstantiateAs<TurnplatePanel>(kTurnplatePanel, panelCanvas)) {
    panels->turnplate_panel = wheel;
    wheel->gameObject()->SetActive(true);
  }

  OnlineReward* online = BuildOnlineReward(homeCanvas, settings);
  auto* panel = prefabs->InstantiateAs<OnlineRewardPanel>(kOnlineRewardPanel, panelCanvas);
  // The timer object already exists at this point and stays in the scene even when the panel
  // cannot be built.
  if (!panel) return;
  panel->onlineReward = online;
  const std::vector<RewardItemData> stages = Lines(settings, "onlineRewards", data);
  // A mismatch is only logged, since the loop below copes with uneven lengths.
  if (stages.size() != panel->onlineRewardItems.size() ||
      stages.size() != online->timePhasing.size())
    eng::LogError(std::string(kSettingsName) + ": " + std::to_string(stages.size()) +
                  " stage rewards for " + std::to_string(online->timePhasing.size()) +
                  " stages and " + std::to_string(panel->onlineRewardItems.size()) + " items");
  for (size_t i = 0; i < panel->onlineRewardItems.size(); ++i) {
    OnlineRewardItem* item = panel->onlineRewardItems[i].get();
    if (!item) continue;
    // An item past the last reward keeps its default one, and an item past the last stage shows 0
    // minutes. With five items and four stages, the fifth shows 0.
    if (i < stages.size()) item->rewardItemData = stages[i];
    item->Show(i < online->timePhasing.size() ? online->timePhasing[i] : 0);
  }
  const std::vector<RewardItemData> chest = Lines(settings, "onlineChest", data);
  // Only the first chest line is used; with none, the panel keeps the itemData it had.
  if (!chest.empty()) panel->itemData = chest.front();
  panels->onlineiaa_panel = panel;
  panel->gameObject()->SetActive(true);
}

}  // namespace daily_reward_panels
