/*
 * Checks the reading of the game's static data and config files, both the shipped JSON under
 * MOSSGATE_SOURCE_DIR and small JSON texts written in the tests. For static data, both kinds go
 * through StaticDataReader::Read, which gets a root text, a function that turns an address into a
 * file's text, and a list that collects errors. The shipped-data tests check content rules, while
 * the inline ones check reference resolving, error messages and what is dropped. The last test
 * feeds LoadConfigManager strings directly, then lets it load the shipped files and compares the
 * result with a separate parse of the same files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "game/base/json_fields.h"
#include "game/data/load_config_manager.h"
#include "game/data/static_data_reader.h"
#include "tests/game/player/game_test_env.h"

namespace {

// Drops everything up to and including the first slash, so "Data/icons" reads
// content/data/icons.json. An address without a slash is used whole, because npos + 1 wraps to 0.
// A file that can't be opened gives nullopt, not an empty text.
std::optional<std::string> SourceText(const std::string& address) {
  // "Data/items" is content/data/items.json in the source tree.
  std::string rel = address.substr(address.find('/') + 1);
  std::ifstream in(std::string(MOSSGATE_SOURCE_DIR) + "/content/data/" + rel + ".json");
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// If the root file itself can't be opened, the result is nullopt and errors stays as it was, so a
// failed ASSERT_TRUE(set) with no messages points to the path, not to the data.
std::optional<StaticDataSet> ReadShipped(std::vector<std::string>& errors) {
  auto root = SourceText("Data/StaticGameData");
  if (!root) return std::nullopt;
  return StaticDataReader::Read(*root, SourceText, errors);
}

// A root and files given inline; asset files are named "a", "b", ...
std::optional<StaticDataSet> ReadInline(const std::string& rootFields,
                                        std::map<std::string, std::string> files,
                                        std::vector<std::string>& errors) {
  std::string list;
  // Builds the quoted, comma-separated names: files "a" and "b" give "a","b". The map hands them
  // out in sorted order whatever the order in the test, and names are not escaped, so they must
  // hold no quotes or backslashes.
  for (auto& [name, text] : files) list += (list.empty() ? "\"" : ",\"") + name + "\"";
  std::string root = "{\"assetFiles\":[" + list + "],\"StaticGameData\":" + rootFields + "}";
  return StaticDataReader::Read(
      root,
      [&](const std::string& address) -> std::optional<std::string> {
        auto it = files.find(address);
        if (it == files.end()) return std::nullopt;
        return it->second;
      },
      errors);
}

TEST(StaticData, TheShippedDataReadsWhole) {
  std::vector<std::string> errors;
  auto set = ReadShipped(errors);
  // Reported before the assertion below, so that a read that returns nothing still shows its
  // reasons.
  for (auto& e : errors) ADD_FAILURE() << e;
  ASSERT_TRUE(set);
  const StaticGameData& data = *set->root;
  EXPECT_FALSE(data.itemDatas.empty());
  EXPECT_EQ(data.treasureItemData.size(), 3u);
  EXPECT_EQ(data.radomTaskDatas.size(), 4u);
  EXPECT_EQ(data.sevenDays.size(), 7u);
  // Every task grade the daily draw can ask for has a task of each kind.
  for (TaskType type : {TaskType::Level, TaskType::Home})
    for (int grade = 0; grade <= 4; ++grade) {
      bool found = false;
      for (auto& t : data.taskDatas) found = found || (t->taskType == type && t->grade == grade);
      // Grade 0 may go without a task; grades 1 to 4 must each have one of both kinds, which makes
      // eight required pairs.
      EXPECT_TRUE(found || grade == 0) << static_cast<int>(type) << " grade " << grade;
    }
  // Every reward line names an item, and a box's saveId finds the box.
  std::set<std::string> ids;
  // insert().second is false for a saveId already seen, so this also proves the ids unique among
  // the items.
  for (auto& item : data.itemDatas) EXPECT_TRUE(ids.insert(item->saveId).second) << item->saveId;
  for (auto& box : data.treasureItemData) {
    // Compares pointers: the lookup must return this very box, which fails for a later box that
    // repeats an earlier one's saveId if the first match wins.
    EXPECT_EQ(data.GetTreasureItemData(box->saveId), box);
    for (auto& entry : box->probabilityReward)
      for (auto& line : entry.reawardItemDatas) EXPECT_TRUE(line.reaward) << box->name;
  }
  // Prompt configurations exist for every kind of short prompt the game shows.
  std::set<ItemType> prompts;
  // Prompt panels are found by their type among all assets, since dynamic_cast gives null for the
  // others. Several panels of one type count once.
  for (auto& [name, asset] : set->assets)
    if (auto* p = dynamic_cast<CommonPanelData*>(asset.get())) prompts.insert(p->panelType);
  for (ItemType t : {ItemType::None, ItemType::PhysicalPower, ItemType::AD, ItemType::Star,
                     ItemType::Diamond, ItemType::Satisfaction, ItemType::Treasure})
    EXPECT_TRUE(prompts.count(t)) << EnumName(t);
}

// A sprite passes if any one of three sources knows it: the content README, the list in
// icons.json, or the kinds and styles of the home art recipe. Adding a picture to the data means
// adding it to one of these.
TEST(StaticData, EverySpriteIsOneTheContentMakesOrIsListedAsWanted) {
  std::vector<std::string> errors;
  auto set = ReadShipped(errors);
  ASSERT_TRUE(set);
  std::ifstream readme(std::string(MOSSGATE_SOURCE_DIR) + "/content/README.md");
  std::stringstream made;
  made << readme.rdbuf();
  auto wanted = nlohmann::json::parse(*SourceText("Data/icons"));
  std::set<std::string> listed;
  for (auto& icon : wanted["icons"]) listed.insert(icon["address"].get<std::string>());
  // The home's pictures are a family: Assets/ProjectRes/Home/<kind>_<style>.png (.jpg for the
  // opaque floors), painted for
  // every kind and style its recipe knows.
  std::ifstream artFile(std::string(MOSSGATE_SOURCE_DIR) + "/content/home/art.json");
  const auto art = nlohmann::json::parse(artFile);
  const std::string home = "Assets/ProjectRes/Home/";
  auto homeMade = [&](const std::string& sprite) {
    // The length test keeps the unsigned subtraction below from wrapping when a path is too short
    // to hold a four-character extension.
    if (sprite.rfind(home, 0) != 0 || sprite.size() < home.size() + 4) return false;
    // Cuts the last four characters, which fits .png and .jpg alike; the extension itself is not
    // compared.
    std::string stem = sprite.substr(home.size(), sprite.size() - home.size() - 4);
    // Splits at the last underscore, so a kind may contain underscores but a style may not:
    // "cat_bed_oak" would give kind "cat_bed" and style "oak".
    size_t cut = stem.rfind('_');
    return cut != std::string::npos && art["kinds"].contains(stem.substr(0, cut)) &&
           art["styles"].contains(stem.substr(cut + 1));
  };
  for (auto& [name, asset] : set->assets) {
    std::vector<std::string> sprites;
    if (auto* item = dynamic_cast<ItemData*>(asset.get())) sprites.push_back(item->icon);
    if (auto* box = dynamic_cast<TreasureItemData*>(asset.get())) sprites.push_back(box->skin);
    if (auto* task = dynamic_cast<TaskData*>(asset.get())) sprites.push_back(task->icon);
    if (auto* panel = dynamic_cast<CommonPanelData*>(asset.get()))
      sprites.push_back(panel->itemIcon);
    for (auto& sprite : sprites) {
      // An empty sprite means the record names no picture, so there is nothing to look up.
      if (sprite.empty()) continue;
      // The backticks make the README match a whole path; without them a path that is merely part
      // of a longer one would pass.
      EXPECT_TRUE(made.str().find("`" + sprite + "`") != std::string::npos ||
                  listed.count(sprite) || homeMade(sprite))
          << name << ": " << sprite;
    }
  }
}

// The slot in file "a" refers to a chair and an item defined in "b", which is listed after it, so
// references can be resolved only once both files are read.
TEST(StaticData, ReferencesResolveAcrossFilesAndMistakesAreNamed) {
  std::vector<std::string> errors;
  auto set = ReadInline(
      R"({"furnitureItemData":["Chair"],"furnitureSlotItemData":["Slot"],"itemDatas":["Star"]})",
      {{"a",
        R"([{"class":"FurnitureSlotItemData","asset":"Slot","saveId":"S1","defaultFurniture":"Chair",
                  "expenditure":{"reaward":"Star","quantity":3},"furnitureItemDatas":["Chair"],
                  "placeholderDatas":[{"placeholderType":1,"offset":{"x":1.5,"y":-2}}]}])"},
       {"b", R"([{"class":"FurnitureItemData","asset":"Chair","saveId":"C1","itemType":10,
                  "pos":{"x":3,"y":4},"dressAttribute":{"modifierType":1,"itemType":0,"increment":0.1}},
                 {"class":"ItemData","asset":"Star","saveId":"Star","itemType":0}])"}},
      errors);
  ASSERT_TRUE(set) << (errors.empty() ? "" : errors[0]);
  // Two different keys are in play: Find goes by the asset name ("Slot"), GetFurnitureItemData by
  // the saveId ("C1", not "Chair").
  auto slot = set->Find<FurnitureSlotItemData>("Slot");
  auto chair = set->root->GetFurnitureItemData("C1");
  ASSERT_TRUE(slot && chair);
  // Pointer equality: each reference leads to the one shared record, not to a copy with equal
  // fields.
  EXPECT_EQ(slot->defaultFurniture, chair);
  EXPECT_EQ(slot->furnitureItemDatas[0], chair);
  EXPECT_EQ(slot->expenditure.reaward->itemType, ItemType::Star);
  // 1.5 has an exact float value, so plain equality works here; 0.1 has none, hence the tolerant
  // comparison for the increment below.
  EXPECT_EQ(slot->placeholderDatas[0].offset.x, 1.5f);
  EXPECT_EQ(chair->pos.y, 4);
  EXPECT_FLOAT_EQ(chair->dressAttribute.increment, 0.1f);
  EXPECT_FALSE(set->root->GetFurnitureItemData("nobody"));
  EXPECT_EQ(slot->GetSaveData()->saveType, SaveType::replace);
  EXPECT_EQ(chair->GetSaveData(2)->quantity, 2);

  // Each case holds one mistake and a fragment of the message expected for it. The root is the
  // StaticGameData object and the file becomes asset file "a".
  struct Case {
    const char* root;
    const char* file;
    const char* error;
  } cases[] = {
      {R"({"itemDatas":["Ghost"]})", "[]", "no asset \"Ghost\""},
      {R"({"catItemDatas":["Star"]})", R"([{"class":"ItemData","asset":"Star"}])", "wrong kind"},
      {"{}", R"([{"class":"ItemData","asset":"X"},{"class":"ItemData","asset":"X"}])",
       "defined twice"},
      {"{}", R"([{"class":"Teapot","asset":"X"}])", "known \"class\""},
      {"{}", R"([{"class":"ItemData","asset":"X","quality":"high"}])", "quality"},
      {"{}", "[{", "not valid JSON"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.error);
    std::vector<std::string> errs;
    EXPECT_FALSE(ReadInline(c.root, {{"a", c.file}}, errs));
    ASSERT_FALSE(errs.empty());
    // Only the first error is examined, so the mistake has to be the first thing reported, not a
    // consequence of it.
    EXPECT_NE(errs[0].find(c.error), std::string::npos) << errs[0];
  }
}

TEST(StaticData, ABrokenHomeRecordIsLeftOutWithWhatNeedsIt) {
  // A piece with a malformed field, the slot that offers it, an area the root names but no file
  // defines; beside them a sound slot and area, and an ordinary item.
  std::vector<std::string> errors;
  auto set = ReadInline(
      R"({"itemDatas":["Star"],"furnitureSlotItemData":["GoodSlot","BadSlot"],
          "furnitureItemData":["Good","Bad"],"areaItemData":["Hall","Ghost"]})",
      {{"a", R"([{"class":"ItemData","asset":"Star","saveId":"Star","itemType":0},
                 {"class":"FurnitureItemData","asset":"Good","saveId":"Good"},
                 {"class":"FurnitureItemData","asset":"Bad","saveId":"Bad","pos":{"x":"left"}},
                 {"class":"FurnitureSlotItemData","asset":"GoodSlot","defaultFurniture":"Good"},
                 {"class":"FurnitureSlotItemData","asset":"BadSlot","defaultFurniture":"Good",
                  "furnitureItemDatas":["Good","Bad"]},
                 {"class":"AreaItemData","asset":"Hall","area":1,"floor":"Good"}])"}},
      errors);
  ASSERT_TRUE(set);
  // BadSlot is well formed and its default piece is sound, yet one broken piece among those it
  // offers drops the whole slot rather than shortening its list.
  ASSERT_EQ(set->root->furnitureSlotItemData.size(), 1u);
  EXPECT_EQ(set->root->furnitureSlotItemData[0]->name, "GoodSlot");
  ASSERT_EQ(set->root->furnitureItemData.size(), 1u);
  ASSERT_EQ(set->root->areaItemData.size(), 1u);
  EXPECT_EQ(set->root->itemDatas.size(), 1u);
  // A name counts as reported when it stands in quotes or between a space and a colon. Matching
  // the bare text would let a message about "BadSlot" pass for "Bad".
  for (const char* named : {"Bad", "BadSlot", "Ghost"}) {
    SCOPED_TRACE(named);
    bool found = false;
    for (auto& e : errors)
      found = found || e.find(std::string("\"") + named + "\"") != std::string::npos ||
              e.find(std::string(" ") + named + ":") != std::string::npos;
    EXPECT_TRUE(found) << ::testing::PrintToString(errors);
  }

  // Anything else that is broken still stops the read.
  errors.clear();
  // The broken furniture alone would be tolerated, as above; the ordinary item with a malformed
  // quality is what makes the read return nothing.
  EXPECT_FALSE(ReadInline(R"({"furnitureItemData":["Bad"]})",
                          {{"a", R"([{"class":"FurnitureItemData","asset":"Bad","pos":{"x":"l"}},
                                    {"class":"ItemData","asset":"X","quality":"high"}])"}},
                          errors));
}

TEST(StaticData, ACopySharesAssetsButNotEmbeddedRecords) {
  std::vector<std::string> errors;
  auto set = ReadShipped(errors);
  ASSERT_TRUE(set);
  std::shared_ptr<StaticGameData> copy = set->root->Copy();
  // Relies on the shipped data having at least one entry in each of these lists, and on the
  // shipped quantities not being 99 and 77 already, or the checks below would fail for a correct
  // copy.
  copy->CustomerDropData.baseReward[0].quantity = 99;
  copy->sevenDays[0].reawardItemDatas[0].quantity = 77;
  copy->treasureItemData.pop_back();
  EXPECT_NE(set->root->CustomerDropData.baseReward[0].quantity, 99);
  EXPECT_NE(set->root->sevenDays[0].reawardItemDatas[0].quantity, 77);
  EXPECT_EQ(set->root->treasureItemData.size(), 3u);
  EXPECT_EQ(copy->itemDatas[0], set->root->itemDatas[0]);  // the same asset
}

TEST(StaticData, RollsAndMerchantGifts) {
  // Has to exist before the seeding on the next line, as the random state belongs to the App it
  // sets up. The fixed seed makes the rolls below repeatable.
  eng::Harness h;  // the App's random numbers
  eng::Random::InitState(7);
  std::vector<std::string> errors;
  auto set =
      ReadInline("{}", {{"a", R"([{"class":"ItemData","asset":"Star","saveId":"Star","itemType":0},
                 {"class":"MerchantData","asset":"M","merchantName":"猫商人","probabilityRewards":[
                   {"probability":1,"reawardItemDatas":[{"reaward":"Star","quantity":1},
                                                         {"reaward":"Star","quantity":2}]}]}])"}},
                 errors);
  ASSERT_TRUE(set);
  auto merchant = set->Find<MerchantData>("M");
  std::set<std::vector<int>> orders;
  // Each call must give both gifts, in an order that may vary. With even odds, 64 calls would miss
  // one of the two orders with a chance of only 2 in 2^64.
  for (int i = 0; i < 64; ++i) {
    auto gifts = merchant->GetRandomRewards();
    ASSERT_EQ(gifts.size(), 2u);
    orders.insert({gifts[0].quantity, gifts[1].quantity});
  }
  EXPECT_EQ(orders, (std::set<std::vector<int>>{{1, 2}, {2, 1}}));

  // Weights add up in order; what lies beyond them is nothing.
  std::vector<ProbabilityReward> table(2);
  table[0].probability = 0.3f;
  // Both entries get a reward line, so an empty result can only mean that no entry was picked.
  table[0].reawardItemDatas.push_back(merchant->probabilityRewards[0].reawardItemDatas[0]);
  table[1].probability = 0.3f;
  table[1].reawardItemDatas.push_back(merchant->probabilityRewards[0].reawardItemDatas[1]);
  int nothing = 0;
  const int rolls = 20000;
  for (int i = 0; i < rolls; ++i) nothing += set->root->GetRewardItemDatas(table).empty();
  // The weights cover 0.3 + 0.3 = 0.6 of the range, leaving 0.4 for nothing. Over 20000 rolls the
  // standard deviation is about 0.0035, so the 0.02 margin is more than five times that.
  EXPECT_NEAR(nothing / double(rolls), 0.4, 0.02);
}

TEST(ConfigFiles, LevelCountsAndTables) {
  game_test::GameTestEnv env;
  auto* config = eng::GameObject::Create("Config")->AddComponent<LoadConfigManager>();
  EXPECT_EQ(config->LocalPath, "Config/");
  // Counts are accepted both as JSON numbers and as numeric strings; the two forms are mixed here
  // on purpose.
  config->ParsingConfig(R"({"max_level_num":"90","maxPuzzleLevelNum":12,"maxBigNum":"3"})");
  EXPECT_EQ(config->maxLevelNum, 90);
  EXPECT_EQ(config->maxPuzzleLevelNum, 12);
  EXPECT_EQ(config->maxBigNum, 3);
  // A word for a number, a missing key, broken JSON and an array at the top. In the first two the
  // other counts are valid, yet 12 must not become 1: either all counts are taken or none.
  for (const char* bad : {R"({"max_level_num":"ninety","maxPuzzleLevelNum":1,"maxBigNum":1})",
                          R"({"maxPuzzleLevelNum":1,"maxBigNum":1})", "[", "[]"}) {
    SCOPED_TRACE(bad);
    config->ParsingConfig(bad);
    EXPECT_EQ(config->maxLevelNum, 90);  // all three keep their values
    EXPECT_EQ(config->maxPuzzleLevelNum, 12);
  }
  config->ParsingTurnplateDatasConfig(
      R"([{"pre":0.5,"name":"星星","item":[{"reaward":{"itemName":"星星","itemDes":"","saveId":"Star",)"
      R"("itemType":0,"quality":1},"modifierType":0,"min":1,"max":3,"random":true,"quantity":1,"extra":0}]}])");
  ASSERT_EQ(config->turnplateDatas.size(), 1u);
  EXPECT_EQ(config->turnplateDatas[0].item[0].reaward->itemType, ItemType::Star);
  // Text that fails to parse must leave the earlier table in place, not empty it.
  config->ParsingTurnplateDatasConfig("{oops");
  EXPECT_EQ(config->turnplateDatas.size(), 1u);

  // The shipped files, through addressable loading once the manager starts: what they hold,
  // not what was parsed above.
  config->maxLevelNum = config->maxPuzzleLevelNum = config->maxBigNum = -1;
  config->turnplateDatas.clear();
  config->taskDatas.clear();
  // Lets the manager start and queue its loads. Without this step the pending count could still be
  // 0, and the wait below would end before anything was loaded.
  env.h().Step();
  ASSERT_TRUE(env.h().StepUntil([&] { return config->pendingLoads() == 0; }, 10));
  auto shipped = [](const char* name) {
    return nlohmann::json::parse(
        std::ifstream(std::string(MOSSGATE_SOURCE_DIR) + "/content/Config/" + name + ".json"));
  };
  const auto level = shipped("LevelConfig");
  // get<int>() throws on a string, so this needs the shipped counts to be plain JSON numbers,
  // although ParsingConfig would take strings too.
  EXPECT_EQ(config->maxLevelNum, level["max_level_num"].get<int>());
  EXPECT_EQ(config->maxPuzzleLevelNum, level["maxPuzzleLevelNum"].get<int>());
  EXPECT_EQ(config->maxBigNum, level["maxBigNum"].get<int>());
  // The two tables are compared by number of entries only; a wrong field inside an entry would not
  // show here.
  EXPECT_EQ(config->turnplateDatas.size(), shipped("TurnplateDatas").size());
  EXPECT_EQ(config->taskDatas.size(), shipped("TaskDatas").size());
}

}  // namespace
