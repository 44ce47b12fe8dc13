/*
 * Counts open panels, orders registered panels on the canvas, and moves between the home and a
 * level scene loaded over it. LoadSceneAdditive stores the handle from which UnloadSceneAdditive
 * later takes the scene, and both finish in completion callbacks that give the canvas the matching
 * camera. isGame flips when an operation starts and loadFinish turns true when it ends, so between
 * the two the flags run ahead of the scenes. Registering a panel does not touch the open count.
 */
#include "game/startup/panel_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/canvas.h"
#include "engine/world/camera.h"
#include "game/base/ya_single_mono.h"
#include "game/guidance/tutorial_manager.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_manager.h"
#include "game/startup/scene_load_panel.h"

void PanelManager::Awake() {
  ClaimFirst(Instance, this);
  // MainManager::Start sets the target again, from the screen's refresh rate.
  eng::Time::SetTargetFrameRate(60);
}

void PanelManager::Start() {
  eng::GameObject::DontDestroyOnLoad(gameObject());
}

void PanelManager::ChangeOpenPanel(int num) {
  OpenPanelNum += num;
  eng::LogInfo("ChangeOpenPanel=========================" + std::to_string(OpenPanelNum));
  // Listeners are called on every change, even when the answer stays the same: 2 to 1 sends false
  // again, 1 to 0 sends true.
  const bool cameraFree = OpenPanelNum <= 0;
  homeCameraMove.Invoke(cameraFree);
  if (cameraFree)
    if (TutorialManager* tutorial = TutorialManager::Instance.get())
      tutorial->TriggerTutorial(TriggerTutorialType::EnterMainScene);
}

void PanelManager::AddPanel(eng::GameObject* panel, PanelLayer layer) {
  if (!panel) return;
  // Registering a panel again changes its layer but keeps its entry, and so its rank among panels
  // of the same layer.
  for (LayeredPanel& entry : layered_)
    if (entry.panel.get() == panel) {
      entry.layer = layer;
      ArrangeLayers();
      return;
    }
  layered_.push_back({eng::Ref<eng::GameObject>(panel), layer});
  ArrangeLayers();
}

std::optional<PanelLayer> PanelManager::LayerOf(const eng::GameObject* panel) const {
  for (const LayeredPanel& entry : layered_)
    if (entry.panel.get() == panel) return entry.layer;
  return std::nullopt;
}

void PanelManager::ArrangeLayers() {
  // Entries of destroyed panels are dropped here. This must come before pointers to entries are
  // collected below, because erasing moves the entries that remain.
  std::erase_if(layered_, [](const LayeredPanel& e) { return !e.panel; });
  eng::Transform* canvas = transform();
  std::vector<eng::Transform*> children = canvas->children();
  // The places the registered panels hold now, and who should hold them: lower layers first,
  // and within a layer the earlier registered.
  std::vector<size_t> places;
  std::vector<const LayeredPanel*> panels;
  for (size_t i = 0; i < children.size(); ++i)
    for (const LayeredPanel& entry : layered_)
      if (entry.panel.get() == children[i]->gameObject()) {
        places.push_back(i);
        panels.push_back(&entry);
      }
  std::stable_sort(panels.begin(), panels.end(), [](const LayeredPanel* a, const LayeredPanel* b) {
    if (a->layer != b->layer) return a->layer < b->layer;
    return a < b;  // entries sit in registration order
  });
  // With children A (higher layer), an icon and B (lower layer), places is {0, 2} and the sorted
  // panels are B, A. The list becomes B, icon, A, and the icon keeps index 1.
  for (size_t k = 0; k < places.size(); ++k) children[places[k]] = panels[k]->panel->transform();
  // Going from left to right, the places before i are already final, so moving a child to i shifts
  // only those after it. Children already in place are not touched.
  for (size_t i = 0; i < children.size(); ++i)
    if (canvas->GetChild(static_cast<int>(i)) != children[i])
      children[i]->SetSiblingIndex(static_cast<int>(i));
}

eng::Camera* PanelManager::GetCurrentCamera() const {
  // isGame turns true before the level's camera has been found, so this can return null while a
  // level is loading.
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
  loadHandle->OnCompleted(eng::WeakBind(this, [](PanelManager& self, eng::SceneOperation& op) {
    PanelManager* manager = &self;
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
    // Set even when no scene or no root named "Main Camera" was found: it says that the operation
    // has ended, not that it succeeded.
    manager->loadFinish = true;
  }));
}

void PanelManager::UnloadSceneAdditive(std::function<void()> CompleteEvent, bool showPanel) {
  eng::Scene* level = loadHandle ? loadHandle->scene() : nullptr;
  // Nothing to leave (a second press on a prompt, or a level already on its way out): entering
  // the home again would count its panels out twice and restart the music.
  if (!level || unloading_) {
    eng::LogWarning("UnloadSceneAdditive: no level scene is open");
    return;
  }
  if (showPanel)
    if (auto* cover = sceneLoad_panel.get()) cover->ShowPanel();
  isGame = false;
  loadFinish = false;
  unloading_ = true;
  eng::SceneHandle unload = eng::SceneManager::UnloadSceneAsync(level);
  unload->OnCompleted(eng::WeakBind(this, [CompleteEvent = std::move(CompleteEvent), showPanel](
                                              PanelManager& self, eng::SceneOperation&) {
    PanelManager* manager = &self;
    manager->unloading_ = false;
    if (manager->loadHandle) manager->loadHandle->Release();
    // The level's camera goes with its scene, so the canvas returns to the home camera.
    manager->RenderPanelsThrough(manager->mainCamera.get());
    // Without showPanel, EnterMain is not called: the home stays in level mode with its panel
    // count unchanged, so the completion can load another level without a second CloseMain.
    if (showPanel)
      if (auto* main = MainManager::Instance.get()) main->EnterMain();
    // Finished before the completion runs: it may start the next load, whose own flag must
    // not be overwritten.
    manager->loadFinish = true;
    if (CompleteEvent) CompleteEvent();
  }));
}
