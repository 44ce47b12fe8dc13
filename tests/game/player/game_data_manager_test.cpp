#include "game/player/game_data_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/daily/task_manager.h"
#include "game/data/item_data.h"
#include "game/player/watermark.h"
#include "game/timers/count_down_data.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"

namespace {

using game_test::GameTestEnv;
using game_test::MakeStore;

std::shared_ptr<ItemData> Item(ItemType type, const std::string& saveId) {
  auto item = std::make_shared<ItemData>();
  item->itemType = type;
  item->saveId = saveId;
  item->itemName = saveId;
  return item;
}

RewardItemData Line(ItemType type, const std::string& saveId, int quantity) {
  RewardItemData line;
  line.reaward = Item(type, saveId);
  line.quantity = quantity;
  return line;
}

TEST(PlayerStore, SavedItemsMergeBySaveType) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  using R = std::shared_ptr<SaveItemData>;
  store->SetSaveData(R(new SaveItemData("Chair", 1, SaveType::Default, ItemType::Furniture)));
  store->SetSaveData(R(new SaveItemData("Chair", 1, SaveType::Default, ItemType::Furniture)));
  store->SetSaveData(R(new SaveItemData("Lamp", 1, SaveType::Add, ItemType::Furniture)));
  store->SetSaveData(R(new SaveItemData("Lamp", 3, SaveType::Add, ItemType::Furniture)));
  store->SetSaveData(R(new FurnitureSlot("Sofa_Red", "Slot_1", 1)));
  store->SetSaveData(R(new FurnitureSlot("Sofa_Blue", "Slot_1", 5)));
  auto& furniture = *store->GetSaveItemDatas(ItemType::Furniture);
  ASSERT_EQ(furniture.size(), 3u);
  EXPECT_EQ(furniture[0]->quantity, 2);  // granted twice: one record of 2
  EXPECT_EQ(furniture[1]->quantity, 1);
  EXPECT_EQ(furniture[2]->quantity, 3);
  auto& slots = *store->GetSaveItemDatas(ItemType::FurnitureSlot);
  ASSERT_EQ(slots.size(), 1u);
  EXPECT_EQ(static_cast<FurnitureSlot&>(*slots[0]).skinId, "Sofa_Blue");  // replaced, not added
  EXPECT_EQ(slots[0]->quantity, 1);

  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::Furniture, "Chair"), 2);
  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::Furniture, "Nothing"), 0);
  EXPECT_FALSE(store->GetTypeSaveItemDataNum(ItemType::Cat));
  EXPECT_FALSE(store->GetSaveItemDatas(ItemType::Cat));  // asking for a count made no list
  EXPECT_FALSE(store->GetSaveItemData(ItemType::Cat, "Tom"));
  EXPECT_TRUE(store->GetSaveItemDatas(ItemType::Cat));  // asking for a record did

  store->SetSaveFurnitureSlotData(std::make_shared<FurnitureSlot>("A", "S", 1));
  store->SetSaveFurnitureSlotData(std::make_shared<FurnitureSlot>("B", "S", 1));
  ASSERT_EQ(store->mossgateData.furntiureSolts.size(), 1u);
  EXPECT_EQ(store->mossgateData.furntiureSolts[0]->skinId, "B");
  store->SetSaveCatData(std::make_shared<SaveCat>(1, 2, "Tom", 1));
  store->SetSaveCatData(std::make_shared<SaveCat>(5, 6, "Tom", 1));
  ASSERT_EQ(store->GetSaveCatItemDatas().size(), 1u);
  EXPECT_EQ(store->GetSaveCatItemDatas()[0]->closeness, 5);
  EXPECT_EQ(store->GetSaveCatItemDatas()[0]->captureProgress, 6);
}

TEST(PlayerStore, TreasureListsWorkOnTheVeryRecord) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  auto a = std::make_shared<SaveTreasure>("Treasure_Wood", "id1", 1, 2, 1);
  auto twin =
      std::make_shared<SaveTreasure>("Treasure_Wood", "id1", 1, 2, 1);  // equal, not the same
  store->AddSaveTreasureData(a);
  store->SetTreasuresData(a);
  store->SetTreasuresData(twin);
  EXPECT_EQ(store->GetSaveTreasureItemDatas().size(), 2u);
  store->ClearSaveTreasureData(twin);
  ASSERT_EQ(store->GetSaveTreasureItemDatas().size(), 1u);
  EXPECT_EQ(store->GetSaveTreasureItemDatas()[0], a);
  store->AddSceneSaveTreasureData(twin);
  store->ClearSceneSaveTreasureData(a);
  EXPECT_EQ(store->GetSceneTreasureDatas().size(), 1u);
}

