/*
 * Runs guided steps one at a time. InitTutorial restores what the store has saved; a trigger then
 * picks a tutorial, and Run starts a coroutine that waits for the step's target and shows the
 * step. CompleteCurrentTutorial records the step, moves index on and either runs the next step at
 * once or leaves it for a trigger. hasCurrent_ says that dataIndex and index name a chosen step,
 * while proceed says that this step is under way. Finished IDs gather in unsaved_, per tutorial,
 * until SaveNew hands them to the store.
 */
#include "game/guidance/tutorial_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/base/ya_single_mono.h"
#include "game/data/static_game_data.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/tutorial_panel.h"
#include "game/guidance/tutorial_scene_link.h"
#include "game/home/camera_move.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"

namespace {

constexpr const char* kNothingToRun = "无可执行引导（条件未满足或全部完成）===================";

TutorialPanel* Overlay() {
  PanelManager* panels = PanelManager::Instance.get();
  return panels ? panels->tutorial_panel.get() : nullptr;
}

DialoguePanel* Speech() {
  PanelManager* panels = PanelManager::Instance.get();
  return panels ? panels->dialogue_panel.get() : nullptr;
}

bool Shows(InteractionType t) {
  return t == InteractionType::Click || t == InteractionType::DialogueAndClick;
}

// A save from before guidance was recorded has no list for the beginner guidance; a player in
// it who has already won level 1 knows everything that guidance would show.
bool PassedBeforeGuidance(const TutorialData& data, const GameDataManager& store) {
  return data.tutorialType == TutorialType::BeginnerGuidance && store.GetLookLevel() > 1;
}

}  // namespace

void TutorialManager::Awake() {
  ClaimFirst(Instance, this);
}

void TutorialManager::Start() {
  dataIndex = 0;
  index = 0;
}

TutorialData* TutorialManager::Find(TutorialType type) {
  for (TutorialData& d : tutorialDatas)
    if (d.tutorialType == type) return &d;
  return nullptr;
}

const TutorialData* TutorialManager::Find(TutorialType type) const {
  for (const TutorialData& d : tutorialDatas)
    if (d.tutorialType == type) return &d;
  return nullptr;
}

// Zero is a valid value for both indexes, so hasCurrent_ decides whether they mean anything. An
// index one past the last step also gives nullptr, which is how CompleteCurrentTutorial learns
// that the tutorial has run out of steps.
Tutorial* TutorialManager::currentIndex() {
  if (!hasCurrent_ || dataIndex < 0 || dataIndex >= static_cast<int>(tutorialDatas.size()))
    return nullptr;
  std::vector<Tutorial>& steps = tutorialDatas[static_cast<size_t>(dataIndex)].tutorials;
  return index >= 0 && index < static_cast<int>(steps.size()) ? &steps[static_cast<size_t>(index)]
                                                              : nullptr;
}

const TutorialData* TutorialManager::currentTutorial() const {
  if (!hasCurrent_ || dataIndex < 0 || dataIndex >= static_cast<int>(tutorialDatas.size()))
    return nullptr;
  return &tutorialDatas[static_cast<size_t>(dataIndex)];
}

void TutorialManager::InitTutorial() {
  calls.Record("InitTutorial");
  hasCurrent_ = false;
  unsaved_.assign(tutorialDatas.size(), {});
  if (isTutorialFinish) return;
  if (skipAll) {
    isTutorialFinish = true;
    return;
  }
  GameDataManager* store = GameDataManager::Instance.get();
  // Assumed true and lowered by each tutorial found unfinished, so an empty tutorialDatas also
  // counts as finished.
  isTutorialFinish = true;
  for (TutorialData& data : tutorialDatas) {
    if (data.isFinish) continue;
    if (store && !store->HasGuidance(data.tutorialType) && PassedBeforeGuidance(data, *store)) {
      eng::LogInfo("TutorialManager: no beginner guidance in the save, level 1 already won; done");
      for (const Tutorial& step : data.tutorials)
        Unsaved(static_cast<size_t>(&data - tutorialDatas.data())).push_back(step.tutorialId);
      FinishTutorial(data);
      continue;
    }
    if (!store || !store->HasGuidance(data.tutorialType)) {
      isTutorialFinish = false;
      continue;
    }
    // Steps are restored up to the first ID not in the save, and later saved IDs are passed over.
    // With steps 1, 2, 3 and IDs 1 and 3 saved, only step 1 is marked and play resumes at step 2.
    bool all = true;
    for (Tutorial& step : data.tutorials) {
      if (!store->GetGuidanceId(data.tutorialType, step.tutorialId)) {
        all = false;
        break;
      }
      step.isFinish = true;
    }
    data.isFinish = all;
    if (!all) isTutorialFinish = false;
  }
}

