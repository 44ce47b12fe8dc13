/*
 * Builds the photo objects in order of dependence: the grabber first, then the panel, then the
 * button that opens it. Each missing prerequisite ends the build early, so callers must expect
 * null members in the result.
 */
#include "game/levels/find/photo_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/prefab/prefabs.h"
#include "engine/ui/button.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/tack_picture_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"

namespace photo_panels {

Built Build(PanelManager* panels, eng::GameObject* homeCanvas) {
  Built built;
  built.capture = eng::GameObject::Create("Capture")->AddComponent<Capture>();
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return built;
  built.panel = prefabs->InstantiateAs<TackPicturePanel>(kTackPicturePanel, panels->transform());
  if (built.panel) {
    built.panel->layer = PanelLayer::Panel;
    built.panel->gameObject()->SetActive(true);
  }
  if (!homeCanvas) return built;
  eng::GameObject* button = prefabs->Instantiate(kCameraButton, homeCanvas->transform());
  if (!button) return built;
  built.cameraButton = button->GetComponent<eng::Button>();
  // The panel gets the whole button object, even if it carries no Button component.
  if (built.panel) built.panel->openButton = button;
  if (built.cameraButton)
    built.cameraButton->onClick.Add(button, [] {
      // The panel is looked up at each click, so a click without a live panel does nothing.
      if (TackPicturePanel* panel = TackPicturePanel::instance.get()) panel->InitPicPanel();
    });
  return built;
}

}  // namespace photo_panels
