#pragma once
// The whole-scene return path: loads a scene by its file name ("mainscene.scene") additively and
// unloads it again when this manager goes. Asked for the main scene while the main scene is
// already up, it leaves the open level instead (the home comes back, nothing is loaded twice).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

class AddressSceneManager : public eng::Component {
 public:
  static inline eng::Ref<AddressSceneManager> Instance;

  // Loads "Assets/Scenes/" + scenesName.
  void LoadSceneFromAddress(const std::string& scenesName);

  eng::SceneHandle loadHandle;
  bool isLoadHandle = false;
  bool isInitialize = false;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
};