bool TutorialManager::HasTutorIalFinish(TutorialType type) const {
  if (isTutorialFinish) return true;
  if (const TutorialData* data = Find(type)) return data->isFinish;
  if (warnedMissing_.insert(type).second)
    eng::LogWarning("TutorialManager: no tutorial " + EnumName(type) + "; it counts as finished");
  return true;
}

void TutorialManager::SetTutorialTran(TutorialType type, int tutorialId, eng::Transform* target) {
  std::string what = EnumName(type) + " " + std::to_string(tutorialId);
  if (target) what += " " + target->gameObject()->name();
  calls.Record("SetTutorialTran", what);
  if (isTutorialFinish || !target) return;
  TutorialData* data = Find(type);
  if (!data) return;
  // The first target registered stays; another is taken only while the step's tran is empty. A
  // step already waiting in ExecuteCurrentTutorial finds the new target on its next check.
  for (Tutorial& step : data->tutorials)
    if (step.tutorialId == tutorialId && !step.tran) step.tran = target;
}

// Takes the first unfinished tutorial, in list order, whose conditions hold, and its first
// unfinished step. Conditions that can't be checked, for want of a store, count as not met.
bool TutorialManager::ChooseTutorial() {
  GameDataManager* store = GameDataManager::Instance.get();
  for (size_t i = 0; i < tutorialDatas.size(); ++i) {
    TutorialData& data = tutorialDatas[i];
    if (data.isFinish) continue;
    if (!data.unlockConditions.empty() &&
        (!store || !store->CheckUnlockCondition(data.unlockConditions)))
      continue;
    for (size_t k = 0; k < data.tutorials.size(); ++k)
      if (!data.tutorials[k].isFinish) {
        dataIndex = static_cast<int>(i);
        index = static_cast<int>(k);
        hasCurrent_ = true;
        return true;
      }
    return false;  // a tutorial with every step done is marked finished when it ends
  }
  return false;
}

// Triggers are dropped, not queued, while a step is under way. A chosen tutorial stays chosen when
// the tag doesn't match, so its step starts at a later trigger of its own kind even if an earlier
// tutorial in the list unlocks meanwhile.
void TutorialManager::TriggerTutorial(TriggerTutorialType tag) {
  calls.Record("TriggerTutorial", EnumName(tag));
  if (isTutorialFinish || proceed) return;
  if (!hasCurrent_ && !ChooseTutorial()) {
    eng::LogInfo(std::string("<color=#ff0000>") + kNothingToRun + "</color>");
    return;
  }
  Tutorial* step = currentIndex();
  if (!step || step->tags != tag) return;
  Run();
}

// Needs a chosen tutorial, because dataIndex is used unchecked. proceed is raised before the
// coroutine starts, so a trigger arriving during the wait for a target is ignored.
void TutorialManager::Run() {
  TutorialData& data = tutorialDatas[static_cast<size_t>(dataIndex)];
  // Once per tutorial per run: a second cat, event or merchant would be a second thing to do.
  if (setUp_.insert(data.tutorialType).second) tutorial_scene_link::SetUp(data.tutorialType);
  proceed = true;
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(ExecuteCurrentTutorial());
}

