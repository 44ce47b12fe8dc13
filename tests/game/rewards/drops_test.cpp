// Showing granted rewards: pickups in the home, boxes that stay where they fell, icons flown from
// panels, and the reward panel.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>

#include "engine/input/input.h"
#include "engine/world/sprite_renderer.h"
#include "game/rewards/award_panel.h"
#include "game/rewards/drop_reward_item.h"
#include "game/rewards/reward_frame.h"
#include "game/ui/add_nums_text.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using game_test::GameTestEnv;
using shell_test::Shell;

// Searches the manager's own children, so a pickup counts here only while it hangs under the
// manager.
std::vector<DropRewardItem*> Pickups(DropRewardManager* drops) {
  return drops->gameObject()->GetComponentsInChildren<DropRewardItem>();
}

// Follows one pickup by time: scale 0 at creation, full size by 0.8 s, and inactive by 1.9 s, when
// the manager's search no longer finds it. The store's star count is read before the drop, because
// showing a reward must leave it unchanged.
TEST(Drops, APickupPopsOutShowsItsAmountAndGoesBackToThePool) {
  GameTestEnv env;
  Shell s(env);
  ASSERT_TRUE(s.drops);
  RewardItemData line = s.Line("Item_Star", 3);
  // The extra amount is added to the quantity in the text shown: 3 + 1 gives "+4".
  line.extra = 1;
  const int stars = s.store->GetStar();
  s.drops->CreateReward(line, {2, 3, 0});
  auto pickups = Pickups(s.drops);
  ASSERT_EQ(pickups.size(), 1u);
  eng::Ref<DropRewardItem> pickup(pickups[0]);
  EXPECT_EQ(pickup->transform()->localScale().x, 0);
  env.h().Advance(0.8);
  const eng::Vec3 at = pickup->transform()->position();
  // The pickup may settle at the drop's x or one unit to its left, so from x = 2 both 2 and 1
  // pass. Its y must come back to 3.
  EXPECT_TRUE((std::abs(at.x - 2) < 1e-3 || std::abs(at.x - 1) < 1e-3) && std::abs(at.y - 3) < 1e-3)
      << at.x << "," << at.y;
  EXPECT_NEAR(pickup->transform()->localScale().x, 1, 1e-3);
  EXPECT_TRUE(pickup->gameObject()->activeSelf());  // lingers a second
  EXPECT_EQ(s.store->GetStar(), stars);             // showing grants nothing
  AddNumsText* pop = nullptr;
  for (auto& p : s.top->addNumsTexts)
    if (p->itemType == ItemType::Star) pop = p.get();
  EXPECT_EQ(s.Text(pop->num_text), "+4");
  env.h().Advance(1.1);
  EXPECT_FALSE(pickup->gameObject()->activeSelf());
  EXPECT_TRUE(Pickups(s.drops).empty());

  // Hearts have no pickup in the home.
  s.drops->CreateReward(s.Line("Item_Satisfaction", 5), {0, 0, 0});
  EXPECT_TRUE(Pickups(s.drops).empty());
}

// A box given from a panel is stored at (0, 0), whatever panel position was passed, here (300,
// 500). The restart then shows that both the record and its object in the home come back from the
// save.
TEST(Drops, ABoxFromAPanelLandsAtTheHomesOriginAndIsThereAfterARestart) {
  GameTestEnv env;
  // Kept outside the block as a copy, because the first shell and its store are gone when the id
  // is compared after the restart.
  std::string id;
  {
    Shell s(env);
    RewardItemData box;
    box.reaward = s.store->staticGameData->GetTreasureItemData("Treasure_Wood");
    box.quantity = 1;
    ASSERT_TRUE(box.reaward);
    s.drops->CreateRewardUI(box, {300, 500, 0});
    auto& lying = s.store->GetSceneTreasureDatas();
    ASSERT_EQ(lying.size(), 1u);
    id = lying[0]->id;
    // A box id is 32 lowercase hex digits. It must differ from box to box, and the same id must
    // come back after a restart.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(lying[0]->dropPosition_x, 0);
    EXPECT_EQ(lying[0]->dropPosition_y, 0);
    EXPECT_EQ(s.drops->transform()->childCount(), 1);
    EXPECT_NE(DropRewardManager::NewBoxId(), DropRewardManager::NewBoxId());
  }
  env.Restart(eng::Harness::DefaultStart());
  Shell again(env);
  ASSERT_EQ(again.store->GetSceneTreasureDatas().size(), 1u);
  EXPECT_EQ(again.store->GetSceneTreasureDatas()[0]->id, id);
  ASSERT_EQ(again.drops->transform()->childCount(), 1);
  eng::Transform* shown = again.drops->transform()->GetChild(0);
  EXPECT_EQ(shown->gameObject()->name(), "Treasure");
  EXPECT_EQ(shown->position(), (eng::Vec3{0, 0, 0}));
}

