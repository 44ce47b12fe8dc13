/*
 * Registers a target for a tutorial step and reports the step complete when its button is pressed.
 * Start registers under the ID held at that moment, so SetID has to come first.
 */
#include "game/guidance/tutorial_button.h"

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "game/guidance/tutorial_manager.h"

void TutorialButton::SetID(int index) {
  // Index 0 gives 105, 1 gives 107 and 2 gives 108; 106 is skipped.
  tutorialId = kFirstPieceId + index + (index > 0 ? 1 : 0);
  SetEnabled(true);
}

void TutorialButton::Start() {
  TutorialManager* tutorial = TutorialManager::Instance.get();
  if (!tutorial) return;
  if (eng::Transform* target = tran.get())
    tutorial->SetTutorialTran(tutorialType, tutorialId, target);
  if (eng::Button* button = complete.get())
    button->onClick.Add(this, [this] {
      if (TutorialManager* t = TutorialManager::Instance.get()) t->CompleteTutorial(tutorialId);
    });
}
