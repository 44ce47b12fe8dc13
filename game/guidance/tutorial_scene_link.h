#pragma once
// The scene set-ups tutorials need from other features, and the home events' countdown the cat
// tutorial resumes, in one place. Every call is also recorded in Calls(), so tests can tell a
// set-up that ran from one that did not.
//   SetUp(CatAdoption)      EventManager.DispatchEvent(CatAttraction): the cat to adopt
//   SetUp(HomeEvent)        EventManager.ShowEvent(its tutorial event)
//   SetUp(Treasure)         DropRewardManager.TutorialTreasures()
//   SetUp(Merchant)         NPCManager.SpawnTutorialMerchant()
//   ResumeEventCountDown()  the event countdown, paused while the cat tutorial is not over
#include "game/player/item_types.h"
#include "game/util/shell_calls.h"

namespace tutorial_scene_link {

ShellCalls& Calls();
// The scene a tutorial of `type` needs before its first step. Other types need nothing.
void SetUp(TutorialType type);
void ResumeEventCountDown();

}  // namespace tutorial_scene_link