TEST(PlayerStore, BonusArithmetic) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  env.h().Step();  // Start builds the active list from the saved one
  ModifierTypeData starBonus;
  starBonus.modifierType = ModifierType::CustomerExtraDrop;
  starBonus.itemType = ItemType::Star;
  starBonus.increment = 0.1f;
  starBonus.quantity = 2;
  store->SaveModifier(starBonus);
  store->SaveModifier(starBonus);
  ModifierTypeData dress = starBonus;
  dress.increment = 0.5f;
  store->AddModifier(dress);
  ASSERT_EQ(store->mossgateData.saveModifier.size(), 1u);
  EXPECT_FLOAT_EQ(store->mossgateData.saveModifier[0].increment, 0.2f);
  ASSERT_EQ(store->modifierDatas.size(), 1u);
  EXPECT_FLOAT_EQ(store->modifierDatas[0].increment, 0.7f);
  store->RemoveModifier(dress);
  store->RemoveModifier(dress);  // goes below, the entry stays
  ASSERT_EQ(store->modifierDatas.size(), 1u);
  EXPECT_FLOAT_EQ(store->modifierDatas[0].increment, -0.3f);

  env.Restart(game_test::At(2026, 1, 5, 11));
  store = MakeStore();
  env.h().Step();
  ASSERT_EQ(store->modifierDatas.size(), 1u);
  EXPECT_FLOAT_EQ(store->modifierDatas[0].increment, 0.2f);
  store->modifierDatas[0].increment = 0.9f;  // the active list is a copy of the saved one
  EXPECT_FLOAT_EQ(store->mossgateData.saveModifier[0].increment, 0.2f);

  struct Case {
    ModifierType type;
    ItemType item;
    float increment;
    int quantity;
    int base;
    float expected;
  } cases[] = {
      {ModifierType::CustomerExtraDrop, ItemType::Satisfaction, 0.25f, 0, 6, 2},  // 1.5 up to 2
      {ModifierType::CustomerExtraDrop, ItemType::Satisfaction, 0.1f, 0, 10, 1},  // exactly 1
      {ModifierType::CustomerExtraDrop, ItemType::Star, 1.5f, 3, 6, 3},           // a sure chance
      {ModifierType::CustomerExtraDrop, ItemType::Star, 0, 3, 6, 0},              // no chance
      {ModifierType::EventExtraDrop, ItemType::Diamond, 1.5f, 4, 1, 4},
      {ModifierType::EventExtraDrop, ItemType::Diamond, -1, 4, 1, 0},
      {ModifierType::CustomerDrop, ItemType::Star, 0.5f, 9, 100, 0.5f},
      {ModifierType::None, ItemType::Star, 0.5f, 9, 100, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 100 + static_cast<int>(c.item));
    store->modifierDatas = {ModifierData(c.type, c.item, c.increment, c.quantity)};
    EXPECT_FLOAT_EQ(store->GetModifierIncrement(c.type, c.item, c.base), c.expected);
  }
  EXPECT_EQ(store->GetModifierIncrement(ModifierType::CustomerDrop, ItemType::Diamond, 1), 0);
}

