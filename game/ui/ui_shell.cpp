/*
 * Assembles the shell in a fixed order: the notice hub and the object pool, then the drop display,
 * then the top bar and panels made from prefabs, whose references are stored in PanelManager.
 * Positions and names come from the settings JSON, and the records they name from the static data
 * set. When no prefabs are available, Build ends after the drop display and leaves the panel
 * references as they were.
 */
#include "game/ui/ui_shell.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "game/base/mes_call_back.h"
#include "game/data/static_data_reader.h"
#include "game/rewards/award_panel.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/scenes/scene_content.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/prefab_place.h"
#include "game/ui/seting_panel.h"
#include "game/util/scene_object_pool.h"

namespace ui_shell {

namespace {

using Json = nlohmann::ordered_json;

// A missing or non-object entry gives the zero vector, and a missing coordinate counts as 0, so
// {"x": 3} gives (3, 0, 0).
eng::Vec3 VectorOf(const Json& settings, const char* key) {
  auto it = settings.find(key);
  if (it == settings.end() || !it->is_object()) return {};
  return {it->value("x", 0.0f), it->value("y", 0.0f), it->value("z", 0.0f)};
}

void BuildDrops(eng::Transform* flyingIconCanvas, const Json& settings, const StaticDataSet* data) {
  eng::GameObject* go = eng::GameObject::Create("DropRewardManager");
  // Held inactive while its fields are filled, so the component does not wake before the canvas,
  // box position and test box are in place.
  go->SetActive(false);
  auto* drops = go->AddComponent<DropRewardManager>();
  drops->canvasTrans = flyingIconCanvas;
  drops->boxPos = VectorOf(settings, "boxPos");
  auto box = settings.find("testBox");
  if (data && box != settings.end()) {
    try {
      // ReadRewards takes an array, so the single box is wrapped in one, and the first line read
      // is the one kept.
      auto lines = StaticDataReader::ReadRewards(Json::array({*box}), *data);
      if (!lines.empty()) drops->testBox = lines.front();
    } catch (const std::exception& e) {
      // A box that cannot be read is logged and testBox keeps its default, so the rest of the
      // shell is still built.
      eng::LogError(std::string("uishell testBox: ") + e.what());
    }
  }
  go->SetActive(true);
}

// The prompt's configurations, named in the settings and found in the static data.
std::vector<std::shared_ptr<CommonPanelData>> PromptConfigs(const Json& settings,
                                                            const StaticDataSet* data) {
  std::vector<std::shared_ptr<CommonPanelData>> configs;
  auto names = settings.find("iaaPanelDatas");
  if (!data || names == settings.end() || !names->is_array()) return configs;
  // Entries that are not strings, or that the static data does not hold, are left out; the others
  // keep the order of the settings.
  for (const auto& n : *names)
    if (n.is_string())
      if (auto config = data->Find<CommonPanelData>(n.get<std::string>()))
        configs.push_back(config);
  return configs;
}

}  // namespace

void Build(eng::GameObject* homeCanvas, PanelManager* panels) {
  if (!homeCanvas || !panels) return;
  const Json settings = scene_content::Settings(kSettingsName);
  const StaticDataSet* set = scene_content::StaticData();

  eng::GameObject::Create("MesCallBack")->AddComponent<MesCallBack>();

  eng::GameObject* poolObject = eng::GameObject::Create("SceneObjectPool");
  auto* pool = poolObject->AddComponent<SceneObjectPool>();
  pool->preloads = {game_prefabs::Template(kDropReward), game_prefabs::Template(kDropRewardItemUI),
                    game_prefabs::Template(kTreasure)};

  eng::Transform* panelCanvas = panels->transform();
  BuildDrops(panelCanvas, settings, set);

  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!prefabs) return;
  prefabs->Instantiate(kTopCanvas, homeCanvas->transform());
  // Each takes its place by its layer when it wakes.
  using game_prefabs::Shown;
  panels->seting_panel = Shown(prefabs->InstantiateAs<SetingPanel>(kSetingPanel, panelCanvas));
  auto* iaa = prefabs->InstantiateAs<IAAPanel>(kIAAPanel, panelCanvas);
  // Assigned after instantiation, so it replaces a list the prefab may have set. This counts on
  // the canvas still being inactive, with the panel not yet awake.
  if (iaa) iaa->PanelDatas = PromptConfigs(settings, set);
  panels->iaa_panel = Shown(iaa);
  panels->award_panel = Shown(prefabs->InstantiateAs<AwardPanel>(kAwardPanel, panelCanvas));
}

}  // namespace ui_shell
