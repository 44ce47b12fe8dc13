/*
 * Shows an error notice whose OK button loads the main scene and removes the panel. Awake finds
 * the button and the text by their paths, while BG and NetUITrans are bound from the prefab;
 * InitPanel then opens the notice.
 */
#include "game/levels/puzzle/puzzle_network_error_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/scene_names.h"
#include "game/base/ya_single_mono.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/return_panels.h"

void PuzzleNetworkErrorPanel::Awake() {
  ClaimFirst(instance, this);
  if (eng::Transform* ok = transform()->Find("NetworkUi/OK")) {
    Back_button = ok->gameObject();
    if (auto* b = ok->gameObject()->GetComponent<eng::Button>())
      b->onClick.Add(this, eng::WeakBind(this, &PuzzleNetworkErrorPanel::OnClickOKBtn));
  }
  if (eng::Transform* text = transform()->Find("NetworkUi/tips_Text"))
    Err_Text = text->gameObject()->GetComponent<eng::Text>();
  if (!Back_button || !Err_Text)
    eng::LogWarning("PuzzleNetworkErrorPanel: no NetworkUi/OK or NetworkUi/tips_Text");
}

void PuzzleNetworkErrorPanel::InitPanel(int typeInt) {
  eng::LogInfo("PuzzleNetworkErrorPanel:   InitPanel");
  if (eng::GameObject* bg = BG.get()) bg->SetActive(true);
  if (eng::RectTransform* ui = NetUITrans.get()) {
    // Starts from nothing so that the tween has a size to grow from; without a bound NetUITrans
    // the notice skips this.
    ui->SetLocalScale({0, 0, 1});
    eng::Tweens::Scale(ui, {1, 1, 1}, 0.35f).SetEase(eng::Ease::OutBack);
  }
  if (eng::Text* t = Err_Text.get()) {
    if (typeInt == 1) t->SetText(kAdvertText);
    if (typeInt == 0) t->SetText(kNetworkText);
  }
}

void PuzzleNetworkErrorPanel::OnClickOKBtn() {
  // Set before the load is requested, so that code running during the load sees 0.
  LoadingPanel::NextScene = 0;
  if (AddressSceneManager* scenes = AddressSceneManager::Instance.get())
    scenes->LoadSceneFromAddress(scene_names::kMainSceneFile);
  // The panel goes whether or not a scene manager was there to start the load.
  eng::GameObject::Destroy(gameObject());
}