TEST(PlayerStore, ProgressOnlyMovesForward) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  store->mossgateData.levelProgress = 7;
  store->currentLookLevel = 3;
  store->SetLookLevel();
  EXPECT_EQ(store->GetLookLevel(), 7);
  store->currentLookLevel = 7;
  store->SetLookLevel();
  EXPECT_EQ(store->GetLookLevel(), 8);

  eng::LogCapture log;
  store->SetDramaLevelUnlock(2);
  store->SetDramaLevelUnlock(2);
  EXPECT_EQ(store->mossgateData.dramaLevelsList, std::vector<int>{2});
  size_t saves = 0;
  for (auto& line : log.lines()) saves += line.text == "SaveData";
  EXPECT_EQ(saves, 1u);
  EXPECT_TRUE(store->HasDramaLevelUnlock(2));
  store->SetTidyUpLevel(4);
  EXPECT_TRUE(log.Contains("SetTidyUpLevel ----- "));

  store->SetGuidance(TutorialType::Task, {1, 2});
  store->SetGuidance(TutorialType::Task, {2});
  EXPECT_TRUE(store->HasGuidance(TutorialType::Task));
  EXPECT_FALSE(store->HasGuidance(TutorialType::CatAdoption));
  EXPECT_EQ(store->mossgateData.tutorialGuides[TutorialType::Task], (std::vector<int>{1, 2, 2}));
  EXPECT_TRUE(store->GetGuidanceId(TutorialType::Task, 2));
  EXPECT_FALSE(store->GetGuidanceId(TutorialType::Task, 3));
}

TEST(PlayerStore, CurrencyChangesAreReportedAndGrantedByKind) {
  GameTestEnv env;
  game_test::InstallDesktopSdk(env);
  GameDataManager* store = MakeStore();
  // Only what the SDK logged after `mark` lines.
  size_t mark = 0;
  auto since = [&] {
    auto all = game_test::SdkItemEvents(env.dataDir);
    auto out = std::vector<std::string>(all.begin() + static_cast<long>(std::min(mark, all.size())),
                                        all.end());
    mark = all.size();
    return out;
  };
  since();  // whatever the first start granted
  auto* tasks = eng::GameObject::Create("TaskManager")->AddComponent<TaskManager>();

  store->SetStar(-3, DataSource::Lucky_Wheel);
  store->SetStar(0, DataSource::LevelFinish);  // a change of 0 is a spending too
  store->SetGemstone(4, DataSource::MerchantGifts);
  store->SetPhysicalPower(-5, true, DataSource::None);
  store->SetTipsProp(2);  // props and hearts send nothing of their own
  store->SetHeart(1);
  EXPECT_EQ(since(), (std::vector<std::string>{
                         R"(Spend_Item {"source":"Lucky_Wheel","itemType":"Star","num":-3})",
                         R"(Spend_Item {"source":"LevelFinish","itemType":"Star","num":0})",
                         R"(Gain_Item {"source":"MerchantGifts","itemType":"Diamond","num":4})",
                         R"(Spend_Item {"source":"None","itemType":"PhysicalPower","num":-5})"}));
  EXPECT_EQ(store->GetStar(), -3);

  std::vector<RewardItemData> lines{Line(ItemType::Star, "Star", 3),
                                    Line(ItemType::TipsProp, "TipsProp", 2),
                                    Line(ItemType::Satisfaction, "Satisfaction", 5),
                                    Line(ItemType::Furniture, "Chair", 1),
                                    Line(ItemType::Furniture, "Chair", 1),
                                    Line(ItemType::Treasure, "Treasure_Wood", 1),
                                    RewardItemData{}};
  lines[0].extra = 1;
  store->SetRewardItemDatas(lines, DataSource::Treasure_Chest);
  EXPECT_EQ(store->GetStar(), 1);
  EXPECT_EQ(store->GetTipsProp(), 4);
  EXPECT_EQ(store->GetHeart(), 6);
  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::Furniture, "Chair"), 2);
  EXPECT_TRUE(store->GetSceneTreasureDatas().empty());  // a box is only reported here
  EXPECT_EQ(since(),
            (std::vector<std::string>{
                R"(Gain_Item {"source":"Treasure_Chest","itemType":"Star","num":4})",
                R"(Gain_Item {"source":"Treasure_Chest","itemType":"Satisfaction","num":5})",
                R"(Gain_Item {"source":"Treasure_Chest","itemType":"Furniture","num":1})",
                R"(Gain_Item {"source":"Treasure_Chest","itemType":"Furniture","num":1})",
                R"(Gain_Item {"source":"Treasure_Chest","itemType":"Treasure","num":1})"}));
  EXPECT_EQ(tasks->calls.Lines(), (std::vector<std::string>{"TriggerTask Home_Satisfaction 1",
                                                            "TriggerTask Home_Satisfaction 5"}));

  store->SetSaveData(
      std::make_shared<SaveItemData>("Fish", 3, SaveType::Default, ItemType::CatFood));
  since();
  store->ConsumeSaveData(ItemType::CatFood, "Fish", 2);
  store->ConsumeSaveData(ItemType::Furniture, "Chair", 2);  // only cat food is consumed
  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::CatFood, "Fish"), 1);
  EXPECT_EQ(store->GetSaveItemDataNum(ItemType::Furniture, "Chair"), 2);
  EXPECT_EQ(since(), (std::vector<std::string>{
                         R"(Spend_Item {"source":"Cat_feed","itemType":"CatFood","num":-2})"}));
}

