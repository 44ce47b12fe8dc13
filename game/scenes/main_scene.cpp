#include "game/scenes/main_scene.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/camera.h"
#include "engine/world/layers.h"
#include "engine/world/physics2d_raycaster.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/daily/daily_panels.h"
#include "game/daily/daily_reward_panels.h"
#include "game/daily/task_manager.h"
#include "game/data/load_config_manager.h"
#include "game/events/event_scene_setup.h"
#include "game/events/event_templates.h"
#include "game/guidance/guidance_prefab_types.h"
#include "game/guidance/lanaguage_manager.h"
#include "game/guidance/tutorial_manager.h"
#include "game/guidance/tutorial_markers.h"
#include "game/home/animation_manager.h"
#include "game/home/camera_move.h"
#include "game/home/camera_move_out.h"
#include "game/home/create_home_scence.h"
#include "game/home/home_panels.h"
#include "game/home/home_path_graph.h"
#include "game/home/home_templates.h"
#include "game/home/scene_bounds.h"
#include "game/levels/find/find_panels.h"
#include "game/levels/find/photo_panels.h"
#include "game/levels/imagination/imagination_entry.h"
#include "game/levels/puzzle/puzzle_entry.h"
#include "game/levels/special/special_panels.h"
#include "game/npc/assistant_panels.h"
#include "game/npc/cat_panels.h"
#include "game/npc/merchant_panels.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_scene_setup.h"
#include "game/npc/npc_templates.h"
#include "game/player/game_data_manager.h"
#include "game/player/player_state_dump.h"
#include "game/player/save_and_load_manager.h"
#include "game/scenes/scene_content.h"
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
#include "game/treasures/treasure_panels.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sound_controller.h"
#include "game/ui/top_canvas_manager.h"
#include "game/ui/ui_shell.h"
#include "game/util/scene_object_pool.h"

