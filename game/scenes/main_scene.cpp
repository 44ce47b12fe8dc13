#include "game/scenes/main_scene.h"

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "engine/world/physics2d_raycaster.h"
#include "game/daily/daily_panels.h"
#include "game/daily/daily_reward_panels.h"
#include "game/daily/task_manager.h"
#include "game/data/load_config_manager.h"
#include "game/events/event_manager.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/create_home_scence.h"
#include "game/home/home_path_graph.h"
#include "game/home/home_templates.h"
#include "game/levels/find/find_panels.h"
#include "game/levels/puzzle/puzzle_entry.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/player/player_state_dump.h"
#include "game/player/save_and_load_manager.h"
#include "game/scenes/scene_content.h"
#include "game/scenes/start_scene.h"
#include "game/scenes/ui_builder.h"
#include "game/services/advert_objects.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/startup/scene_load_panel.h"
#include "game/startup/startup_notice_panel.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "game/timers/physical_power_manager.h"
#include "game/ui/sound_controller.h"
#include "game/ui/ui_shell.h"
#include "game/util/scene_object_pool.h"

namespace main_scene {

namespace {

using namespace ui_builder;
using Json = nlohmann::ordered_json;

// Around the café: the garden it stands in.
const eng::Color kHome = eng::Color::Rgba8(170, 200, 150);
// The café spans y -8.6 … 7.6 world units; the view centres it below the top bar.
constexpr float kHomeViewSize = 9.6f;
constexpr float kHomeViewY = -0.4f;
const eng::Color kCover = eng::Color::Rgba8(46, 84, 70);
const eng::Color kBarBack = eng::Color::Rgba8(24, 44, 37);
const eng::Color kBarFill = eng::Color::Rgba8(246, 205, 97);
const eng::Color kPaper = eng::Color::Rgba8(255, 250, 238);
const eng::Color kInk = eng::Color::Rgba8(70, 52, 40);

std::vector<std::string> Texts(const Json& settings, const char* key) {
  std::vector<std::string> out;
  auto it = settings.find(key);
  if (it == settings.end() || !it->is_array()) return out;
  for (auto& t : *it)
    if (t.is_string()) out.push_back(t.get<std::string>());
  return out;
}

int Number(const Json& settings, const char* key, int fallback) {
  auto it = settings.find(key);
  return it != settings.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

eng::Camera* BuildCamera() {
  eng::GameObject* go = eng::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetLocalPosition({0, kHomeViewY, -10});
  auto* camera = go->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(kHomeViewSize);
  camera->SetBackgroundColor(kHome);
  go->AddComponent<eng::Physics2DRaycaster>();  // taps on the home world
  return camera;
}

// The managers that hold the player's state; created together, set up before they wake.
void BuildManagers(const Json& settings) {
  eng::GameObject* managers = eng::GameObject::Create("GameManagers");
  managers->SetActive(false);
  managers->AddComponent<SaveAndLoadManager>();
  auto* store = managers->AddComponent<GameDataManager>();
  if (const StaticDataSet* data = scene_content::StaticData()) {
    store->staticGameData = data->root;
    auto it = settings.find("defaultItems");
    if (it != settings.end()) {
      try {
        store->defaultItems = StaticDataReader::ReadRewards(*it, *data);
      } catch (const std::exception& e) {
        eng::LogError(std::string("mainscene defaultItems: ") + e.what());
      }
    }
  }
  managers->AddComponent<LoadConfigManager>();
  managers->AddComponent<CountDownManager>();
  managers->AddComponent<AddressSceneManager>();

  eng::GameObject* stamina = eng::GameObject::Create("PhysicalPower", managers->transform());
  auto* tick = stamina->AddComponent<CountDown>();
  // Memory only: the refill record already covers the time the game was closed, so a stored
  // tick would count that time twice.
  tick->forthwith = true;
  auto* power = stamina->AddComponent<PhysicalPowerManager>();
  power->countDown = tick;
  power->maxPhysicalPower = Number(settings, "maxPhysicalPower", 30);
  power->recoveryTime = Number(settings, "recoveryTime", 1);
  managers->SetActive(true);
}

// The managers of the home, the tutorial, tasks, home events and NPCs, each on its own object.
// The store's start calls them in turn, so they wake before it starts.
void BuildFeatureManagers() {
  home_templates::DeclareLayers();
  HomePathGraph::Declare();
  auto* home = eng::GameObject::Create("CreateHomeScence")->AddComponent<CreateHomeScence>();
  home->slotTemplate = home_templates::Slot();
  home->areaTemplate = home_templates::Area();
  eng::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
  eng::GameObject::Create("TaskManager")->AddComponent<TaskManager>();
  eng::GameObject::Create("EventManager")->AddComponent<EventManager>();
  eng::GameObject::Create("NPCManager")->AddComponent<NPCManager>();
  eng::GameObject::Create("PuzzleDevKeys")->AddComponent<PuzzleDevKeys>();
}

GameLoadPanel* BuildGameLoadCover(eng::Transform* parent, const Json& settings) {
  eng::GameObject* go = Fill("GameLoadPanel", parent);
  go->SetActive(false);
  auto* group = go->AddComponent<eng::CanvasGroup>();
  Image(Fill("Background", go->transform()), kCover);
  Label(Rect("Title", go->transform(), {0.5f, 0.62f}, {900, 200}), "Mossgate", 120, kPaper);
  auto* tip = Label(Rect("Tip", go->transform(), {0.5f, 0}, {960, 120}, {0, 400}), "", 40, kPaper);
  eng::GameObject* slider = Rect("slider", go->transform(), {0.5f, 0}, {760, 36}, {0, 260});
  Image(slider, kBarBack);
  eng::UiImage* fill = Image(Fill("Image", slider->transform()), kBarFill);
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0);

  // The age notice is the start scene's: one text, shown the same on both covers.
  const Json age = scene_content::Settings(start_scene::kName);
  eng::GameObject* ageButton = Rect("AgeButton", go->transform(), {0, 1}, {150, 150}, {110, -110});
  Image(ageButton, kBarFill);
  Label(Rect("Label", ageButton->transform(), {0.5f, 0.5f}, {150, 150}),
        age.value("ageBadge", "8+"), 56, kInk);
  eng::GameObject* agePanel = Fill("AgePanel", go->transform());
  Image(agePanel, {0, 0, 0, 0.55f});
  eng::GameObject* window = Rect("Window", agePanel->transform(), {0.5f, 0.5f}, {900, 980});
  Image(window, kPaper);
  Label(Rect("Title", window->transform(), {0.5f, 1}, {800, 110}, {0, -80}),
        age.value("ageTitle", "适龄提示"), 56, kInk);
  Label(Rect("Body", window->transform(), {0.5f, 0.5f}, {780, 600}, {0, -30}),
        age.value("ageText", ""), 38, kInk, eng::TextAnchor::UpperLeft);
  eng::GameObject* close = Rect("Close", window->transform(), {0.5f, 0}, {360, 110}, {0, 100});
  Image(close, kBarFill);
  Label(Rect("Label", close->transform(), {0.5f, 0.5f}, {360, 110}),
        age.value("ageClose", "我知道了"), 42, kInk);
  agePanel->SetActive(false);

  auto* cover = go->AddComponent<GameLoadPanel>();
  cover->loadTip = Texts(settings, "loadTip");
  cover->tipText = tip;
  cover->progressImage = fill;
  cover->ageButton = ageButton;
  cover->ageCloseButton = close;
  cover->agePanel = agePanel;
  cover->canvasGroup = group;
  go->SetActive(true);
  return cover;
}

SceneLoadPanel* BuildSceneLoadCover(eng::Transform* parent, const Json& settings) {
  eng::GameObject* go = Fill("SceneLoadPanel", parent);
  auto* group = go->AddComponent<eng::CanvasGroup>();
  group->SetAlpha(0);
  group->SetBlocksRaycasts(false);
  Image(Fill("Background", go->transform()), kCover);
  auto tips = Texts(settings, "sceneLoadTips");
  auto* tip = Label(Rect("Tip", go->transform(), {0.5f, 0.5f}, {960, 120}),
                    tips.empty() ? "" : tips.front(), 44, kPaper);
  auto* cover = go->AddComponent<SceneLoadPanel>();
  cover->tipText = tip;
  cover->canvasGroup = group;
  return cover;
}

eng::GameObject* BuildStartupNotice(eng::Transform* parent, const Json& settings) {
  eng::GameObject* go = Fill("StartupNoticePanel", parent);
  go->SetActive(false);
  Image(go, {0, 0, 0, 0.55f});
  eng::GameObject* window = Rect("Window", go->transform(), {0.5f, 0.5f}, {860, 520});
  Image(window, kPaper);
  const Json notice = settings.value("startupNotice", Json::object());
  Label(Rect("Title", window->transform(), {0.5f, 1}, {760, 100}, {0, -70}),
        notice.value("title", "提示"), 52, kInk);
  auto* text =
      Label(Rect("Content", window->transform(), {0.5f, 0.5f}, {760, 200}, {0, 20}), "", 40, kInk);
  eng::GameObject* close = Rect("Close", window->transform(), {0.5f, 0}, {320, 100}, {0, 90});
  Image(close, kBarFill);
  Label(Rect("Label", close->transform(), {0.5f, 0.5f}, {320, 100}),
        notice.value("closeText", "知道了"), 42, kInk);
  auto* panel = go->AddComponent<StartupNoticePanel>();
  panel->contentText = text;
  panel->closeButton = close;
  go->SetActive(true);
  return go;
}

void Build(eng::Scene&) {
  RegisterPlayerStateCommand();
  const Json settings = scene_content::Settings(kName);
  eng::Camera* camera = BuildCamera();
  BuildManagers(settings);
  BuildFeatureManagers();
  BuildAdvertObjects();
  BuildSoundController();

  // The home UI over the home world (areas, furniture, NPCs), which the camera shows through it.
  eng::GameObject* home = Canvas("MainCanvas", 0);
  home->SetActive(false);
  auto* main = home->AddComponent<MainManager>();
  main->physics2DRaycaster = camera->GetComponent<eng::Physics2DRaycaster>();

  eng::GameObject* panels = Canvas("PanelCanvas", 10);
  panels->SetActive(false);
  // The home's input blocker has a layer of its own between the home and the level scenes, so
  // it stops taps on the home without stopping them on an open level.
  eng::GameObject* maskLayer = Canvas("MaskCanvas", 1);
  eng::GameObject* mask = Fill("Mask", maskLayer->transform());
  Image(mask, {0, 0, 0, 0});
  mask->SetActive(false);
  main->mask = mask;
  auto* manager = panels->AddComponent<PanelManager>();
  manager->mainCamera = camera;
  manager->gameLoad_panel = BuildGameLoadCover(panels->transform(), settings);
  manager->sceneLoad_panel = BuildSceneLoadCover(panels->transform(), settings);
  manager->AddPanel(manager->gameLoad_panel->gameObject(), PanelLayer::Cover);
  manager->AddPanel(manager->sceneLoad_panel->gameObject(), PanelLayer::Cover);
  manager->AddPanel(BuildStartupNotice(panels->transform(), settings), PanelLayer::Overlay);
  ui_shell::Build(home, manager);
  daily_reward_panels::Build(home, manager);
  if (SceneObjectPool* pool = SceneObjectPool::Instance.get()) {
    pool->preloads.push_back(home_templates::FurnitureChildPiece());
    pool->preloads.push_back(home_templates::EventItem());
  }
  find_panels::Build(manager);
  daily_panels::Build(manager, home);
  panels->SetActive(true);
  home->SetActive(true);
}

}  // namespace

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace main_scene
