#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "game/base/json_fields.h"
#include "game/data/item_data.h"
#include "game/player/daily_refresh_data.h"
#include "game/player/mossgate_data.h"
#include "game/player/save_and_load_manager.h"
#include "game/ui/game_prefabs.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/text_table.h"

namespace {

using game_test::GameTestEnv;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

SaveAndLoadManager* MakeFiles() {
  auto* files = eng::GameObject::Create("Files")->AddComponent<SaveAndLoadManager>();
  files->syncWrites = false;
  return files;
}

MossgateData FullRecord() {
  MossgateData d;
  d.heart = 7;
  d.gemstone = -3;  // no floor: callers check before spending
  d.star = 2147483647;
  d.strength = 45;
  d.tipProps = 2;
  d.saveItemDatas[ItemType::Furniture].push_back(
      std::make_shared<SaveItemData>("Chair_01", 2, SaveType::Default, ItemType::Furniture));
  // A subclass in a plain list is written whole and read back as the list's element kind.
  d.saveItemDatas[ItemType::Furniture].push_back(
      std::make_shared<FurnitureSlot>("Skin_9", "Slot_3", 1));
  d.saveItemDatas[ItemType::CatFood];  // an empty list is kept
  d.furntiureSolts.push_back(std::make_shared<FurnitureSlot>("Table_02", "Slot_1", 1));
  d.treasures.push_back(std::make_shared<SaveTreasure>("Treasure_Wood", "a1b2", 0.1f, -55.4f, 1));
  d.sceneTreasures.push_back(
      std::make_shared<SaveTreasure>("Treasure_Gold", "c3d4", 1e-7f, 3.4e38f, 1));
  d.saveModifier.emplace_back(ModifierType::CustomerExtraDrop, ItemType::Star, 0.2f, 1);
  d.catItemDatas.push_back(std::make_shared<SaveCat>(12, 3, "Cat_Orange", 1));
  d.catBait =
      std::make_shared<SaveItemData>("CatFood_Fish", 1, SaveType::Default, ItemType::CatFood);
  d.catbowl.emplace();
  d.merchantName = "商人";
  d.tutorialGuides[TutorialType::BeginnerGuidance] = {1, 2, 3};
  d.tutorialGuides[TutorialType::Merchant] = {};
  d.levelProgress = 12;
  d.dramaLevelsList = {2};
  d.tidyUpLevelsList = {1, 4};
  d.baseDatasList.emplace_back("k", 5);
  d.freeTurnplate = "x";
  d.turnplate = 0;
  d.turnplateAD = true;
  d.checkDays = 6;
  d.singinDays = 9;
  d.speciaLevelAdCount = 4;
  return d;
}

TEST(SaveFiles, RecordsRoundTripThroughTheirFiles) {
  GameTestEnv env;
  SaveAndLoadManager* files = MakeFiles();

  const MossgateData original = FullRecord();
  ASSERT_TRUE(files->SaveData("mossgateData", original));
  EXPECT_EQ(files->savePath, env.File("mossgateData"));
  auto home = files->LoadChecked<MossgateData>("mossgateData");
  ASSERT_TRUE(home.value);
  EXPECT_EQ(home.outcome, SaveLoadOutcome::Loaded);
  Json expected = original.ToJson();
  expected["saveItemDatas"]["Furniture"][1].erase("skinId");  // read back as a plain item
  EXPECT_EQ(home.value->ToJson(), expected);
  // Floats read back exactly, and the subclass element came back as a plain item.
  EXPECT_EQ(home.value->treasures[0]->dropPosition_x, 0.1f);
  EXPECT_EQ(home.value->sceneTreasures[0]->dropPosition_y, 3.4e38f);
  EXPECT_EQ(home.value->saveItemDatas[ItemType::Furniture][1]->saveType, SaveType::replace);
  EXPECT_FALSE(
      dynamic_cast<FurnitureSlot*>(home.value->saveItemDatas[ItemType::Furniture][1].get()));
  EXPECT_EQ(home.value->furntiureSolts[0]->skinId, "Table_02");
  EXPECT_TRUE(home.value->catbowl && home.value->catbowl->empty());

  DailyRefreshData day("2026115");
  day.onlineReward = 3;
  day.checkIn = true;
  ASSERT_TRUE(files->SaveData("dailyRefreshData", day));
  auto dayBack = files->LoadData<DailyRefreshData>("dailyRefreshData");
  ASSERT_TRUE(dayBack);
  EXPECT_EQ(dayBack->ToJson(), day.ToJson());
  EXPECT_TRUE(dayBack->saveTaskDatas.empty());
  day.saveTaskDatas.push_back(std::make_shared<SaveTaskData>("Task_Find_1", true, 4));
  ASSERT_TRUE(files->SaveData("dailyRefreshData", day));
  dayBack = files->LoadData<DailyRefreshData>("dailyRefreshData");
  ASSERT_TRUE(dayBack);
  ASSERT_EQ(dayBack->saveTaskDatas.size(), 1u);
  EXPECT_EQ(dayBack->saveTaskDatas[0]->current, 4);
  EXPECT_TRUE(dayBack->saveTaskDatas[0]->isGet);
}

TEST(SaveFiles, WriteTheExactKeysAndForms) {
  GameTestEnv env;
  SaveAndLoadManager* files = MakeFiles();
  MossgateData fresh;
  fresh.saveItemDatas[ItemType::CatFood].push_back(
      std::make_shared<SaveItemData>("CatFood_Fish", 2, SaveType::Default, ItemType::CatFood));
  fresh.tutorialGuides[TutorialType::BeginnerGuidance] = {1};
  fresh.furntiureSolts.push_back(std::make_shared<FurnitureSlot>("Sofa", "Slot_1", 1));
  ASSERT_TRUE(files->SaveData("mossgateData", fresh));
  EXPECT_EQ(
      ReadAll(env.File("mossgateData")),
      R"({"homeLevel":0,"heart":0,"gemstone":0,"star":0,"strength":30,"tipProps":0,)"
      R"("saveItemDatas":{"CatFood":[{"itemType":8,"saveId":"CatFood_Fish","saveType":0,"quantity":2}]},)"
      R"("furntiureSolts":[{"itemType":9,"saveId":"Slot_1","saveType":2,"quantity":1,"skinId":"Sofa"}],)"
      R"("treasures":[],"sceneTreasures":[],"saveModifier":[],"catItemDatas":[],"catBait":null,)"
      R"("catbowl":null,"merchantName":null,"tutorialGuides":{"BeginnerGuidance":[1]},)"
      R"("levelProgress":1,"dramaLevelsList":[],"tidyUpLevelsList":[],"baseDatasList":[],)"
      R"("freeTurnplate":"","turnplate":1,"turnplateAD":false,"turnplateSpin":-1,"checkDays":0,)"
      R"("singinDays":0,)"
      R"("speciaLevelAdCount":0})");

  ASSERT_TRUE(files->SaveData("dailyRefreshData", DailyRefreshData("2026115")));
  EXPECT_EQ(ReadAll(env.File("dailyRefreshData")),
            R"({"timeData":"2026115","onlineReward":0,"get":0,"freeTurnplate":false,"ad_Prop":2,)"
            R"("ad_Pow":2,"shop_item1":2,"finshTask":0,"checkIn":false,"premiums":false,)"
            R"("taskPremiums":false,"adRefresh":false,"saveTaskDatas":[]})");
}

TEST(SaveFiles, ReadingIsTolerantOfOrderAndAbsenceButNotOfWrongTypes) {
  // Property order carries no meaning, absent fields keep the new-record values, enum map keys
  // may also be numbers, and an unknown key is dropped.
  auto lenient = MossgateData::FromJson(Json::parse(
      R"({"star":5,"saveItemDatas":{"10":[{"saveId":"A","quantity":1,"itemType":10}],"Nonsense":[]},)"
      R"("tutorialGuides":{"Task":[4,4]},"heart":1.0})"));
  EXPECT_EQ(lenient.star, 5);
  EXPECT_EQ(lenient.heart, 1);
  EXPECT_EQ(lenient.strength, 30);
  EXPECT_EQ(lenient.turnplate, 1);
  ASSERT_EQ(lenient.saveItemDatas.size(), 1u);
  EXPECT_EQ(lenient.saveItemDatas[ItemType::Furniture][0]->saveId, "A");
  EXPECT_EQ(lenient.tutorialGuides[TutorialType::Task], (std::vector<int>{4, 4}));

  for (const char* bad : {R"({"star":"lots"})", R"({"strength":1.5})", R"({"star":4294967296})",
                          R"({"treasures":{}})", R"({"treasures":[7]})", R"({"turnplateAD":1})",
                          R"({"saveItemDatas":[]})", R"([])"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(MossgateData::FromJson(Json::parse(bad)), JsonFieldError);
  }
  EXPECT_THROW(DailyRefreshData::FromJson(Json::parse(R"({"saveTaskDatas":[{"current":"1"}]})")),
               JsonFieldError);
}

TEST(SaveFiles, EachWriteKeepsThePreviousFileAsBackup) {
  GameTestEnv env;
  SaveAndLoadManager* files = MakeFiles();
  MossgateData d;
  d.star = 1;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  EXPECT_FALSE(std::filesystem::exists(env.File("mossgateData.bak")));
  d.star = 2;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  EXPECT_EQ(MossgateData::FromJson(Json::parse(ReadAll(env.File("mossgateData.bak")))).star, 1);
  EXPECT_EQ(MossgateData::FromJson(Json::parse(ReadAll(env.File("mossgateData")))).star, 2);
}

// Twenty changes in one frame, as customers paying together make: the file holds the newest
// state after each of them (a kill loses nothing), while the backup stays the state from before
// the frame, the last one the frame's first write put on the disk; the next frame's first write
// keeps the frame's last state as the backup.
TEST(SaveFiles, ABurstOfWritesInOneFrameKeepsTheNewestInTheFileAndTheFrameBeforeAsBackup) {
  GameTestEnv env;
  SaveAndLoadManager* files = MakeFiles();
  files->syncWrites = true;
  auto star = [&](const char* name) {
    return MossgateData::FromJson(Json::parse(ReadAll(env.File(name)))).star;
  };
  MossgateData d;
  d.star = 100;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  env.h().Step();
  for (int n = 1; n <= 20; ++n) {
    d.star = 100 + n;
    ASSERT_TRUE(files->SaveData("mossgateData", d));
    EXPECT_EQ(star("mossgateData"), 100 + n);
    EXPECT_EQ(star("mossgateData.bak"), 100) << "after change " << n;
  }
  env.h().Step();
  d.star = 200;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  EXPECT_EQ(star("mossgateData"), 200);
  EXPECT_EQ(star("mossgateData.bak"), 120);
}

TEST(SaveFiles, AnUnreadableFileIsMovedAsideAndTheBackupUsed) {
  GameTestEnv env;
  SaveAndLoadManager* files = MakeFiles();
  MossgateData d;
  d.star = 11;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  d.star = 12;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  WriteAll(env.File("mossgateData"), "{\"star\": 12, \"heart\"");  // damaged on disk

  eng::LogCapture log;
  auto loaded = files->LoadChecked<MossgateData>("mossgateData");
  EXPECT_EQ(loaded.outcome, SaveLoadOutcome::FromBackup);
  ASSERT_TRUE(loaded.value);
  EXPECT_EQ(loaded.value->star, 11);
  EXPECT_EQ(loaded.movedAside, env.File("mossgateData.unreadable"));
  EXPECT_EQ(ReadAll(loaded.movedAside), "{\"star\": 12, \"heart\"");  // kept as it was
  EXPECT_FALSE(std::filesystem::exists(env.File("mossgateData")));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "存档无法读取"));