namespace main_scene {

namespace {

using Json = nlohmann::ordered_json;

// Around the café: the garden it stands in.
const eng::Color kHome = eng::Color::Rgba8(170, 200, 150);
// The whole café in view: it spans y -8.6 … 7.6 world units.
constexpr float kHomeViewSize = 9.6f;
// The café's outline the home camera keeps its view inside (x -5.4 … 5.4, y -8.6 … 7.6).
constexpr eng::Vec2 kHomeOutlineCentre{0, -0.5f};
constexpr eng::Vec2 kHomeOutlineSize{10.8f, 16.2f};

// The home's canvases (home UI, panels, the level-mode input blocker) and the covers on the
// panel canvas.
constexpr const char* kMainCanvas = "Prefabs/Main/MainCanvas";
constexpr const char* kPanelCanvas = "Prefabs/Main/PanelCanvas";
constexpr const char* kMaskCanvas = "Prefabs/Main/MaskCanvas";
constexpr const char* kGameLoadPanel = "Prefabs/Main/GameLoadPanel";
constexpr const char* kSceneLoadPanel = "Prefabs/Main/SceneLoadPanel";
constexpr const char* kStartupNoticePanel = "Prefabs/Main/StartupNoticePanel";

int Number(const Json& settings, const char* key, int fallback) {
  auto it = settings.find(key);
  return it != settings.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

eng::Camera* BuildCamera() {
  eng::GameObject* go = eng::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  // At the origin, so a focus move's offset is the point it looks at; the outline holds the
  // whole-café view on the café's middle.
  go->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = go->AddComponent<eng::Camera>();
  camera->SetOrthographicSize(kHomeViewSize);
  camera->SetBackgroundColor(kHome);
  // Taps on the home world pass through the NPCs, so a seated customer leaves the long press to
  // its chair; the café's outline below is not something to tap either.
  go->AddComponent<eng::Physics2DRaycaster>()->SetEventMask(npc_scene_setup::TappableLayers() &
                                                            eng::kDefaultRaycastLayers);

  // The follower starts on the whole café, which is also as far as the player can zoom out.
  auto* follower = go->AddComponent<CameraMoveOut>();
  follower->MinimumZoom = kHomeViewSize;
  follower->MaximumZoom = kHomeViewSize;
  eng::GameObject* outline = eng::GameObject::Create("HomeOutline");
  outline->SetLayer(eng::kIgnoreRaycastLayer);
  outline->transform()->SetPosition({kHomeOutlineCentre.x, kHomeOutlineCentre.y, 0});
  auto* box = outline->AddComponent<eng::BoxCollider2D>();
  box->SetSize(kHomeOutlineSize);
  box->SetIsTrigger(true);
  auto* bounds = go->AddComponent<SceneBounds>();
  bounds->cameraMoveOut = follower;
  bounds->SetBounds(box);
  go->AddComponent<CameraMove>()->follower = follower;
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

// The tutorials as the main scene's settings give them; none (with the reason logged) when
// they cannot be read, so no feature waits for a tutorial that cannot run.
void BuildTutorial() {
  auto* tutorial = eng::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
  const Json settings = scene_content::Settings(kName);
  if (auto it = settings.find("tutorialDatas"); it != settings.end()) {
    std::string error;
    if (auto datas = TutorialData::ReadList(*it, &error))
      tutorial->tutorialDatas = std::move(*datas);
    else
      eng::LogError("TutorialManager: " + error);
  }
  tutorial->skipAll = GameSettings().Flag(game_settings::kSkipTutorials);
}

// The texts of the player's language, read again by the manager that owns them from here on.
void BuildLanguage() {
  auto* language = eng::GameObject::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  if (eng::App* app = eng::App::Current()) language->address = game_prefabs::TextsAddress(*app);
  std::string base = GameSettings().Text(game_settings::kResourceBaseUrl);
  while (!base.empty() && base.back() == '/') base.pop_back();
  language->defaultConfigURL = base + LanaguageManager::kRemotePath;
  language->InitLanaguage();
}

// The managers of the home, the tutorial, tasks, home events and NPCs, each on its own object.
// The store's start calls them in turn, so they wake before it starts.
void BuildFeatureManagers() {
  home_templates::DeclareLayers();
  HomePathGraph::Declare();
  auto* home = eng::GameObject::Create("CreateHomeScence")->AddComponent<CreateHomeScence>();
  home->slotTemplate = home_templates::Slot();
  home->areaTemplate = home_templates::Area();
  eng::GameObject::Create("AnimationManager")->AddComponent<AnimationManager>();
  BuildTutorial();
  BuildLanguage();
  eng::GameObject::Create("TaskManager")->AddComponent<TaskManager>();
  const Json settings = scene_content::Settings(kName);
  NPCManager* npcs = npc_scene_setup::Build(settings);
  event_scene_setup::Build(settings, scene_content::StaticData(), npcs);
  eng::GameObject::Create("PuzzleDevKeys")->AddComponent<PuzzleDevKeys>();
  eng::GameObject::Create("ImaginationDevKeys")->AddComponent<ImaginationDevKeys>();
}

// A prefab under `parent`; nullptr (its errors logged) when it cannot be built.
eng::GameObject* Make(const char* address, eng::Transform* parent) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  return prefabs ? prefabs->Instantiate(address, parent) : nullptr;
}

void Build(eng::Scene&) {
  RegisterPlayerStateCommand();
  const Json settings = scene_content::Settings(kName);
  eng::Camera* camera = BuildCamera();
  BuildManagers(settings);
  BuildFeatureManagers();
  BuildAdvertObjects();
  BuildSoundController();

  // The home UI over the home world (areas, furniture, NPCs), which the camera shows through it;
  // the top bar joins it with its parts.
  eng::GameObject* home = Make(kMainCanvas, nullptr);
  eng::GameObject* panels = Make(kPanelCanvas, nullptr);
  // The home's input blocker has a layer of its own between the home and the level scenes, so
  // it stops taps on the home without stopping them on an open level.
  eng::GameObject* maskLayer = Make(kMaskCanvas, nullptr);
  if (!home || !panels || !maskLayer) return;
  auto* main = home->AddComponent<MainManager>();
  main->physics2DRaycaster = camera->GetComponent<eng::Physics2DRaycaster>();
  if (eng::Transform* mask = maskLayer->transform()->Find("Mask")) main->mask = mask->gameObject();
  auto* manager = panels->AddComponent<PanelManager>();
  manager->mainCamera = camera;
  eng::Transform* panelsT = panels->transform();
  if (eng::GameObject* cover = Make(kGameLoadPanel, panelsT)) {
    manager->gameLoad_panel = cover->GetComponent<GameLoadPanel>();
    manager->AddPanel(cover, PanelLayer::Cover);
  }
  if (eng::GameObject* cover = Make(kSceneLoadPanel, panelsT)) {
    manager->sceneLoad_panel = cover->GetComponent<SceneLoadPanel>();
    manager->AddPanel(cover, PanelLayer::Cover);
  }
  if (eng::GameObject* notice = Make(kStartupNoticePanel, panelsT))
    manager->AddPanel(notice, PanelLayer::Overlay);
  ui_shell::Build(home, manager);
  event_scene_setup::BuildPanel(home);
  daily_reward_panels::Build(home, manager);
  if (SceneObjectPool* pool = SceneObjectPool::Instance.get()) {
    pool->preloads.push_back(home_templates::FurnitureChildPiece());
    pool->preloads.push_back(home_templates::EventItem());
    pool->preloads.push_back(event_templates::Bubble());
    pool->preloads.push_back(event_templates::TapBubble());
    pool->preloads.push_back(npc_templates::TableFood());
  }
  find_panels::Build(manager);
  special_panels::Build(manager);
  photo_panels::Build(manager, home);
  daily_panels::Build(manager, home);
  home_panels::Build(manager);
  merchant_panels::Build(manager);
  treasure_panels::Build(manager, home);
  assistant_panels::Build(manager);
  cat_panels::Build(manager, settings);
  guidance_prefab_types::Build(manager);
  tutorial_markers::Place(manager, home->GetComponentInChildren<TopCanvasManager>(true));
  panels->SetActive(true);
  home->SetActive(true);
}

}  // namespace

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace main_scene
