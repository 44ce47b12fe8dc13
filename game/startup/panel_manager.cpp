#include "game/startup/panel_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_manager.h"
#include "game/startup/scene_load_panel.h"
#include "game/startup/ya_single_mono.h"

void PanelManager::Awake() {
  ClaimFirst(Instance, this);
  eng::Time::SetTargetFrameRate(60);
}

void PanelManager::Start() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
}

void PanelManager::ChangeOpenPanel(int num) {
  OpenPanelNum += num;
  eng::LogInfo("ChangeOpenPanel=========================" + std::to_string(OpenPanelNum));
  const bool cameraFree = OpenPanelNum <= 0;
  homeCameraMove.Invoke(cameraFree);
  if (cameraFree) enterMainSceneTutorial.Invoke();
}

eng::Camera* PanelManager::GetCurrentCamera() const {
  return isGame ? secondCamera.get() : mainCamera.get();
}

void PanelManager::RenderPanelsThrough(eng::Camera* camera) {
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetWorldCamera(camera);
}

void PanelManager::LoadSceneAdditive(const std::string& sceneName) {
  if (auto* cover = sceneLoad_panel.get()) cover->ShowPanel();
  isGame = true;
  loadFinish = false;
  loadHandle = eng::SceneManager::LoadSceneAsync(sceneName, eng::LoadSceneMode::Additive);
  eng::Ref<PanelManager> self(this);
  loadHandle->OnCompleted([self](eng::SceneOperation& op) {
    PanelManager* manager = self.get();
    if (!manager) return;
    if (eng::Scene* scene = op.scene()) {
      for (eng::GameObject* root : scene->GetRootGameObjects())
        if (root->name() == "Main Camera") {
          manager->secondCamera = root->GetComponent<eng::Camera>();
          break;
        }
    }
    if (eng::Camera* level = manager->secondCamera.get()) {
      level->SetDepth(1);
      manager->RenderPanelsThrough(level);
    }
    manager->loadFinish = true;
  });
}

void PanelManager::UnloadSceneAdditive(std::function<void()> CompleteEvent, bool showPanel) {
  if (showPanel)
    if (auto* cover = sceneLoad_panel.get()) cover->ShowPanel();
  isGame = false;
  loadFinish = false;
  eng::Scene* level = loadHandle ? loadHandle->scene() : nullptr;
  eng::SceneHandle unload = eng::SceneManager::UnloadSceneAsync(level);
  eng::Ref<PanelManager> self(this);
  unload->OnCompleted(
      [self, CompleteEvent = std::move(CompleteEvent), showPanel](eng::SceneOperation&) {
        PanelManager* manager = self.get();
        if (!manager) return;
        if (manager->loadHandle) manager->loadHandle->Release();
        manager->RenderPanelsThrough(manager->mainCamera.get());
        if (showPanel)
          if (auto* main = MainManager::Instance.get()) main->EnterMain();
        if (CompleteEvent) CompleteEvent();
        manager->loadFinish = true;
      });
}
