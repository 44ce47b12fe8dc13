#include "game/startup/address_scene_manager.h"

#include "game/base/ya_single_mono.h"

void AddressSceneManager::Awake() {
  ClaimFirst(Instance, this);
}

void AddressSceneManager::Update() {
  // Addressable loading needs no start-up work here; it counts as ready from the first frame.
  isInitialize = true;
}

void AddressSceneManager::LoadSceneFromAddress(const std::string& scenesName) {
  loadHandle = eng::SceneManager::LoadSceneAsync("Assets/Scenes/" + scenesName,
                                                 eng::LoadSceneMode::Additive);
  isLoadHandle = true;
}

void AddressSceneManager::OnDestroy() {
  if (!isLoadHandle || !loadHandle) return;
  if (eng::Scene* scene = loadHandle->scene()) eng::SceneManager::UnloadSceneAsync(scene);
  loadHandle->Release();
}
