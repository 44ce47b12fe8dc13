// The NPC manager's start in the real main scene: the adopted cats come out at start, the cats
// the player met wait for adoption with their saved progress, and a save without cats counts
// every cat as never met. Customers then arrive every ten seconds, whatever their number.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/path/path_graphs.h"
#include "game/data/static_game_data.h"
#include "game/home/home_path_graph.h"
#include "game/npc/cat_controller.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_kinds.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_templates.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

std::shared_ptr<CatItemData> StartCat(const std::string& id, int captureMax) {
  auto cat = std::make_shared<CatItemData>();
  cat->type = NPCType::Cat;
  cat->itemName = id;
  cat->saveId = id;
  cat->captureProgressMax = captureMax;
  return cat;
}

class NpcStart : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::LoadMainScene(env.app());
    env.h().Step(3);
    ASSERT_TRUE(GameDataManager::Instance && GameDataManager::Instance->isFinish);
    store = GameDataManager::Instance.get();
    store->staticGameData->catItemDatas = {StartCat("Cat_Met", 3), StartCat("Cat_Adopted", 3),
                                           StartCat("Cat_Never", 3)};
  }
  // A second manager, started as the store starts the scene's own.
  NPCManager* Fresh() {
    eng::GameObject* go = eng::GameObject::Create("OtherNPCs");
    go->SetActive(false);
    auto* m = go->AddComponent<NPCManager>();
    m->cat = npc_templates::Cat();
    m->customer = npc_templates::Customer();
    go->SetActive(true);
    m->Init();
    return m;
  }
  static std::vector<std::string> Ids(const std::vector<std::shared_ptr<CatItemData>>& cats) {
    std::vector<std::string> out;
    for (auto& c : cats) out.push_back(c->saveId);
    return out;
  }

  game_test::GameTestEnv env{game_test::At(2026, 3, 2, 9)};
  GameDataManager* store = nullptr;
};

TEST_F(NpcStart, WithoutSavedCatsEveryCatIsNeverMetAndNoneComesOut) {
  ASSERT_TRUE(store->GetSaveCatItemDatas().empty());
  NPCManager* m = Fresh();
  EXPECT_EQ(Ids(m->NoUnlockCatData),
            (std::vector<std::string>{"Cat_Met", "Cat_Adopted", "Cat_Never"}));
  EXPECT_TRUE(m->Cats.empty());
  EXPECT_TRUE(m->UnlockCatItemData.empty());
}

TEST_F(NpcStart, SavedCatsAreSortedByProgressAndTheAdoptedOnesComeOutOnOpenFloor) {
  store->SetSaveCatData(std::make_shared<SaveCat>(0, 2, "Cat_Met", 1));
  store->SetSaveCatData(std::make_shared<SaveCat>(7, 3, "Cat_Adopted", 1));
  NPCManager* m = Fresh();
  EXPECT_EQ(Ids(m->LockCatItemData), std::vector<std::string>{"Cat_Met"});
  EXPECT_EQ(m->LockCatItemData[0]->captureProgress, 2);
  EXPECT_EQ(Ids(m->UnlockCatItemData), std::vector<std::string>{"Cat_Adopted"});
  EXPECT_EQ(m->UnlockCatItemData[0]->currentFavorability, 7);
  EXPECT_EQ(Ids(m->NoUnlockCatData), std::vector<std::string>{"Cat_Never"});
  ASSERT_EQ(m->Cats.size(), 1u);
  // It starts as a resident: roaming, not heading for a stray spot.
  auto* cat = m->Cats[0]->gameObject()->GetComponent<CatController>();
  ASSERT_TRUE(cat);
  EXPECT_FALSE(cat->isvagrancy);
  EXPECT_EQ(cat->state(), CatStates::AIWalk);
  // A resident cat stands on a walkable node of the café's grid.
  eng::GridGraph* grid = eng::PathGraphs::Get()->graph(HomePathGraph::kName);
  const eng::Vec3 at = m->Cats[0]->transform()->position();
  auto node = grid->NodeAt({at.x, at.y});
  ASSERT_TRUE(node);
  EXPECT_TRUE(grid->IsWalkable(*node));
}

TEST_F(NpcStart, CustomersArriveEveryTenSecondsWhateverTheirNumber) {
  NPCManager* m = NPCManager::Instance.get();
  ASSERT_TRUE(m);
  // A fresh café has no chair open: every guest turns round at once and walks out, and the next
  // comes all the same. Arrivals are counted as guests appear in the home, frame by frame.
  int arrivals = 0;
  size_t before = m->Spawned().size();
  for (int frame = 0; frame < 60 * 61; ++frame) {
    env.h().Step();
    const size_t now = m->Spawned().size();
    if (now > before) arrivals += static_cast<int>(now - before);
    before = now;
  }
  EXPECT_EQ(arrivals, 6);
}

TEST_F(NpcStart, ASavedWaiterTheDataNoLongerKnowsIsLoggedAndLeftOut) {
  store->SetSaveData(
      std::make_shared<SaveItemData>("Assistant_Gone", 1, SaveType::Default, ItemType::Assistant));
  eng::LogCapture log;
  NPCManager* m = Fresh();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Assistant_Gone"));
  EXPECT_TRUE(m->unlockassistantDatas.empty());
  EXPECT_EQ(m->noUnlockassistantDatas.size(), store->staticGameData->assistantDatas.size());
  EXPECT_TRUE(m->Assistants.empty());
  // The save keeps it: a later version of the data may know it again.
  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::Assistant, "Assistant_Gone"), 1);
}

}  // namespace
