#include "game/startup/address_scene_manager.h"

#include "game/base/scene_names.h"
#include "game/base/ya_single_mono.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"

void AddressSceneManager::Awake() {
  ClaimFirst(Instance, this);
}

void AddressSceneManager::Update() {
  // Addressable loading needs no start-up work here; it counts as ready from the first frame.
  isInitialize = true;
}

void AddressSceneManager::LoadSceneFromAddress(const std::string& scenesName) {
  // The main scene stays loaded for the whole run and its managers claim their slots first: a
  // second copy over it would be a second home whose own start cover nothing ever lifts. Back
  // to the main scene while it lives means leaving the level open over it.
  if (scenesName == scene_names::kMainSceneFile && MainManager::Instance) {
    if (PanelManager* panels = PanelManager::Instance.get())
      panels->UnloadSceneAdditive(nullptr, true);
    return;
  }
  loadHandle = eng::SceneManager::LoadSceneAsync("Assets/Scenes/" + scenesName,
                                                 eng::LoadSceneMode::Additive);
  isLoadHandle = true;
}

void AddressSceneManager::OnDestroy() {
  if (!isLoadHandle || !loadHandle) return;
  if (eng::Scene* scene = loadHandle->scene()) eng::SceneManager::UnloadSceneAsync(scene);
  loadHandle->Release();
}