eng::Routine TutorialManager::ExecuteCurrentTutorial() {
  Tutorial* step = currentIndex();
  if (!step) co_return;
  // Kept by value to recognise the step after the wait, when currentIndex may name a different
  // one.
  const int id = step->tutorialId;
  const InteractionType kind = step->interactionType;
  // A dialogue needs nothing to point at, and a step the game follows shows nothing.
  if (kind != InteractionType::Dialogue && kind != InteractionType::CameraFollow) {
    const double until = eng::Time::time() + kTargetWaitSeconds;
    co_await eng::WaitUntil([this, until] {
      Tutorial* s = currentIndex();
      eng::Transform* t = s ? s->tran.get() : nullptr;
      return (t && t->gameObject()->activeInHierarchy()) || eng::Time::time() >= until;
    });
    step = currentIndex();
    eng::Transform* target = step ? step->tran.get() : nullptr;
    if (!step || step->tutorialId != id) co_return;
    if (!target || !target->gameObject()->activeInHierarchy()) {
      // Paused, holding nothing: the next trigger of its moment tries again.
      eng::LogWarning("TutorialManager: step " + std::to_string(id) +
                      " has nothing to point at yet; it waits for the next " +
                      EnumName(step->tags));
      proceed = false;
      running_ = {};
      co_return;
    }
  }
  // Cleared before anything is shown: the branches below can call CompleteCurrentTutorial
  // directly, and its StopStep would otherwise stop the coroutine it is running in.
  running_ = {};
  // May be null for Dialogue and CameraFollow, which skipped the wait; neither branch uses it.
  eng::Transform* target = step->tran.get();
  const StaticGameData* data = nullptr;
  if (GameDataManager* store = GameDataManager::Instance.get()) data = store->staticGameData.get();
  const DialogueInfo* dialogue = data ? data->GetDialogue(step->dialog) : nullptr;
  switch (kind) {
    case InteractionType::Click:
      if (TutorialPanel* overlay = Overlay()) overlay->ShowTutorial(target, step->highlightSelf);
      break;
    case InteractionType::Camera:
      if (CameraMove* camera = CameraMove::Instance.get()) {
        // The move may outlast this component, so the callback holds a Ref and tests it. It passes
        // the ID so that a late arrival can't complete a step with another ID.
        eng::Ref<TutorialManager> self(this);
        camera->VoluntarilyMove(target->position(), [self, id] {
          if (TutorialManager* me = self.get()) me->CompleteTutorial(id);
        });
      } else {
        CompleteCurrentTutorial();
      }
      break;
    case InteractionType::Dialogue:
      if (DialoguePanel* speech = Speech()) {
        eng::Ref<TutorialManager> self(this);
        // Completes this step only: an end action run late must not end the next one.
        speech->InitDialogue(dialogue, -1, [self, id] {
          if (TutorialManager* me = self.get()) me->CompleteTutorial(id);
        });
      } else {
        CompleteCurrentTutorial();
      }
      break;
    case InteractionType::DialogueAndClick: {
      TutorialPanel* overlay = Overlay();
      if (overlay) overlay->ShowTutorial(target, step->highlightSelf);
      if (DialoguePanel* speech = Speech()) {
        // The overlay was placed just above, so its finger height is current and can be handed to
        // the dialogue. The end action is empty because this step ends when a feature reports its
        // ID, not when the text does.
        speech->InitDialogue(dialogue, overlay ? overlay->GetPosY() : -1, {});
        speech->CloseMask();
      }
      break;
    }
    case InteractionType::CameraFollow:
      break;
  }
}

// Works on the chosen step whether or not it has been shown, so a player who does the thing early
// completes it too. Before a tutorial is chosen, a report moves nothing.
void TutorialManager::CompleteTutorial(int id) {
  calls.Record("CompleteTutorial", std::to_string(id));
  if (isTutorialFinish) return;
  Tutorial* step = currentIndex();
  if (step && step->tutorialId == id) CompleteCurrentTutorial();
}

std::vector<int>& TutorialManager::Unsaved(size_t i) {
  if (unsaved_.size() < tutorialDatas.size()) unsaved_.resize(tutorialDatas.size());
  return unsaved_[i];
}

// The argument must be an element of tutorialDatas itself, not a copy, since its position is
// worked out from its address.
void TutorialManager::SaveNew(TutorialData& data) {
  const size_t i = static_cast<size_t>(&data - tutorialDatas.data());
  if (i >= unsaved_.size() || unsaved_[i].empty()) return;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetGuidance(data.tutorialType, unsaved_[i]);
  unsaved_[i].clear();
}

// Doesn't add IDs to the unsaved list; callers do that first. isTutorialFinish is left alone too,
// so after the last tutorial ends in play, triggers still reach ChooseTutorial, which finds
// nothing.
void TutorialManager::FinishTutorial(TutorialData& data) {
  for (Tutorial& step : data.tutorials) step.isFinish = true;
  data.isFinish = true;
  SaveNew(data);
  if (data.tutorialType == TutorialType::CatAdoption) tutorial_scene_link::ResumeEventCountDown();
}

// A plain Dialogue isn't closed here; SkipCurrentTutorial, which cuts one short, closes it itself.
void TutorialManager::ClosePanels(InteractionType shown) {
  if (Shows(shown))
    if (TutorialPanel* overlay = Overlay()) overlay->Close();
  if (shown == InteractionType::DialogueAndClick)
    if (DialoguePanel* speech = Speech()) speech->Close();
}

