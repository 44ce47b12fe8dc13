/*
 * Asks other features for the scene a tutorial needs and restarts the event countdown. Each
 * request is recorded before the manager concerned is looked up, so Calls shows what was asked for
 * even when that manager is absent and nothing happens.
 */
#include "game/guidance/tutorial_scene_link.h"

#include "game/events/event_manager.h"
#include "game/npc/npc_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/timers/count_down.h"

namespace tutorial_scene_link {

ShellCalls& Calls() {
  static ShellCalls calls;
  return calls;
}

// Has no guard against repeats: a second call asks for the scene again. TutorialManager::Run keeps
// it to one call per type.
void SetUp(TutorialType type) {
  switch (type) {
    case TutorialType::CatAdoption:
      Calls().Record("DispatchEvent", "CatAttraction");
      if (EventManager* events = EventManager::instance.get())
        events->DispatchEvent(HomeEventType::CatAttraction);
      break;
    case TutorialType::HomeEvent:
      Calls().Record("ShowEvent", "tutorial");
      if (EventManager* events = EventManager::instance.get())
        if (EventItemData* item = events->tutorial.get()) events->ShowEvent(item);
      break;
    case TutorialType::Treasure:
      Calls().Record("TutorialTreasures");
      if (DropRewardManager* drops = DropRewardManager::Instance.get()) drops->TutorialTreasures();
      break;
    case TutorialType::Merchant:
      Calls().Record("SpawnTutorialMerchant");
      if (NPCManager* npcs = NPCManager::Instance.get()) npcs->SpawnTutorialMerchant();
      break;
    default:
      break;
  }
}

void ResumeEventCountDown() {
  Calls().Record("ResumeEventCountDown");
  if (EventManager* events = EventManager::instance.get())
    if (CountDown* tick = events->countDown.get()) tick->ContinueCountDown();
}

}  // namespace tutorial_scene_link
