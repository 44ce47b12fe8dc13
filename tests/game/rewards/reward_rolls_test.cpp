// Rolls on reward tables with their bonuses, and a customer's payment.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/random.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::GameTestEnv;
using game_test::MakeStore;

std::shared_ptr<ItemData> Item(ItemType type, const std::string& id) {
  auto item = std::make_shared<ItemData>();
  item->itemType = type;
  item->saveId = item->name = id;
  return item;
}

// With min and max equal to the quantity, the line has one possible amount. A test that wants a
// range overwrites them afterwards.
RewardItemData Line(std::shared_ptr<ItemData> item, int quantity) {
  RewardItemData line;
  line.reaward = std::move(item);
  line.quantity = line.min = line.max = quantity;
  return line;
}

// Shares of each outcome over many rolls of the 0.3 / 0.3 table.
struct Shares {
  double first = 0, second = 0, nothing = 0;
};
// Tells the outcomes apart by the first line's saveId: "Star" counts as the first entry and any
// other id as the second. A table passed in must therefore give its first entry that id.
Shares Roll(StaticGameData& data, std::vector<ProbabilityReward>& table, int rolls) {
  Shares s;
  for (int i = 0; i < rolls; ++i) {
    auto lines = data.GetRewardItemDatas(table);
    if (lines.empty())
      s.nothing += 1;
    else if (lines[0].reaward->saveId == "Star")
      s.first += 1;
    else
      s.second += 1;
  }
  s.first /= rolls;
  s.second /= rolls;
  s.nothing /= rolls;
  return s;
}

TEST(RewardRolls, ACustomerDropBonusWidensTheFirstEntrysShare) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  // A fixed seed makes the rolls repeat from run to run, so the measured shares don't vary.
  eng::Random::InitState(20260105);
  StaticGameData data;
  std::vector<ProbabilityReward> table(2);
  table[0].probability = 0.3f;
  table[0].modifierType = ModifierType::CustomerDrop;
  table[0].reawardItemDatas = {Line(Item(ItemType::Star, "Star"), 1)};
  table[1].probability = 0.3f;
  table[1].reawardItemDatas = {Line(Item(ItemType::Diamond, "Diamond"), 1)};

  // With 20000 rolls the standard deviation of a 0.4 share is about 0.0035, so the 0.015 tolerance
  // is more than four of them.
  const int rolls = 20000;
  Shares plain = Roll(data, table, rolls);
  EXPECT_NEAR(plain.nothing, 0.40, 0.015);
  EXPECT_NEAR(plain.first, 0.30, 0.015);

  // The bonus scales the entry's own chance instead of adding to it: 0.3 * (1 + 0.5) = 0.45, not
  // 0.8. The second entry keeps 0.30, so the gain comes out of the empty result, which falls from
  // 0.40 to 0.25.
  store->modifierDatas.emplace_back(ModifierType::CustomerDrop, ItemType::Star, 0.5f, 0);
  EXPECT_FLOAT_EQ(table[0].GetProbability(), 0.45f);
  EXPECT_FLOAT_EQ(table[1].GetProbability(), 0.3f);  // no bonus kind on this entry
  Shares bonus = Roll(data, table, rolls);
  EXPECT_NEAR(bonus.first, 0.45, 0.015);
  EXPECT_NEAR(bonus.second, 0.30, 0.015);
  EXPECT_NEAR(bonus.nothing, 0.25, 0.015);
}

TEST(RewardRolls, EachCustomerGetsTheRolledLinesPlusOneBaseLine) {
  GameTestEnv env;
  MakeStore();
  eng::Random::InitState(3);
  StaticGameData data;
  ProbabilityReward always;
  always.probability = 1;
  always.reawardItemDatas = {Line(Item(ItemType::Star, "Star"), 2)};
  data.CustomerDropData.probabilities = {always};
  // The quantity of 0 lies outside the range of 1 to 5, so a payment within the range shows that
  // the amount was rolled.
  RewardItemData base = Line(Item(ItemType::Satisfaction, "Satisfaction"), 0);
  base.random = true;
  base.min = 1;
  base.max = 5;
  data.CustomerDropData.baseReward = {base};

  // A second customer is needed: if the first roll had added its lines to the shared table, the
  // second payment would hold more than two.
  for (int customer = 0; customer < 2; ++customer) {
    auto pay = data.GetCustomerRewardItemDatas(0);
    ASSERT_EQ(pay.size(), 2u) << customer;
    EXPECT_EQ(pay[0].reaward->saveId, "Star");
    EXPECT_EQ(pay[0].quantity, 2);
    EXPECT_EQ(pay[1].reaward->saveId, "Satisfaction");
    EXPECT_GE(pay[1].quantity, 1);
    EXPECT_LE(pay[1].quantity, 5);
  }
  // The static table is never changed by a roll.
  EXPECT_EQ(data.CustomerDropData.probabilities[0].reawardItemDatas.size(), 1u);
  EXPECT_EQ(data.CustomerDropData.baseReward.size(), 1u);
}

}  // namespace
