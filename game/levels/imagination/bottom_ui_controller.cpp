/*
 * Leaves the level: resets the loading panel's next scene, closes the advert banner, then has
 * PanelManager unload the scene.
 */
#include "game/levels/imagination/bottom_ui_controller.h"

#include "game/services/ad_mananger.h"
#include "game/startup/panel_manager.h"
#include "game/startup/return_panels.h"

void BottomUIController::OnClickExit() {
  LoadingPanel::NextScene = 0;
  if (ADMananger* ads = ADMananger::instance.get()) ads->CloseBanner();
  if (PanelManager* panels = PanelManager::Instance.get()) panels->UnloadSceneAdditive({}, true);
}