void TutorialManager::CompleteCurrentTutorial() {
  Tutorial* step = currentIndex();
  if (!step) return;
  StopStep();
  TutorialData& data = tutorialDatas[static_cast<size_t>(dataIndex)];
  const InteractionType shown = step->interactionType;
  saveIDs.push_back(step->tutorialId);
  step->isFinish = true;
  Unsaved(static_cast<size_t>(dataIndex)).push_back(step->tutorialId);
  // Without isSave the ID waits for a later saving step or the tutorial's end. If step 1 doesn't
  // save and step 2 does, the store gets 1 and 2 together at step 2.
  if (step->isSave) SaveNew(data);
  proceed = false;
  ++index;
  Tutorial* next = currentIndex();
  if (!next) {
    hasCurrent_ = false;
    FinishTutorial(data);
  }
  // The panels close once the next step is in place, so the moment their closing brings (the
  // home with no panel open) can start it.
  const int nextId = next ? next->tutorialId : -1;
  const bool runNow = next && !next->breakOff;
  ClosePanels(shown);
  // Closing the panels may already have started or even completed the next step through a trigger,
  // so the step is looked up again and run only if it is still current and not under way.
  Tutorial* now = currentIndex();
  if (runNow && !proceed && now && now->tutorialId == nextId) Run();
}

// Matters only during the wait for a target; once a step is shown, running_ is already empty.
void TutorialManager::StopStep() {
  if (running_) StopCoroutine(running_);
  running_ = {};
}

bool TutorialManager::CanSkip() const {
  const TutorialData* data = currentTutorial();
  return data && data->tutorialType != TutorialType::BeginnerGuidance;
}

void TutorialManager::SkipCurrentTutorial() {
  if (!CanSkip()) return;
  TutorialData& data = tutorialDatas[static_cast<size_t>(dataIndex)];
  Tutorial* step = currentIndex();
  const InteractionType shown = step ? step->interactionType : InteractionType::CameraFollow;
  const bool wasShown = proceed;
  StopStep();
  eng::LogInfo("TutorialManager: " + EnumName(data.tutorialType) + " skipped");
  for (Tutorial& s : data.tutorials)
    if (!s.isFinish) {
      s.isFinish = true;
      Unsaved(static_cast<size_t>(dataIndex)).push_back(s.tutorialId);
    }
  proceed = false;
  // Cleared before the panels close, so a trigger raised by their closing chooses afresh instead
  // of reviving this tutorial.
  hasCurrent_ = false;
  FinishTutorial(data);
  if (wasShown) {
    ClosePanels(shown);
    if (shown == InteractionType::Dialogue)
      if (DialoguePanel* speech = Speech()) speech->Close();
  }
}

bool TutorialManager::AnySkippableLeft() const {
  if (isTutorialFinish) return false;
  for (const TutorialData& d : tutorialDatas)
    if (!d.isFinish && d.tutorialType != TutorialType::BeginnerGuidance) return true;
  return false;
}

bool TutorialManager::SkipAllTutorials() {
  if (!AnySkippableLeft()) return false;
  // The chosen tutorial goes first, through the path that stops its coroutine and closes its
  // panels; the loop then only has to record the rest.
  if (CanSkip()) SkipCurrentTutorial();
  for (size_t i = 0; i < tutorialDatas.size(); ++i) {
    TutorialData& d = tutorialDatas[i];
    if (d.isFinish || d.tutorialType == TutorialType::BeginnerGuidance) continue;
    for (Tutorial& s : d.tutorials)
      if (!s.isFinish) Unsaved(i).push_back(s.tutorialId);
    FinishTutorial(d);
  }
  isTutorialFinish = std::all_of(tutorialDatas.begin(), tutorialDatas.end(),
                                 [](const TutorialData& d) { return d.isFinish; });
  return true;
}

// Covers the beginner guidance as well. The unsaved lists are rebuilt from what the store lacks:
// with 1 saved out of 1, 2 and 3, it is given 2 and 3. SaveNew is called directly, so the event
// countdown isn't resumed.
void TutorialManager::MarkAllFinished() {
  GameDataManager* store = GameDataManager::Instance.get();
  for (size_t i = 0; i < tutorialDatas.size(); ++i) {
    TutorialData& d = tutorialDatas[i];
    Unsaved(i).clear();
    for (Tutorial& s : d.tutorials)
      if (!store || !store->HasGuidance(d.tutorialType) ||
          !store->GetGuidanceId(d.tutorialType, s.tutorialId))
        Unsaved(i).push_back(s.tutorialId);
    for (Tutorial& s : d.tutorials) s.isFinish = true;
    d.isFinish = true;
    SaveNew(d);
  }
  hasCurrent_ = false;
  proceed = false;
  isTutorialFinish = true;
}
