// The static data is read once per run: the main scene's player store works on a copy of that
// one catalogue, the home's builders take their reward lines from the same one, and records are
// found in it by saveId.
#include <gtest/gtest.h>

#include "game/data/item_data.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/scenes/scene_content.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

using game_test::GameTestEnv;

TEST(StaticData, OneCatalogueForTheStoreAndTheHomeBuilders) {
  GameTestEnv env;
  auto op = game_test::LoadMainScene(env.app());
  env.h().StepUntil([&] { return op->isDone(); }, 10);
  env.h().Step(3);

  GameDataManager* store = GameDataManager::Instance.get();
  DropRewardManager* drops = DropRewardManager::Instance.get();
  ASSERT_TRUE(store && store->staticGameData && drops);
  const StaticDataSet* set = scene_content::StaticData();
  ASSERT_TRUE(set && set->root);
  EXPECT_EQ(scene_content::StaticData(), set);  // asked again: not read again
  ASSERT_FALSE(set->root->treasureItemData.empty());

  // The store's own root: its lists may change without reaching the catalogue...
  EXPECT_NE(store->staticGameData, set->root);
  // ...and the records in it are the catalogue's, found by saveId.
  for (const auto& t : set->root->treasureItemData)
    EXPECT_EQ(store->staticGameData->GetTreasureItemData(t->saveId), t) << t->saveId;
  // The drop manager's box, built with the home's panels, is the very record the store holds.
  ASSERT_TRUE(drops->testBox.reaward);
  EXPECT_EQ(store->staticGameData->GetTreasureItemData(drops->testBox.reaward->saveId),
            drops->testBox.reaward);
}

}  // namespace
