// The day's task list: drawn from the pool without repeating a task, restored from the day
// record, and the content the draw refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/static_data_reader.h"
#include "tests/game/daily/task_fixture.h"

namespace {

using task_test::Catalogue;
using task_test::Task;
using task_test::Tasks;
constexpr TaskType L = TaskType::Level;
constexpr TaskType H = TaskType::Home;

// Odd seeds take the ordinary draw and even seeds AdRadomTask, 200 rounds of each. Reseeding every
// round makes a failure repeatable from the seed in the trace.
TEST(TaskDraw, SeededDrawsOfTheShippedPoolNeverRepeatATask) {
  Tasks t;
  ASSERT_TRUE(t.store->staticGameData);
  auto data = t.store->staticGameData;
  const size_t poolSize = data->radomTaskDatas.at(0).taskTypes.size();
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    SCOPED_TRACE(seed);
    eng::Random::InitState(seed);
    // Emptied before each draw, so the count read from Saved() below belongs to this seed and not
    // to the one before.
    t.store->refreshData.saveTaskDatas.clear();
    auto drawn = seed % 2 ? t.store->RadomSaveTaskDatas({}) : t.store->AdRadomTask();
    ASSERT_EQ(drawn.size(), poolSize);
    // Both kinds of draw fill the first grade first.
    EXPECT_EQ(drawn.front()->grade, 1);
    std::set<std::string> ids;
    std::set<const TaskData*> objects;
    for (auto& task : drawn) {
      // insert().second is false when the id is already in the set, so a repeated task fails here
      // and is named.
      EXPECT_TRUE(ids.insert(task->saveId).second) << task->saveId;
      objects.insert(task.get());
    }
    EXPECT_EQ(objects.size(), drawn.size());
    EXPECT_EQ(t.Saved().size(), poolSize);
    // A redraw always has one task of the top grade.
    if (seed % 2 == 0) {
      EXPECT_EQ(drawn.back()->grade, 4);
    }
  }
  // The draws used their own buckets and copies: the static pool and tasks are as shipped.
  EXPECT_EQ(t.store->staticGameData->radomTaskDatas[0].taskTypes.size(), poolSize);
  // The shipped pool keeps its kinds at index 0 alone. A kind found at index 1 to 3 would mean a
  // draw had moved it inside the shared data.
  for (size_t g = 1; g < 4; ++g)
    EXPECT_TRUE(t.store->staticGameData->radomTaskDatas[g].taskTypes.empty());
}

// Each catalogue is asked for two Level tasks by {L, L}. With L1 and L3, grade 1 can give one, so
// the second comes from grade 3. With L1 and T0, the grade 0 task is not used as a substitute, and
// the list ends one short with a warning.
TEST(TaskDraw, AKindAGradeCannotGiveTwiceBorrowsTheNearestGradeOrIsDropped) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<TaskData>> tasks;
    std::vector<std::string> expected;
    bool warned;
  };
  const Case cases[] = {
      {"grades 1 and 2", {Task("L1", L, 1), Task("L2", L, 2)}, {"L1", "L2"}, false},
      {"only grade 3 left", {Task("L1", L, 1), Task("L3", L, 3)}, {"L1", "L3"}, false},
      {"a single task", {Task("L1", L, 1), Task("T0", L, 0)}, {"L1"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tasks t(Catalogue(c.tasks, {L, L}));
    // The result must not depend on chance, so every seed has to give the same set of ids.
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      t.store->refreshData.saveTaskDatas.clear();
      // A new capture per seed, so a warning from an earlier round cannot satisfy the check below.
      eng::LogCapture log;
      eng::Random::InitState(seed);
      auto drawn = t.store->RadomSaveTaskDatas({});
      std::vector<std::string> ids;
      for (auto& task : drawn) ids.push_back(task->saveId);
      // Sorted because the order of the draw is not part of this check.
      std::sort(ids.begin(), ids.end());
      EXPECT_EQ(ids, c.expected) << seed;
      EXPECT_EQ(t.Saved().size(), c.expected.size());
      EXPECT_EQ(log.Contains("today has one task fewer"), c.warned);
    }
  }
}

TEST(TaskDraw, TheSavedListComesBackAndAnUnknownIdLeavesIt) {
  Tasks t(
      Catalogue({Task("L1", L, 1), Task("H1", H, 1, TaskManager::Home_Satisfaction, 20)}, {L, H}));
  // Each entry is id, collected flag, progress. "Gone" is not in the catalogue, and H1 appears
  // twice: the first entry wins, so its progress stays 7 and not 1. The record's order is kept
  // too, with H1 ahead of L1 although the catalogue lists L1 first.
  t.SaveList({{"H1", false, 7}, {"Gone", false, 2}, {"L1", true, 3}, {"H1", false, 1}});
  eng::LogCapture log;
  t.manager->InitTask();
  ASSERT_EQ(t.manager->currentTaskDatas.size(), 2u);
  EXPECT_EQ(t.manager->currentTaskDatas[0]->currentTarget, 7);
  EXPECT_TRUE(t.manager->currentTaskDatas[1]->isGet);
  EXPECT_TRUE(log.Contains("Gone"));
  EXPECT_EQ(t.Saved(), (std::vector<std::string>{"H1 7", "L1 3 got"}));
  // Progress lives on the day's copies, never on the catalogue.
  t.manager->TriggerTask(TaskManager::Home_Satisfaction, 4);
  // The 4 is added to the restored 7, giving 11, while the catalogue's own H1 at index 1 still
  // reads 0.
  EXPECT_EQ(t.Saved(), (std::vector<std::string>{"H1 11", "L1 3 got"}));
  EXPECT_EQ(t.store->staticGameData->taskDatas[1]->currentTarget, 0);
}

TEST(TaskDraw, ContentTheDrawCannotUseIsRefused) {
  struct Case {
    const char* what;
    const char* root;
    const char* error;
  };
  // The %d is the target: 1 for the pool cases, so the pool alone is at fault, and 0 for the last
  // check.
  const char* task = R"([{"class":"TaskData","asset":"T","saveId":"T","grade":1,"targetNum":%d}])";
  const Case cases[] = {
      {"change names no grade",
       R"({"taskDatas":["T"],"radomTaskDatas":[{"taskTypes":[0],"max":1,"change":4}]})",
       "change 4 names no grade"},
      {"an empty pool", R"({"taskDatas":["T"],"radomTaskDatas":[{"taskTypes":[],"max":1}]})",
       "holds no task kinds"},
      {"no grades at all", R"({"taskDatas":["T"]})", "holds no task kinds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char file[200];
    std::snprintf(file, sizeof file, task, 1);
    std::vector<std::string> errors;
    // The callback answers any requested path with the same one-task file. Refused content gives
    // an empty result and exactly one error.
    auto set = StaticDataReader::Read(
        std::string(R"({"assetFiles":["a"],"StaticGameData":)") + c.root + "}",
        [&](const std::string&) { return std::optional<std::string>(file); }, errors);
    EXPECT_FALSE(set);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
  // Here the pool is well formed and only the target is bad, so the error must come from the task
  // itself.
  char file[200];
  std::snprintf(file, sizeof file, task, 0);
  std::vector<std::string> errors;
  auto set = StaticDataReader::Read(
      R"({"assetFiles":["a"],"StaticGameData":{"taskDatas":["T"],"radomTaskDatas":[{"taskTypes":[0],"max":1}]}})",
      [&](const std::string&) { return std::optional<std::string>(file); }, errors);
  EXPECT_FALSE(set);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("targetNum 0 is not above 0"), std::string::npos) << errors[0];
}

}  // namespace