  // Damaged again, now without a backup that reads: moved aside under a new name, none loaded.
  WriteAll(env.File("mossgateData"), "not json");
  WriteAll(env.File("mossgateData.bak"), "");
  auto none = files->LoadChecked<MossgateData>("mossgateData");
  EXPECT_EQ(none.outcome, SaveLoadOutcome::Unreadable);
  EXPECT_FALSE(none.value);
  EXPECT_EQ(none.movedAside, env.File("mossgateData.unreadable.1"));
  EXPECT_EQ(ReadAll(env.File("mossgateData.unreadable")), "{\"star\": 12, \"heart\"");
  // The damaged backup is kept aside too: the next save would otherwise write over it.
  EXPECT_FALSE(std::filesystem::exists(env.File("mossgateData.bak")));
  EXPECT_TRUE(std::filesystem::exists(env.File("mossgateData.bak.unreadable")));
  d.star = 13;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  d.star = 14;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  EXPECT_TRUE(std::filesystem::exists(env.File("mossgateData.bak.unreadable")));

  EXPECT_EQ(files->LoadChecked<MossgateData>("nothing").outcome, SaveLoadOutcome::Missing);
}

// A file far larger than any save is damaged, not something to read into memory.
TEST(SaveFiles, AnOversizedFileIsRefusedAsDamaged) {
  GameTestEnv env;
  SaveAndLoadManager* files = MakeFiles();
  MossgateData d;
  d.star = 8;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  d.star = 9;
  ASSERT_TRUE(files->SaveData("mossgateData", d));
  // Valid JSON, padded with blanks past the cap (a sparse file: no real disk used).
  { std::ofstream(env.File("mossgateData"), std::ios::trunc) << "{\"star\": 99}"; }
  std::filesystem::resize_file(env.File("mossgateData"), SaveAndLoadManager::kMaxFileBytes + 1);
  auto loaded = files->LoadChecked<MossgateData>("mossgateData");
  EXPECT_EQ(loaded.outcome, SaveLoadOutcome::FromBackup);
  ASSERT_TRUE(loaded.value);
  EXPECT_EQ(loaded.value->star, 8);
  EXPECT_EQ(std::filesystem::file_size(loaded.movedAside), SaveAndLoadManager::kMaxFileBytes + 1);
}

