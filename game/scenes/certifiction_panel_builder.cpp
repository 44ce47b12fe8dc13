#include "game/scenes/certifiction_panel_builder.h"

#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "game/ui/game_prefabs.h"
#include "game/verification/certifiction_panel.h"
#include "game/verification/closing_notice.h"

namespace certifiction_builder {

namespace {

// A scene root from its prefab, switched on once its parts are bound.
template <class T>
T* MakeRoot(const char* address) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  T* made = prefabs ? prefabs->InstantiateAs<T>(address, nullptr) : nullptr;
  if (made) made->gameObject()->SetActive(true);
  return made;
}

}  // namespace

CertifictionPanel* BuildPanel() {
  return MakeRoot<CertifictionPanel>(kCertifictionPanel);
}

ClosingNotice* BuildClosingNotice() {
  eng::Prefabs* prefabs = game_prefabs::Current();
  auto* notice = prefabs ? prefabs->InstantiateAs<ClosingNotice>(kClosingNotice, nullptr) : nullptr;
  // It stays off until a closing time comes, and lives on across scene loads.
  if (notice) eng::GameObject::DontDestroyOnLoad(notice->gameObject());
  return notice;
}

}  // namespace certifiction_builder
