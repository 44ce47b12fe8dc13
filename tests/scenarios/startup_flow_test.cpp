// The game from a cold start, headless: the start scene's bar, the main scene, the start-of-game
// cover, the first player record and a restart on a later day.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/scenes/start_scene.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_loading_panel.h"
#include "game/startup/panel_manager.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/game/text_table.h"

namespace {

using game_test::At;
using game_test::GameTestEnv;

// Only requests the start scene, so a caller must step the harness before anything has loaded. The
// listener writes through mainLoads, so that int must outlive the last scene load.
void Boot(GameTestEnv& env, int* mainLoads) {
  eng::InstallUi(env.app());
  start_scene::Register(env.app().scenes());
  main_scene::Register(env.app().scenes());
  level_scenes::RegisterPlaceholders(env.app().scenes());
  // Subscribed before the load is requested, so the first main-scene load cannot be missed; loads
  // of other scenes are not counted.
  env.app().scenes().sceneLoaded.Add(mainLoads, [mainLoads](eng::Scene* s, eng::LoadSceneMode) {
    if (s->name() == main_scene::kName) ++*mainLoads;
  });
  eng::SceneManager::LoadSceneAsync(start_scene::kName);
}

TEST(StartupFlow, ColdStartIntoTheHome) {
  GameTestEnv env(At(2026, 3, 1, 9));
  game_test::InstallDesktopSdk(env);
  // What the player hears: the generated sounds, through an audio system without a device.
  const std::filesystem::path sounds = std::filesystem::path(MOSSGATE_CONTENT_DIR) / "assets/Audio";
  if (!std::filesystem::exists(sounds)) GTEST_SKIP() << "no generated sounds";
  // The link puts the sounds where the test's own content folder expects them. The call throws if
  // the folder's assets directory is missing or the link already exists.
  std::filesystem::create_directory_symlink(sounds, env.contentDir + "/assets/Audio");
  // Added before Boot, so the audio system is in place before any scene loads.
  auto* audio = env.app().AddSystem(
      std::make_unique<eng::AudioSystem>(eng::AudioOptions{.openDevice = false}));
  eng::LogCapture log;
  int mainLoads = 0;
  Boot(env, &mainLoads);
  // Boot has only asked for the scene; this step lets it load, so that the panel can be found by
  // name.
  env.h().Step();
  auto* bar = eng::GameObject::Find("MainLoadingPanel")->GetComponent<MainLoadingPanel>();
  ASSERT_TRUE(bar && bar->Slider);
  const double startTime = eng::Time::time();

  // The limit of 600 turns a bar that never finishes into a failure instead of an endless loop.
  ASSERT_TRUE(env.h().StepUntil([&] { return mainLoads > 0; }, 600));
  const double barSeconds = eng::Time::time() - startTime;
  EXPECT_NEAR(barSeconds, 1.0, 0.1);  // about one second of game time
  env.h().Advance(1.0);
  // One second in, the cover still has about half a second of its 1.5 to run, so music playing
  // here would have started too early. The two seconds that follow take the game well past the
  // cover's end.
  EXPECT_FALSE(audio->music().playing);  // the start-of-game cover is still filling
  env.h().Advance(2);
  // Checked some three seconds after the first load, so that a repeated load would show up as a 2.
  EXPECT_EQ(mainLoads, 1);
  // The home: its own track, looping.
  ASSERT_TRUE(audio->music().playing);
  ASSERT_TRUE(audio->music().clip);
  // A substring match, so a folder or an extension in the clip's name does not matter.
  EXPECT_NE(audio->music().clip->name().find("MainBackgroundMusic"), std::string::npos)
      << audio->music().clip->name();
  EXPECT_TRUE(audio->music().loop);
  EXPECT_GT(audio->musicLoudness(), 0.0f);

  GameDataManager* store = GameDataManager::Instance.get();
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->isFinish);
  EXPECT_EQ(store->GetPhysicalPower(), 30);
  EXPECT_EQ(store->GetLookLevel(), 1);
  EXPECT_EQ(store->GetTurnplate(), 1);
  EXPECT_EQ(store->mossgateData.singinDays, 1);
  // The default items, each counted currency reported with source None.
  EXPECT_EQ(store->GetStar(), 20);
  EXPECT_EQ(store->GetGemstone(), 10);
  EXPECT_EQ(store->GetTipsProp(), 3);
  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::CatFood, "CatFood_Fish"), 2);
  // Comparing whole vectors fixes the order and rules out extra events: gemstones are reported as
  // Diamond, and the three tips props leave no event.
  EXPECT_EQ(
      game_test::SdkItemEvents(env.dataDir),
      (std::vector<std::string>{R"(Gain_Item {"source":"None","itemType":"Star","num":20})",
                                R"(Gain_Item {"source":"None","itemType":"Diamond","num":10})",
                                R"(Gain_Item {"source":"None","itemType":"CatFood","num":2})"}));
  EXPECT_TRUE(store->startupNotice.empty());
  // Both records must already be on disk after a first launch, without the test asking for a save.
  EXPECT_TRUE(std::filesystem::exists(env.File("mossgateData")));
  EXPECT_TRUE(std::filesystem::exists(env.File("dailyRefreshData")));
  // The main scene replaces the start scene and is not loaded beside it.
  EXPECT_FALSE(eng::App::Current()->scenes().GetSceneByName(start_scene::kName));
}

