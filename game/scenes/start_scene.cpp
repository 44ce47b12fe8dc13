#include "game/scenes/start_scene.h"

#include "engine/prefab/prefabs.h"
#include "game/player/player_state_dump.h"
#include "game/scenes/certifiction_panel_builder.h"
#include "game/ui/game_prefabs.h"
#include "game/verification/anti_addiction_mgr.h"

namespace start_scene {

namespace {

// The progress bar, its age badge and the "Guidance" layer the age notice opens on.
constexpr const char* kStartCanvas = "Prefabs/Start/StartCanvas";

void Build(eng::Scene&) {
  RegisterPlayerStateCommand();
  if (eng::Prefabs* prefabs = game_prefabs::Current()) prefabs->Instantiate(kStartCanvas, nullptr);

  // The real-name gate: the game underneath loads on as usual while its overlay covers it.
  eng::GameObject* gate = eng::GameObject::Create("AntiAddictionMgr");
  gate->SetActive(false);
  auto* mgr = gate->AddComponent<AntiAddictionMgr>();
  mgr->certifictionTemplate = certifiction_builder::BuildPanel;
  mgr->closingNoticeTemplate = certifiction_builder::BuildClosingNotice;
  gate->SetActive(true);
}

}  // namespace

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace start_scene
