#include "game/scenes/certifiction_panel_builder.h"

#include "engine/core/game_object.h"
#include "engine/prefab/prefabs.h"
#include "game/ui/prefab_place.h"
#include "game/verification/certifiction_panel.h"
#include "game/verification/closing_notice.h"

namespace certifiction_builder {

CertifictionPanel* BuildPanel() {
  // A scene root of its own.
  return game_prefabs::Place<CertifictionPanel>(kCertifictionPanel, nullptr);
}

ClosingNotice* BuildClosingNotice() {
  eng::Prefabs* prefabs = game_prefabs::Current();
  auto* notice = prefabs ? prefabs->InstantiateAs<ClosingNotice>(kClosingNotice, nullptr) : nullptr;
  // It stays off until a closing time comes, and lives on across scene loads.
  if (notice) eng::GameObject::DontDestroyOnLoad(notice->gameObject());
  return notice;
}

}  // namespace certifiction_builder
