/*
 * Finds its buttons and text by child path, then shows one of two notices depending on the static
 * ErrorContent. That flag must be set before OnEnter, which reads it for both the wording and the
 * buttons. Retry and Back leave by loading a scene through the address scene manager and record a
 * NextScene value for the loading panel.
 */
#include "game/ui/network_error_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/text.h"
#include "game/base/click_binding.h"
#include "game/base/scene_names.h"
#include "game/startup/address_scene_manager.h"
#include "game/startup/return_panels.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sa_util.h"

namespace {

// Gives nullptr for a missing path, so a layout lacking one of the children leaves that Ref empty;
// `root` itself must not be null.
eng::GameObject* Child(eng::Transform* root, const char* path) {
  eng::Transform* t = root->Find(path);
  return t ? t->gameObject() : nullptr;
}

void LoadByReturnPath(const std::string& sceneFile) {
  if (AddressSceneManager* scenes = AddressSceneManager::Instance.get())
    scenes->LoadSceneFromAddress(sceneFile);
}

}  // namespace

// The paths are relative to this object, so renaming a child in the prefab breaks its lookup here.
void NetworkErrorPanel::Awake() {
  Back_button = Child(transform(), "NetworkUi/Back");
  Retry_button = Child(transform(), "NetworkUi/Retry");
  Notarize_button = Child(transform(), "NetworkUi/Notarize");
  if (eng::GameObject* text = Child(transform(), "NetworkUi/tips_Text"))
    Err_Text = text->GetComponent<eng::Text>();
  // The weak binding keeps a click from reaching a panel that has been destroyed.
  BindClick(Back_button.get(), eng::WeakBind(this, &NetworkErrorPanel::Back));
  BindClick(Retry_button.get(), eng::WeakBind(this, &NetworkErrorPanel::Retry));
  BindClick(Notarize_button.get(), eng::WeakBind(this, &NetworkErrorPanel::Notarize));
}

void NetworkErrorPanel::OnEnter() {
  // The first child is the one that pops, so the order of children matters.
  if (transform()->childCount() > 0)
    SAUtil::WindowScaleShow(transform()->GetChild(0), kPopSeconds, {});
  if (eng::Text* text = Err_Text.get())
    text->SetText(ErrorContent ? game_prefabs::Text(kPictureKey, kPictureText)
                               : game_prefabs::Text(kAdvertKey, kAdvertText));
  // With ErrorContent true, Back and Retry show and Notarize hides; with false it is the reverse.
  if (eng::GameObject* b = Back_button.get()) b->SetActive(ErrorContent);
  if (eng::GameObject* b = Retry_button.get()) b->SetActive(ErrorContent);
  if (eng::GameObject* b = Notarize_button.get()) b->SetActive(!ErrorContent);
}

void NetworkErrorPanel::OnExit() {
  eng::GameObject::Destroy(gameObject());
}

void NetworkErrorPanel::Retry() {
  eng::Scene* active = eng::SceneManager::GetActiveScene();
  // The loader takes a scene file name, so the extension is added to the active scene's name.
  if (active) LoadByReturnPath(active->name() + scene_names::kSceneFileExtension);
  LoadingPanel::NextScene = 1;
}

void NetworkErrorPanel::Back() {
  LoadByReturnPath(scene_names::kMainSceneFile);
  LoadingPanel::NextScene = 0;
}
