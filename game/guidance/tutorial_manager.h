#pragma once
// The tutorials that walk a new player through the game. Each is an ordered list of steps; a
// step points at something (the finger), moves the home camera, or plays a dialogue, starting at
// one of three moments (the home, a find level starting, a find level won) and ending when the
// feature concerned reports the step's ID. Completed steps are saved per tutorial, so a finished
// tutorial is never shown again; when every tutorial was finished at start the whole system is
// inert. Every tutorial after the beginner one may be skipped (saved as done).
//
// What features call:
//   InitTutorial()                     restore progress (once, at the store's start)
//   HasTutorIalFinish(type)            whether that tutorial is over
//   SetTutorialTran(type, id, target)  a marker registers the object its step points at
//   TriggerTutorial(tag)               one of the three moments has come
//   CompleteTutorial(id)               the step `id` is done (any other ID is ignored)
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/guidance/trigger_tutorial_type.h"
#include "game/guidance/tutorial_data.h"
#include "game/player/item_types.h"
#include "game/util/shell_calls.h"

namespace eng {
class Transform;
}

class TutorialManager : public eng::Component {
 public:
  static inline eng::Ref<TutorialManager> Instance;
  // How long a step waits for its target before it pauses until the next trigger.
  static constexpr float kTargetWaitSeconds = 10;

  // Set in the scene, in priority order.
  std::vector<TutorialData> tutorialDatas;
  int dataIndex = 0;
  int index = 0;
  bool isTutorialFinish = false;
  bool proceed = false;
  // Every step completed since the game started.
  std::vector<int> saveIDs;
  // Every tutorial counts as done from the start, saved as nothing (test runs of other features).
  bool skipAll = false;

  void InitTutorial();
  // True for a tutorial that is over, and (with a warning) for a type without a tutorial.
  bool HasTutorIalFinish(TutorialType type) const;
  void SetTutorialTran(TutorialType type, int tutorialId, eng::Transform* target);
  void TriggerTutorial(TriggerTutorialType tag);
  void CompleteTutorial(int id);
  void CompleteCurrentTutorial();

  // The step waiting or shown now; nullptr when none.
  Tutorial* currentIndex();
  const TutorialData* currentTutorial() const;
  // Whether the running tutorial may be skipped: every one after the beginner tutorial.
  bool CanSkip() const;
  // Ends the running tutorial as done, saved.
  void SkipCurrentTutorial();
  // Ends every unfinished tutorial after the beginner one as done, saved; whether any was left.
  bool SkipAllTutorials();
  // Whether any tutorial SkipAllTutorials would end is still to come.
  bool AnySkippableLeft() const;
  // Saves every tutorial as done (a returning player made by the seed tool).
  void MarkAllFinished();

  // The reports features made (everything above except the questions), in order, for tests.
  ShellCalls calls;

 protected:
  void Awake() override;
  void Start() override;

 private:
  eng::Routine ExecuteCurrentTutorial();
  void Run();
  bool ChooseTutorial();
  void SaveNew(TutorialData& data);
  std::vector<int>& Unsaved(size_t i);
  void FinishTutorial(TutorialData& data);
  void ClosePanels(InteractionType shown);
  void StopStep();
  TutorialData* Find(TutorialType type);
  const TutorialData* Find(TutorialType type) const;

  bool hasCurrent_ = false;
  eng::RoutineId running_{};
  // The IDs completed since the last save, per tutorial (this tutorial's only).
  std::vector<std::vector<int>> unsaved_;
  // Tutorials whose scene was set up this run.
  std::set<TutorialType> setUp_;
  mutable std::set<TutorialType> warnedMissing_;
};
