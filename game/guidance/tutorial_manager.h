#pragma once
// SHELL: stands in for the tutorial until the game has one. It holds the manager's place in the
// main scene and its slot, answers that every tutorial is finished (so no feature waits for a
// tutorial that does not exist: home events run, tasks are the daily ones, speed-ups ask for
// their advert) and records every call in `calls` for tests.
//
// The tutorial must fill this interface:
//   InitTutorial()                          restore progress from the player state (once, at
//                                           the store's start)
//   HasTutorIalFinish(type)                 whether that tutorial is over
//   SetTutorialTran(type, id, target)       a marker registers the object its step points at
//   TriggerTutorial(tag)                    one of the three moments has come
//   CompleteTutorial(id)                    a feature reports that step `id` is done
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/guidance/trigger_tutorial_type.h"
#include "game/player/item_types.h"
#include "game/util/shell_calls.h"

namespace eng {
class Transform;
}

class TutorialManager : public eng::Component {
 public:
  static inline eng::Ref<TutorialManager> Instance;

  void InitTutorial();
  // Always true here.
  bool HasTutorIalFinish(TutorialType type) const;
  void SetTutorialTran(TutorialType type, int tutorialId, eng::Transform* target);
  void TriggerTutorial(TriggerTutorialType tag);
  void CompleteTutorial(int id);

  // Every call above except the question, in order.
  ShellCalls calls;

 protected:
  void Awake() override;
};