TEST(SaveFiles, TheStoreStartsFromTheBackupOrAFreshRecordAndSaysSo) {
  GameTestEnv env;
  {
    GameDataManager* store = game_test::MakeStore();
    store->SetStar(5, DataSource::None);
    store->SetStar(1, DataSource::None);  // the backup now holds 5 stars
  }
  env.Restart(game_test::At(2026, 1, 5, 11));
  WriteAll(env.File("mossgateData"), "\x01\x02garbage");
  game_prefabs::Install(env.app());  // the text table the notice is worded from
  GameDataManager* store = game_test::MakeStore();
  EXPECT_EQ(store->GetStar(), 5);
  EXPECT_EQ(store->startupNotice, testutil::TableText("notice.saveFromBackup"));
  // The live file is written again from the backup at once.
  EXPECT_EQ(MossgateData::FromJson(Json::parse(ReadAll(env.File("mossgateData")))).star, 5);

  env.Restart(game_test::At(2026, 1, 5, 12));
  WriteAll(env.File("mossgateData"), "[]");
  std::filesystem::remove(env.File("mossgateData.bak"));
  RewardItemData line;
  line.reaward = std::make_shared<ItemData>();
  line.reaward->itemType = ItemType::Star;
  line.quantity = 20;
  game_prefabs::Install(env.app());
  GameDataManager* fresh = game_test::MakeStore({line});
  EXPECT_EQ(fresh->GetStar(), 20);  // a new player's record, default items included
  EXPECT_EQ(fresh->startupNotice, testutil::TableText("notice.saveFresh"));
}

}  // namespace

