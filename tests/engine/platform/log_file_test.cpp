#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

unsigned Mode(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

// The log is the player's own (0600, an older 0644 one included) and never grows past its cap:
// a full log becomes "<log>.1", replacing the older one, and the newest lines are always kept.
TEST(LogFile, IsPrivateAndKeepsOneRotatedFileWithinTheCap) {
  TempDir dir;
  const std::string path = dir / "mossgate.log";
  std::ofstream(path) << "from an older run\n";
  ::chmod(path.c_str(), 0644);
  SetLogToStderr(false);
  ASSERT_TRUE(OpenLogFile(path, 1000));
  EXPECT_EQ(Mode(path), 0600u);
  for (int i = 0; i < 200; ++i) LogInfo("line " + std::to_string(i) + " of the run");
  OpenLogFile("");
  SetLogToStderr(true);

  EXPECT_LE(std::filesystem::file_size(path), 1000u);
  EXPECT_LE(std::filesystem::file_size(path + ".1"), 1000u);
  EXPECT_EQ(Mode(path), 0600u);
  EXPECT_EQ(Mode(path + ".1"), 0600u);
  auto newest = Lines(path), older = Lines(path + ".1");
  ASSERT_FALSE(newest.empty());
  EXPECT_EQ(newest.back(), "line 199 of the run");
  ASSERT_FALSE(older.empty());
  // The two files run on from one another without a line lost between them.
  EXPECT_EQ(older.back(), "line " + std::to_string(199 - newest.size()) + " of the run");
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
  EXPECT_EQ(files, 2);
}

}  // namespace
}  // namespace eng
