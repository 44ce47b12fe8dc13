// A save must survive the game being killed at any moment: after each kill the file (or, if the
// kill fell between keeping the backup and replacing the file, the backup) still reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "game/player/mossgate_data.h"
#include "game/player/save_and_load_manager.h"
#include "tests/game/player/game_test_env.h"

namespace {

// Saves a growing record as fast as it can until killed; never returns.
[[noreturn]] void SaveForever(const std::string& folder, int round) {
  eng::SetLogToStderr(false);
  eng::Harness h;
  auto* files = eng::GameObject::Create("Files")->AddComponent<SaveAndLoadManager>();
  files->folder = folder;
  MossgateData d;
  for (int i = 0; i < 300; ++i)
    d.saveItemDatas[ItemType::Furniture].push_back(std::make_shared<SaveItemData>(
        "Furniture_" + std::to_string(i), i, SaveType::Default, ItemType::Furniture));
  for (int n = 0;; ++n) {
    d.star = round * 100000 + n;
    files->SaveData("mossgateData", d);
  }
}

TEST(SaveStorm, AKillAtAnyMomentLeavesAReadableSave) {
  const std::string folder = game_test::MakeTempDir("storm");
  std::mt19937 rng(20260105);
  std::uniform_int_distribution<int> delayMicros(0, 8000);
  int fromBackup = 0;
  for (int round = 0; round < 200; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(folder, round);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    eng::Harness h;
    auto* files = eng::GameObject::Create("Files")->AddComponent<SaveAndLoadManager>();
    files->folder = folder;
    auto loaded = files->LoadChecked<MossgateData>("mossgateData");
    if (loaded.outcome == SaveLoadOutcome::Missing) {
      // Killed before its very first save finished: nothing may be torn either.
      EXPECT_EQ(round, 0);
      continue;
    }
    ASSERT_TRUE(loaded.value) << "round " << round;
    ASSERT_TRUE(loaded.outcome == SaveLoadOutcome::Loaded ||
                loaded.outcome == SaveLoadOutcome::FromBackup)
        << "round " << round;
    if (loaded.outcome == SaveLoadOutcome::FromBackup) ++fromBackup;
    EXPECT_EQ(loaded.value->saveItemDatas[ItemType::Furniture].size(), 300u);
    EXPECT_LE(loaded.value->star, round * 100000 + 99999);
  }
  RecordProperty("from_backup", fromBackup);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

}  // namespace
