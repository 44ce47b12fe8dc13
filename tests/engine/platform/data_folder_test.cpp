/*
 * Checks how the data folder's path is chosen and what opening the folder does: it creates missing
 * parents, keeps other instances out while the returned object lives, reports failures as text and
 * clears leftovers of interrupted writes. The path test changes only environment variables,
 * through EnvScope, which puts them back. The others open real folders inside a TempDir of their
 * own.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

// Sets (or with nullopt, removes) environment variables for one test and puts them back.
class EnvScope {
 public:
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string, because the setenv or unsetenv below may invalidate
    // the pointer from getenv.
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Goes backwards so that a name set twice ends at its first saved value: going from 0 to 1 to 2
  // saves 0 and 1, and restoring 1, then 0, leaves 0.
  ~EnvScope() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        ::unsetenv(it->first.c_str());
    }
  }

 private:
  // One entry for each Set call, in call order; nullopt means the variable did not exist before.
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DataFolder, PathComesFromFlagThenEnvironmentThenXdgThenHome) {
  // Besides the order of the sources, the cases cover values that are passed over: a flag with
  // nothing after it, an empty variable and a relative XDG path each fall through to the next
  // source.
  struct Case {
    std::vector<const char*> args;
    std::optional<std::string> env, xdg, home;
    std::string expected;
  } cases[] = {
      {{"game", "--data-dir", "/flag"}, "/env", "/xdg", "/home/p", "/flag"},
      {{"game", "--data-dir=/flag2"}, "/env", "/xdg", "/home/p", "/flag2"},
      {{"game", "--other"}, "/env", "/xdg", "/home/p", "/env"},
      {{"game", "--data-dir"},
       std::nullopt,
       "/xdg",
       "/home/p",
       "/xdg/mossgate"},  // flag without value
      {{"game"}, "", "/xdg", "/home/p", "/xdg/mossgate"},
      {{"game"}, std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/mossgate"},
      {{"game"}, std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/mossgate"},
  };
  for (const auto& c : cases) {
    EnvScope env;
    env.Set("MOSSGATE_DATA_DIR", c.env);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    EXPECT_EQ(ResolveDataFolderPath(static_cast<int>(c.args.size()), c.args.data()), c.expected)
        << c.args.size() << " args, env " << c.env.value_or("-");
  }
}

TEST(DataFolder, CreatesAMissingFolderWithParents) {
  TempDir dir;
  std::string path = dir / "deep/down/mossgate";
  std::string error;
  auto folder = DataFolder::Open(path, &error);
  ASSERT_TRUE(folder) << error;
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(folder->File("mossgateData"), path + "/mossgateData");
}

TEST(DataFolder, ASecondInstanceIsRefusedWhileTheFirstHoldsTheFolder) {
  TempDir dir;
  std::string error;
  auto first = DataFolder::Open(dir.path(), &error);
  ASSERT_TRUE(first) << error;

  // Another process, as a second copy of the game would be.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit code alone. Leaving by _exit keeps it from running the
  // remaining tests or the destructors of `first` and `dir`, which belong to the parent.
  if (child == 0) {
    std::string why;
    auto second = DataFolder::Open(dir.path(), &why);
    ::_exit(second ? 1 : (why.find("already running") != std::string::npos ? 0 : 2));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code means something only if the child ended by itself and was not killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: second copy got the folder, 2: unclear message";

  // In the same process too (a second open is a separate lock).
  LogCapture cap;
  EXPECT_FALSE(DataFolder::Open(dir.path(), &error));
  EXPECT_NE(error.find("already running"), std::string::npos) << error;
  EXPECT_NE(error.find(dir.path()), std::string::npos) << error;
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "already running"));

  // Once the first lets go, the folder is free again.
  first.reset();
  EXPECT_TRUE(DataFolder::Open(dir.path(), &error)) << error;
}

TEST(DataFolder, AFileInThePlaceOfTheFolderIsAnError) {
  TempDir dir;
  // Makes an empty file. close fails on the -1 of a failed open, so one check covers both calls.
  ASSERT_TRUE(::close(::open((dir / "blocked").c_str(), O_CREAT | O_WRONLY, 0600)) == 0);
  std::string error;
  EXPECT_FALSE(DataFolder::Open(dir / "blocked", &error));
  EXPECT_FALSE(error.empty());
}

// A write cut short by a kill leaves "<file>.tmp.<pid>.<n>" behind (the analytics cursor's among
// them); the next start clears them all, and nothing that merely looks similar.
TEST(DataFolder, OpeningClearsWhatKilledWritesLeftBehind) {
  TempDir dir;
  namespace fs = std::filesystem;
  // std::ofstream creates no folders, so this one must exist before the files are written.
  fs::create_directories(dir / "analytics");
  const std::string gone[] = {"preferences.json.tmp.4711.0", "analytics/cursor.tmp.4711.12",
                              "device_id.tmp.1.2"};
  // Each name misses part of the pattern: x.tmp.12 has one number instead of two, and
  // photo.tmp.1.jpg ends in something that is not a number.
  const std::string kept[] = {"mossgateData",           "mossgateData.next", "notes.tmp.txt",
                              "analytics/events.jsonl", "x.tmp.12",          "photo.tmp.1.jpg"};
  for (const auto& name : gone) std::ofstream(dir / name) << "half";
  for (const auto& name : kept) std::ofstream(dir / name) << "whole";
  // The clearing is part of Open itself, so the checks follow without another call.
  auto folder = DataFolder::Open(dir.path(), nullptr);
  ASSERT_TRUE(folder);
  for (const auto& name : gone) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

}  // namespace
}  // namespace eng