TEST(StartupFlow, TheStartOfGameCoverRunsOneAndAHalfSeconds) {
  GameTestEnv env(At(2026, 3, 1, 9));
  int mainLoads = 0;
  Boot(env, &mainLoads);
  ASSERT_TRUE(env.h().StepUntil([&] { return mainLoads > 0; }, 600));
  env.h().Step();  // the main scene's components start
  GameLoadPanel* cover = PanelManager::Instance->gameLoad_panel.get();
  ASSERT_TRUE(cover);
  const double shownAt = eng::Time::time();
  ASSERT_EQ(cover->canvasGroup->alpha(), 1);
  // The end of the cover is taken as the moment its alpha reaches exactly 0, having been checked
  // at 1 when the timing began.
  ASSERT_TRUE(env.h().StepUntil([&] { return cover->canvasGroup->alpha() == 0; }, 600));
  EXPECT_NEAR(eng::Time::time() - shownAt, 1.5, 0.05);
  // The bar must have filled completely by then, so the cover cannot fade out on a partial load.
  EXPECT_EQ(cover->progressImage->fillAmount(), 1);
}

TEST(StartupFlow, TheHomeCoverShowsTheSameAgeNoticeAsTheStartScreen) {
  GameTestEnv env(At(2026, 3, 1, 9));
  int mainLoads = 0;
  Boot(env, &mainLoads);
  ASSERT_TRUE(env.h().StepUntil([&] { return mainLoads > 0; }, 600));
  env.h().Step();
  GameLoadPanel* cover = PanelManager::Instance->gameLoad_panel.get();
  ASSERT_TRUE(cover && cover->ageButton && cover->agePanel);
  // A tap on the badge while the cover fills.
  eng::Vec2 at = eng::RectOf(cover->ageButton.get())->ScreenRect(nullptr).center();
  // Press and release land on the same point with steps between them, so the input is seen as a
  // tap and not as a drag or a single-frame event.
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Began, at);
  env.h().Step(2);
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Ended, at);
  env.h().Step(2);
  ASSERT_TRUE(cover->agePanel->activeInHierarchy());
  // The start screen's notice reads the same two texts from the text table.
  const std::string expected = testutil::TableText("age.text");
  // Without this check, an empty table entry could match an empty label and the search below would
  // prove nothing.
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> shown;
  for (auto* t : cover->agePanel->GetComponentsInChildren<eng::Text>()) shown.push_back(t->text());
  EXPECT_NE(std::find(shown.begin(), shown.end(), expected), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), testutil::TableText("age.title")), shown.end());
}

// Uses the free turn and spends five stars on the first day, then starts again on the next date to
// see which values reset and which carry on.
TEST(StartupFlow, ALaterDayStartsWithTheDailyReset) {
  GameTestEnv env(At(2026, 3, 1, 9));
  int mainLoads = 0;
  Boot(env, &mainLoads);
  ASSERT_TRUE(env.h().StepUntil([&] { return mainLoads > 0; }, 600));
  env.h().Step();
  GameDataManager::Instance->SetFreeTurnplate();
  GameDataManager::Instance->SetStar(-5, DataSource::None);

  // Only 23 hours later, so the reset has to follow from the change of date and not from a full
  // day having passed.
  env.Restart(At(2026, 3, 2, 8));
  // Without this reset the wait below would succeed at once on the first launch's count, before
  // the second launch had loaded anything.
  mainLoads = 0;
  Boot(env, &mainLoads);
  ASSERT_TRUE(env.h().StepUntil([&] { return mainLoads > 0; }, 600));
  env.h().Step();
  // Fetched anew because the restart starts the game over; a pointer kept from the first launch
  // must not be used here.
  GameDataManager* store = GameDataManager::Instance.get();
  // Year, month and day are joined without zero padding: 2026, 3 and 2 give "202632".
  EXPECT_EQ(store->refreshData.timeData, "202632");
  EXPECT_FALSE(store->GetFreeTurnplate());
  EXPECT_EQ(store->mossgateData.singinDays, 2);
  // 20 default stars less the 5 spent leave 15; granting the defaults again would give a different
  // total.
  EXPECT_EQ(store->GetStar(), 15);  // the home record carries on, no second set of default items
}

}  // namespace
