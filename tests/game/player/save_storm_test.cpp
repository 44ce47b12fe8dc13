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

// Saves a record as fast as it can until killed, three times a frame (the first save of a frame
// is written at once, the last when the frame's updates end), telling `ready` once the first
// save is done; never returns.
[[noreturn]] void SaveForever(const std::string& folder, int round, int ready) {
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
    if (n % 3 == 2) h.Step();
    if (n == 0) {
      char byte = 1;
      if (write(ready, &byte, 1) != 1) _exit(1);
    }
  }
}

TEST(SaveStorm, AKillAtAnyMomentLeavesAReadableSave) {
  const std::string folder = game_test::MakeTempDir("storm");
  std::mt19937 rng(20260105);
  std::uniform_int_distribution<int> delayMicros(0, 4000);
  int fromBackup = 0;
  for (int round = 0; round < 200; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SaveForever(folder, round, pipeFds[1]);
    }
    close(pipeFds[1]);
    char byte = 0;
    ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "round " << round;  // saving is under way
    close(pipeFds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    eng::Harness h;
    auto* files = eng::GameObject::Create("Files")->AddComponent<SaveAndLoadManager>();
    files->folder = folder;
    auto loaded = files->LoadChecked<MossgateData>("mossgateData");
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