namespace {

// The preferences hold the level-finish marks ("Look1" ...), the stamina refill and the
// settings: a damaged file is restored from its backup, and the player is told either way.
TEST(SaveFiles, DamagedPreferencesComeBackFromTheirBackupAndThePlayerIsTold) {
  GameTestEnv env;
  env.prefs().SetString("Look1", "finish");
  ASSERT_TRUE(env.prefs().Save());
  env.prefs().SetString("Look2", "finish");
  ASSERT_TRUE(env.prefs().Save());
  env.harness.reset();
  WriteAll(env.File("preferences.json"), "{\"format\":\"mossgate-pref");
  env.Restart(game_test::At(2026, 1, 5, 11));
  game_prefabs::Install(env.app());  // the text table the notice is worded from
  GameDataManager* store = game_test::MakeStore();
  EXPECT_EQ(env.prefs().GetString("Look1"), "finish");
  EXPECT_EQ(store->startupNotice, testutil::TableText("notice.prefsFromBackup"));
  EXPECT_EQ(ReadAll(env.File("preferences.json.unreadable")), "{\"format\":\"mossgate-pref");

  // Both gone bad: defaults, and the player is told that too.
  env.harness.reset();
  WriteAll(env.File("preferences.json"), "x");
  WriteAll(env.File("preferences.json.bak"), "y");
  env.Restart(game_test::At(2026, 1, 5, 12));
  game_prefabs::Install(env.app());
  GameDataManager* fresh = game_test::MakeStore();
  EXPECT_EQ(env.prefs().GetString("Look1"), "");
  EXPECT_EQ(fresh->startupNotice, testutil::TableText("notice.prefsFresh"));
  EXPECT_EQ(ReadAll(env.File("preferences.json.bak.unreadable")), "y");
}

}  // namespace
