#pragma once
// SHELL (in part): the scene set-ups tutorials need from other features, and the home events'
// countdown the cat tutorial resumes. Every call is recorded in Calls() for tests. The treasure
// and merchant set-ups reach their real managers; the home events cannot yet (their manager is
// a stand-in without events), so these calls are recorded only until it has them:
//   SetUp(CatAdoption)      EventManager.DispatchEvent(HomeEventType.CatAttraction)
//   SetUp(HomeEvent)        EventManager.ShowEvent(its tutorial event)
//   ResumeEventCountDown()  the event manager's countdown, paused while the cat tutorial runs
#include "game/player/item_types.h"
#include "game/util/shell_calls.h"

namespace tutorial_scene_link {

ShellCalls& Calls();
// The scene a tutorial of `type` needs before its first step: the cat to adopt, the tutorial
// event, treasures or merchant. Other types need nothing.
void SetUp(TutorialType type);
void ResumeEventCountDown();

}  // namespace tutorial_scene_link
