#include "game/guidance/tutorial_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/base/ya_single_mono.h"

void TutorialManager::Awake() {
  ClaimFirst(Instance, this);
}

void TutorialManager::InitTutorial() {
  calls.Record("InitTutorial");
}

bool TutorialManager::HasTutorIalFinish(TutorialType) const {
  return true;
}

void TutorialManager::SetTutorialTran(TutorialType type, int tutorialId, eng::Transform* target) {
  std::string what = EnumName(type) + " " + std::to_string(tutorialId);
  if (target) what += " " + target->gameObject()->name();
  calls.Record("SetTutorialTran", what);
}

void TutorialManager::TriggerTutorial(TriggerTutorialType tag) {
  calls.Record("TriggerTutorial", EnumName(tag));
}

void TutorialManager::CompleteTutorial(int id) {
  calls.Record("CompleteTutorial", std::to_string(id));
}