// The first call puts one box at boxPos. The second finds that box still lying there and adds
// nothing, so calling the tutorial step again can't pile up boxes.
TEST(Drops, TheTutorialBoxDropsOnlyIntoAnEmptyHome) {
  GameTestEnv env;
  Shell s(env);
  ASSERT_TRUE(s.drops->testBox.reaward);
  s.drops->TutorialTreasures();
  ASSERT_EQ(s.store->GetSceneTreasureDatas().size(), 1u);
  EXPECT_EQ(s.store->GetSceneTreasureDatas()[0]->dropPosition_x, s.drops->boxPos.x);
  s.drops->TutorialTreasures();
  EXPECT_EQ(s.store->GetSceneTreasureDatas().size(), 1u);
}

TEST(Drops, TheDeveloperKeyDropsATestBoxOnlyWithDevKeysOn) {
  struct Case {
    const char* devKeys;  // MOSSGATE_DEV_KEYS; nullptr leaves the tests' own setting (on)
    size_t boxes;
  };
  // Both "0" and "false" turn the key off, while "1" and the tests' own setting leave it on. The
  // expected box count is 1 or 0 accordingly.
  for (const Case& c : {Case{nullptr, 1}, Case{"0", 0}, Case{"false", 0}, Case{"1", 1}}) {
    SCOPED_TRACE(c.devKeys ? c.devKeys : "tests' setting");
    if (c.devKeys)
      setenv("MOSSGATE_DEV_KEYS", c.devKeys, 1);
    else
      unsetenv("MOSSGATE_DEV_KEYS");
    // The variable has to be in place before the environment is built, and it is cleared right
    // after so that no case passes its setting on to the next.
    GameTestEnv env;
    unsetenv("MOSSGATE_DEV_KEYS");
    Shell s(env);
    // Starts from an empty list, so a box counted below can only come from the key press.
    s.store->mossgateData.sceneTreasures.clear();
    // Press and release are both queued before any frame runs; the three steps then give the game
    // time to handle them.
    eng::Input::Get()->PushKey(eng::Key::V, true);
    eng::Input::Get()->PushKey(eng::Key::V, false);
    env.h().Step(3);
    // What the player would find: a box saved where the developer box falls.
    const auto& boxes = s.store->GetSceneTreasureDatas();
    ASSERT_EQ(boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_FLOAT_EQ(boxes[0]->dropPosition_x, DropRewardManager::kDeveloperBoxPos.x);
    }
  }
}

// Opens the panel with five lines, closes it, then opens it with three. This shows that granting
// happens inside OnEnter, while the panel itself appears only after the delay, and that frames are
// reused between openings.
TEST(Drops, TheRewardPanelGrantsShowsOneFramePerLineAndOpensLater) {
  GameTestEnv env;
  Shell s(env);
  AwardPanel* award = s.panels->award_panel.get();
  ASSERT_TRUE(award);
  std::vector<RewardItemData> five(5, s.Line("Item_Star", 1));
  award->OnEnter(five, 0);
  env.h().Advance(0.7);
  award->Back();
  env.h().Advance(0.7);
  // Read after the first opening has granted its five stars, so the sums below cover the second
  // opening alone.
  const int stars = s.store->GetStar(), diamonds = s.store->GetGemstone();

  award->OnEnter({s.Line("Item_Star", 3), s.Line("Item_Diamond", 2), s.Line("Item_TipsProp", 1)},
                 1.0f);
  // No time has passed since OnEnter, so the items are already in the store while the one-second
  // delay still runs.
  EXPECT_EQ(s.store->GetStar(), stars + 3);
  EXPECT_EQ(s.store->GetGemstone(), diamonds + 2);
  eng::Transform* row = award->countTran.get();
  ASSERT_EQ(row->childCount(), 5);  // frames from the longer list are kept ...
  // Frames follow the order of the lines passed in: star 3, diamond 2, tips prop 1.
  const char* amounts[] = {"3", "2", "1"};
  for (int i = 0; i < 5; ++i) {
    auto* frame = row->GetChild(i)->gameObject()->GetComponent<RewardFrame>();
    EXPECT_EQ(frame->gameObject()->activeSelf(), i < 3) << i;  // ... but hidden
    if (i < 3) {
      EXPECT_EQ(frame->itemText->text(), amounts[i]);
    }
  }
  EXPECT_FALSE(award->IsShown());
  // 1.1 s gets past the 1.0 s delay given to OnEnter.
  env.h().Advance(1.1);
  EXPECT_TRUE(award->IsShown());
  EXPECT_TRUE(award->particle->activeSelf());
}

}  // namespace
