#pragma once
// The main scene's panel root. This part holds the scene flow: the two loading covers, the home
// and level cameras, and loading and unloading the level scene that is open over the home.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace eng {
class Camera;
}
class SceneLoadPanel;
class GameLoadPanel;

class PanelManager : public eng::Component {
 public:
  static inline eng::Ref<PanelManager> Instance;

  // Loads a level scene by short name ("findscene") additively behind the level cover. It does
  // not hide the home: callers enter level mode first (MainManager::CloseMain).
  void LoadSceneAdditive(const std::string& sceneName);
  // Unloads the open level scene; with `showPanel` behind the level cover and back to home
  // mode. `CompleteEvent` (may be empty) runs once the old scene is gone.
  void UnloadSceneAdditive(std::function<void()> CompleteEvent, bool showPanel);
  // Counts panels open over the home; while positive the home camera stays still.
  void ChangeOpenPanel(int change) { openPanelCount += change; }

  eng::Camera* GetCurrentCamera() const;

  eng::Ref<SceneLoadPanel> sceneLoad_panel;
  eng::Ref<GameLoadPanel> gameLoad_panel;
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::Camera> secondCamera;
  bool isGame = false;
  bool loadFinish = false;
  eng::SceneHandle loadHandle;
  int openPanelCount = 0;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RenderPanelsThrough(eng::Camera* camera);
};
