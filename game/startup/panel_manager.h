#pragma once
// The main scene's panel root: the registry every dialog is reached through and placed by (each
// panel's layer decides what it draws over), the count of open panels, and the scene flow: the
// two loading covers, the home and level cameras, and loading and unloading the level scene that
// is open over the home.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/ui/panel_layer.h"

namespace eng {
class Camera;
}
class SceneLoadPanel;
class GameLoadPanel;
// The dialogs of the main scene (each reached through its field below).
class SetingPanel;
class OnlineRewardPanel;
class DaysSinginPanel;
class TurnplatePanel;
class ReplacePanel;
class UnlockItemUIPanel;
class UnlockRoomPanel;
class FinishPanel;
class AwardPanel;
class IAAPanel;
class TutorialPanel;
class DialoguePanel;
class TaskPanel;
class TreasurePanel;
class AssistantPanel;
class CatteryPanel;
class CatDescribePanel;
class PetCatPanel;
class MerchantGiftsPanel;
class TreasurePopup;

class PanelManager : public eng::Component {
 public:
  static inline eng::Ref<PanelManager> Instance;

  // Loads a level scene by short name ("findscene") additively behind the level cover. It does
  // not hide the home: callers enter level mode first (MainManager::CloseMain).
  void LoadSceneAdditive(const std::string& sceneName);
  // Unloads the open level scene; with `showPanel` behind the level cover and back to home
  // mode. `CompleteEvent` (may be empty) runs once the old scene is gone, after `loadFinish` is
  // set. Without an open level scene (or while it is being unloaded) nothing happens.
  void UnloadSceneAdditive(std::function<void()> CompleteEvent, bool showPanel);
  // Adds `num` (+1 or -1) to the count of panels open over the home. While the count is
  // positive the home camera stays still; at zero or below it may move again and the tutorial
  // checks its main-scene moment. The count is not clamped.
  void ChangeOpenPanel(int num);

  eng::Camera* GetCurrentCamera() const;

  // Every panel registers when it is made (a BasePanel by itself, other screens by their
  // builder). Among the children of the panel canvas, registered panels are kept in layer order,
  // in the places they already hold; other children (flying icons) stay where they are.
  void AddPanel(eng::GameObject* panel, PanelLayer layer);
  // The layer `panel` registered with; none when it has not registered.
  std::optional<PanelLayer> LayerOf(const eng::GameObject* panel) const;

  eng::Ref<SceneLoadPanel> sceneLoad_panel;
  eng::Ref<GameLoadPanel> gameLoad_panel;
  eng::Ref<eng::Camera> mainCamera;
  eng::Ref<eng::Camera> secondCamera;
  bool isGame = false;
  bool loadFinish = false;
  eng::SceneHandle loadHandle;

  // The dialogs. A feature's field stays empty until its panel is in the scene.
  eng::Ref<SetingPanel> seting_panel;
  eng::Ref<OnlineRewardPanel> onlineiaa_panel;
  eng::Ref<DaysSinginPanel> daysSingin_panel;
  eng::Ref<TurnplatePanel> turnplate_panel;
  eng::Ref<ReplacePanel> replace_panel;
  eng::Ref<UnlockItemUIPanel> unlockItemUI_panel;
  eng::Ref<UnlockRoomPanel> unlockRoom_panel;
  eng::Ref<FinishPanel> finish_panel;
  eng::Ref<AwardPanel> award_panel;
  eng::Ref<IAAPanel> iaa_panel;
  eng::Ref<TutorialPanel> tutorial_panel;
  eng::Ref<DialoguePanel> dialogue_panel;
  eng::Ref<TaskPanel> taskPanel;
  eng::Ref<TreasurePanel> treasure_panel;
  eng::Ref<AssistantPanel> assistant_panel;
  eng::Ref<CatteryPanel> cattery_panel;
  eng::Ref<CatDescribePanel> catDescribe_panel;
  eng::Ref<PetCatPanel> petCat_panel;
  eng::Ref<MerchantGiftsPanel> merchantGifts_panel;
  eng::Ref<TreasurePopup> treasure_popup;

  // Panels counted as open now.
  int OpenPanelNum = 0;
  // The camera rule as the home camera hears it: whether the home camera may follow drags
  // (after every change of the count).
  eng::Callbacks<bool> homeCameraMove;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void RenderPanelsThrough(eng::Camera* camera);
  void ArrangeLayers();

  struct LayeredPanel {
    eng::Ref<eng::GameObject> panel;
    PanelLayer layer;
  };
  // In order of registration.
  std::vector<LayeredPanel> layered_;
  bool unloading_ = false;
};
