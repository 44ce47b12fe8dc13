/*
 * Produces the stored data of a returning player by running the game in a harness, waiting for the
 * home to come up and making the changes through the game's own managers. The table behind Steps()
 * is shared: AddReturningPlayerStep fills it, ReturningPlayerSteps lists it, and
 * SeedReturningPlayer runs every entry after applying the seed's values. Seed values that are not
 * set leave the game's own state alone. A failure returns false, and error must not be null
 * because messages are written through it.
 */
#include "game/startup/player_seed.h"

#include <map>
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/preference_store.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_system.h"
#include "game/base/game_platform.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/area_unlock.h"
#include "game/home/create_home_scence.h"
#include "game/home/furniture_data.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/verification/addiction_data.h"

namespace {

std::map<std::string, std::function<void()>>& Steps() {
  // Built on first use, so a step can be added during static initialisation whatever the order.
  // The map sorts by name, which makes the run order alphabetical, not the order of registration.
  static std::map<std::string, std::function<void()>> steps = {
      // What the real-name gate stores for a player who passed it as an adult.
      {"real-name", [] { AddictionData::RecordVerifiedAdult(eng::App::Current()->clock().Now()); }},
      // A returning player has been through every tutorial.
      {"tutorial",
       [] {
         if (TutorialManager* tutorial = TutorialManager::Instance.get())
           tutorial->MarkAllFinished();
       }},
  };
  return steps;
}

}  // namespace

void AddReturningPlayerStep(const std::string& name, std::function<void()> step) {
  // A name already in the table has its step replaced, including the built-in ones.
  Steps()[name] = std::move(step);
}

std::vector<std::string> ReturningPlayerSteps() {
  std::vector<std::string> names;
  for (auto& [name, step] : Steps()) names.push_back(name);
  return names;
}

bool SeedReturningPlayer(const PlayerSeed& seed, std::string* error) {
  // The harness is the game without a window: null back end, a clock that follows the frames.
  eng::Harness h(seed.at);
  // Seeding makes no sound; the audio device is left alone.
  h.app().AddSystem(std::make_unique<eng::AudioSystem>(eng::AudioOptions{.openDevice = false}));
  std::string flag = "--data-dir=" + seed.dataDir;
  // argv points into flag, so flag must stay alive and unchanged during the platform start.
  const char* argv[] = {"mossgate-seed", flag.c_str()};
  if (!StartGamePlatform(h.app(), 2, argv, error)) return false;
  eng::InstallUi(h.app());
  start_scene::Register(h.app().scenes());
  main_scene::Register(h.app().scenes());
  level_scenes::RegisterPlaceholders(h.app().scenes());
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
  auto up = [] { return GameDataManager::Instance && GameDataManager::Instance->isFinish; };
  // 60 * 30 is 1800 frames, which is 30 s at 60 frames a second.
  if (!h.StepUntil(up, 60 * 30)) {
    *error = "the home did not come up within 30 s of game time";
    return false;
  }
  h.Step();  // the main scene's managers start
  GameDataManager* store = GameDataManager::Instance.get();
  // The setters here are given a difference, not a total: for 50 wanted and 20 held, 30 is passed.
  if (seed.stars) store->SetStar(*seed.stars - store->GetStar(), DataSource::None);
  if (seed.gemstone) store->SetGemstone(*seed.gemstone - store->GetGemstone(), DataSource::None);
  if (seed.tipProps) store->SetTipsProp(*seed.tipProps - store->GetTipsProp());
  // A target at or below the present level is ignored. For a target of 12, currentLookLevel
  // becomes 11 before SetLookLevel is called.
  if (seed.levelProgress && *seed.levelProgress > store->GetLookLevel()) {
    store->currentLookLevel = *seed.levelProgress - 1;
    store->SetLookLevel();
  }
  // Areas are opened before furniture, because the furniture loop compares each slot with
  // CreateHomeScence::areaLevel.
  if (CreateHomeScence* home = CreateHomeScence::Instance.get()) {
    for (auto& area : home->areaUnlocks)
      if (seed.areas && area && area->areaItemData && area->areaItemData->area <= *seed.areas &&
          !area->isUnlock)
        area->Unlock();
    for (auto& [name, slot] : home->HomeObjectDic)
      if (seed.furnish && slot && !slot->IsUnlock && slot->furnitureSlotItemData &&
          slot->furnitureSlotItemData->area <= CreateHomeScence::areaLevel)
        slot->UnlockFurniture();
  }
  if (NPCManager* npcs = NPCManager::Instance.get()) {
    // This is a copy, so the loop stays valid if UnlockAssistant changes the manager's own list. A
    // waiters value above the list's size unlocks all that are there.
    const auto forHire = npcs->noUnlockassistantDatas;
    for (size_t i = 0; i < forHire.size() && static_cast<int>(i) < seed.waiters; ++i)
      npcs->UnlockAssistant(forHire[i]);
  }
  if (seed.stamina)
    store->SetPhysicalPower(*seed.stamina - store->GetPhysicalPower(), true, DataSource::None);
  for (auto& [name, step] : Steps()) {
    eng::LogInfo("Seed: returning player passes " + name);
    step();
  }
  h.Step();  // durable writes happen at the end of a frame
  if (!h.app().GetSystem<eng::PreferenceStore>()->Save()) {
    *error = "the preferences could not be written";
    return false;
  }
  return true;
}
