#pragma once
// The real main scene with the UI shell, headless, on a fresh data folder. Adverts run with no
// SDK object (each request completes at once) unless a desktop SDK is asked for.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/android_call_back.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/seting_panel.h"
#include "game/ui/sound_controller.h"
#include "game/ui/top_canvas_manager.h"
#include "game/util/scene_object_pool.h"
#include "sdk/desktop_sdk.h"
#include "tests/game/player/game_test_env.h"

namespace shell_test {

struct ShellOptions {
  bool desktopSdk = false;
  double fillRate = 1;
  double videoSeconds = 5;
  int screenW = 1080, screenH = 1920;
};

class Shell {
 public:
  explicit Shell(game_test::GameTestEnv& env, ShellOptions o = {}) : env(env) {
    eng::InstallUi(env.app());
    env.app().GetSystem<eng::Screen>()->Set(o.screenW, o.screenH, 96);
    if (o.desktopSdk) {
      sdk::DesktopSdkOptions options;
      options.dataFolder = env.dataDir;
      options.ads.adFillRate = o.fillRate;
      options.ads.videoSeconds = o.videoSeconds;
      options.showOverlay = false;
      options.openShareViewer = false;
      options.seed = 7;
      desktop = &sdk::RegisterDesktopSdk(env.app(), std::move(options));
    }
    main_scene::Register(env.app().scenes());
    level_scenes::RegisterPlaceholders(env.app().scenes());
    eng::SceneManager::LoadSceneAsync(main_scene::kName);
    env.h().Step(2);
    AddAdvertObjects();
    if (!SoundController::Instance) BuildSoundController();
    env.h().Step(2);
    // Past the start-of-game cover, the first counter redraw and the advert bridge's start-up.
    env.h().Advance(2);
    panels = PanelManager::Instance.get();
    top = TopCanvasManager::Instance.get();
    store = GameDataManager::Instance.get();
    drops = DropRewardManager::Instance.get();
    prompt = panels ? panels->iaa_panel.get() : nullptr;
    settings = panels ? panels->seting_panel.get() : nullptr;
  }

  // The main scene gets its advert objects with the advert part; until then the test adds them.
  static void AddAdvertObjects() {
    if (ADMananger::instance) return;
    eng::GameObject::Create(AndroidCallBack::kDefaultObjectName)->AddComponent<AndroidCallBack>();
    eng::GameObject::Create("ADManager")->AddComponent<ADMananger>();
    eng::GameObject::Create("ADController")->AddComponent<ADController>();
  }

  std::string Text(const eng::Ref<eng::Text>& t) const { return t ? t->text() : "<none>"; }

  // A finger down at the centre of `target` and, two frames later, up again.
  void Tap(const eng::Component* target) {
    eng::Vec2 at = eng::RectOf(target)->ScreenRect(nullptr).center();
    eng::Input* input = eng::Input::Get();
    input->PushScriptPointer(0, eng::TouchPhase::Began, at);
    env.h().Step(2);
    input->PushScriptPointer(0, eng::TouchPhase::Ended, at);
    env.h().Step(2);
  }
  // The topmost object a tap at `at` (screen pixels) would reach.
  static eng::GameObject* TopHit(eng::Vec2 at) {
    std::vector<eng::RaycastResult> hits;
    eng::EventSystem::current()->RaycastAll(at, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
  }
  bool Active(eng::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }

  // A line of an item of the shipped static data.
  RewardItemData Line(const std::string& asset, int quantity) const {
    RewardItemData line;
    for (auto& item : store->staticGameData->itemDatas)
      if (item->name == asset) line.reaward = item;
    line.quantity = line.min = line.max = quantity;
    return line;
  }

  game_test::GameTestEnv& env;
  PanelManager* panels = nullptr;
  TopCanvasManager* top = nullptr;
  GameDataManager* store = nullptr;
  DropRewardManager* drops = nullptr;
  IAAPanel* prompt = nullptr;
  SetingPanel* settings = nullptr;
  sdk::DesktopSdk* desktop = nullptr;  // with `desktopSdk` only
};

}  // namespace shell_test
