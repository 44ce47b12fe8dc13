// The main scene's start: the store updates the sign-in days, takes the saved bonuses, then starts
// the home, the tutorial, tasks, home events, NPCs and drops, in that order, each once, and only
// then counts as finished; the start-of-game cover tells the tutorial the home is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/daily/task_manager.h"
#include "game/events/event_manager.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/create_home_scence.h"
#include "game/home/home_path_graph.h"
#include "game/npc/npc_manager.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

using game_test::GameTestEnv;

int Count(const ShellCalls& calls, const std::string& line) {
  int n = 0;
  for (const std::string& l : calls.Lines())
    if (l == line) ++n;
  return n;
}

TEST(StartSequence, TheStoreStartsEachPartOnceInOrderAndThenCountsAsFinished) {
  GameTestEnv env(game_test::At(2026, 3, 2, 9));
  {
    // An earlier day's save: a sign-in day to count and a permanent bonus to take.
    MossgateData saved;
    saved.singinDays = 2;
    saved.saveModifier.emplace_back(ModifierType::CustomerExtraDrop, ItemType::Star, 0.2f, 1);
    std::ofstream(env.File("mossgateData"), std::ios::trunc) << saved.ToJson().dump();
  }
  game_test::LoadMainScene(env.app());
  env.h().Step(3);

  GameDataManager* store = GameDataManager::Instance.get();
  ASSERT_TRUE(store && CreateHomeScence::Instance && TutorialManager::Instance &&
              TaskManager::Instance && EventManager::instance && NPCManager::Instance);
  EXPECT_TRUE(store->isFinish);
  EXPECT_EQ(store->mossgateData.singinDays, 3);
  ASSERT_EQ(store->modifierDatas.size(), 1u);
  EXPECT_FLOAT_EQ(store->modifierDatas[0].increment, 0.2f);
  ASSERT_TRUE(DropRewardManager::Instance);
  EXPECT_EQ(DropRewardManager::Instance->saveTreasures, &store->GetSceneTreasureDatas());

  // The home is built first: its closing path-graph scan comes before the tutorial starts.
  EXPECT_FALSE(CreateHomeScence::Instance->HomeObjectDic.empty());
  ASSERT_FALSE(HomePathGraph::calls.calls().empty());
  long previous = HomePathGraph::calls.calls().back().sequence;
  const ShellCalls* parts[] = {&TutorialManager::Instance->calls, &TaskManager::Instance->calls,
                               &NPCManager::Instance->calls};
  const char* starts[] = {"InitTutorial", "InitTask", "Init"};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(starts[i]);
    EXPECT_EQ(Count(*parts[i], starts[i]), 1);
    const long at = parts[i]->FirstOf(starts[i]);
    EXPECT_GT(at, previous);
    previous = at;
  }
  // The events start between the tasks and the NPCs: their minute countdown opens once, before
  // the guests' arrival countdown.
  std::vector<std::string> timers;
  for (const auto& c : CountDownManager::Instance->countDowns)
    if (c) timers.push_back(c->countDownName);
  auto first = [&](const std::string& name) {
    return std::find(timers.begin(), timers.end(), name) - timers.begin();
  };
  EXPECT_EQ(std::count(timers.begin(), timers.end(), EventManager::kCountDownName), 1);
  EXPECT_LT(first(EventManager::kCountDownName), first(NPCManager::kCustomerCountDown));

  // The cover's end is the home's tutorial moment; it comes once, after the tutorial started.
  TutorialManager* tutorial = TutorialManager::Instance.get();
  EXPECT_EQ(Count(tutorial->calls, "TriggerTutorial EnterMainScene"), 0);
  env.h().Advance(2);
  EXPECT_EQ(Count(tutorial->calls, "TriggerTutorial EnterMainScene"), 1);
  EXPECT_GT(tutorial->calls.FirstOf("TriggerTutorial"), tutorial->calls.FirstOf("InitTutorial"));
}

}  // namespace