TEST(PlayerStore, SpendingStaminaBelowThirtyWritesTheRefillRecord) {
  GameTestEnv env(game_test::At(2026, 1, 5, 12));
  GameDataManager* store = MakeStore();
  store->ChangePhysicalPower(10);
  store->SetPhysicalPower(-5, true, DataSource::None);
  auto refill = CountDownData::Load("PhysicalPowerFillTIme");
  ASSERT_TRUE(refill);
  EXPECT_EQ(refill->endTime.ToIso8601(), "2026-01-05T12:25:00.0000000+08:00");
  store->SetPhysicalPower(30, false, DataSource::None);
  store->SetPhysicalPower(-1, false, DataSource::None);  // without `save` the record is left alone
  EXPECT_EQ(CountDownData::Load("PhysicalPowerFillTIme")->endTime.ToIso8601(),
            "2026-01-05T12:25:00.0000000+08:00");
}

TEST(PlayerStore, UnlockConditionsAndTheDayRecordAccessors) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  UnlockCondition cat{UnlockConditionType::AttractCat, ItemType::Cat, "x", 99};
  UnlockCondition stars{UnlockConditionType::ItemNum, ItemType::Star, "", 5};
  UnlockCondition chairs{UnlockConditionType::NumberChairs, ItemType::None, "", 2};
  EXPECT_TRUE(store->CheckUnlockCondition({}));
  EXPECT_TRUE(store->CheckUnlockCondition({cat}));
  EXPECT_FALSE(store->CheckUnlockCondition({cat, stars}));
  store->SetStar(5, DataSource::None);
  EXPECT_TRUE(store->CheckUnlockCondition({stars}));
  EXPECT_FALSE(store->CheckUnlockCondition({stars, chairs}));
  store->chairCount = [] { return 2; };
  EXPECT_TRUE(store->CheckUnlockCondition({stars, chairs}));

  EXPECT_TRUE(store->SetAdProp());
  EXPECT_TRUE(store->SetAdProp());
  EXPECT_FALSE(store->SetAdProp());
  EXPECT_EQ(store->GetAdProp(), 0);
  store->SetFreeTurnplate();
  store->SetTurnplate(-1);
  store->SetTurnplateAD(true);
  store->SetonlineReward(2);
  store->SetonlineRewardGet(1);
  store->SetonlineRewardPremiums();
  store->CheckIn();

  env.Restart(game_test::At(2026, 1, 5, 23, 59));  // same day: nothing resets
  store = MakeStore();
  EXPECT_EQ(store->GetAdProp(), 0);
  EXPECT_TRUE(store->GetFreeTurnplate());
  EXPECT_EQ(store->GetTurnplate(), 0);
  EXPECT_TRUE(store->GetTurnplateAD());
  EXPECT_EQ(store->refreshData.onlineReward, 2);
  EXPECT_EQ(store->refreshData.get, 1);
  EXPECT_TRUE(store->refreshData.premiums);
  EXPECT_EQ(store->mossgateData.checkDays, 1);
}

TEST(PlayerStore, TheDeveloperButtonGrantsAHandfulOfEverything) {
  GameTestEnv env;
  GameDataManager* store = MakeStore();
  store->ChangePhysicalPower(5);
  eng::GameObject::Create("Watermark")->AddComponent<Watermark>()->Grant();
  EXPECT_EQ(store->GetTipsProp(), 10);
  EXPECT_EQ(store->GetHeart(), 100);
  EXPECT_EQ(store->GetPhysicalPower(), 15);
  EXPECT_EQ(store->GetStar(), 10);
  EXPECT_EQ(store->GetGemstone(), 10);
  EXPECT_TRUE(CountDownData::Load("PhysicalPowerFillTIme"));  // still below 30: refill rules apply
}

}  // namespace
