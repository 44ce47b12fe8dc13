#include "engine/platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/core/log.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

size_t EntriesIn(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(FileIo, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string path = dir / "record";
  for (bool sync : {true, false}) {
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("first version, longer"), {sync}));
    ASSERT_TRUE(WriteFileAtomic(path, std::string_view("second"), {sync}));
    ReadResult r = ReadFile(path);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.text(), "second");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
  }
}

TEST(FileIo, FailedWriteKeepsTheOldFileAndReportsWhy) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir / "missing-folder/record", std::string_view("x"), {}, &error));
  EXPECT_NE(error.find("missing-folder"), std::string::npos) << error;

  // A folder in the way cannot be replaced by a file; it stays as it was.
  std::filesystem::create_directory(dir / "taken");
  EXPECT_FALSE(WriteFileAtomic(dir / "taken", std::string_view("x"), {}, &error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));
  EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary file left behind
}

TEST(FileIo, WriteKeepingBackupRotatesLiveBackupAndSpare) {
  TempDir dir;
  const std::string live = dir / "save", backup = dir / "save.bak";
  // Lengths go up and down so a shorter content over the reused spare must drop the old tail.
  const char* versions[] = {"first, fairly long content", "2nd", "third is longer than 2nd", "4"};
  for (bool sync : {false, true}) {
    SCOPED_TRACE(sync ? "sync" : "no sync");
    std::filesystem::remove(live);
    std::filesystem::remove(backup);
    const char* previous = nullptr;
    for (const char* v : versions) {
      std::string error;
      ASSERT_TRUE(WriteFileKeepingBackup(live, backup, v, {sync}, &error)) << error;
      EXPECT_EQ(ReadFile(live).text(), v);
      if (previous) {
        EXPECT_EQ(ReadFile(backup).text(), previous);
      } else {
        EXPECT_EQ(ReadFile(backup).status, ReadStatus::Missing);
      }
      previous = v;
    }
    EXPECT_EQ(EntriesIn(dir.path()), 3u);  // live, backup and the spare; nothing else
  }
}

// Writes between two synced ones leave the backup alone: it stays the content from before the
// first of them, whatever the spare held, and the live file is flushed on request.
TEST(FileIo, WriteKeepingBackupWithoutRotationLeavesTheBackupAsItWas) {
  TempDir dir;
  const std::string live = dir / "save", backup = dir / "save.bak";
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "before", {}));
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "first of the frame", {}));
  for (const char* v : {"again, longer than the rest", "and again", "last"}) {
    std::string error;
    ASSERT_TRUE(
        WriteFileKeepingBackup(live, backup, v, {.sync = false, .rotateBackup = false}, &error))
        << error;
    EXPECT_EQ(ReadFile(live).text(), v);
    EXPECT_EQ(ReadFile(backup).text(), "before");
  }
  std::string error;
  EXPECT_TRUE(SyncFile(live, &error)) << error;
  EXPECT_FALSE(SyncFile(dir / "missing", &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "next frame", {}));
  EXPECT_EQ(ReadFile(backup).text(), "last");
  EXPECT_EQ(EntriesIn(dir.path()), 3u);
}

TEST(FileIo, WriteKeepingBackupNeverWritesThroughALinkOrOverAFolder) {
  TempDir dir;
  const std::string live = dir / "save", backup = dir / "save.bak";
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "one"));
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "two"));
  // A spare that is another name of the backup (a copy by hand, an older backup scheme) must be
  // replaced, not written into.
  std::filesystem::remove(live + ".next");
  std::filesystem::create_hard_link(backup, live + ".next");
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "three"));
  EXPECT_EQ(ReadFile(live).text(), "three");
  EXPECT_EQ(ReadFile(backup).text(), "two");

  // A folder where the file should be stays as it was.
  std::filesystem::create_directory(dir / "taken");
  std::string error;
  EXPECT_FALSE(WriteFileKeepingBackup(dir / "taken", dir / "taken.bak", "x", {}, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir / "taken"));

  // A folder where the backup should be costs the backup, not the write.
  std::filesystem::remove(backup);
  std::filesystem::create_directory(backup);
  LogCapture log;
  ASSERT_TRUE(WriteFileKeepingBackup(live, backup, "four", {}, &error)) << error;
  EXPECT_EQ(ReadFile(live).text(), "four");
  EXPECT_TRUE(std::filesystem::is_directory(backup));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "cannot keep the backup"));
}

TEST(FileIo, ReaderTellsMissingFromUnreadable) {
  TempDir dir;
  std::filesystem::create_directory(dir / "a-folder");
  ASSERT_TRUE(WriteFileAtomic(dir / "empty", std::string_view("")));
  struct Case {
    std::string path;
    ReadStatus status;
  } cases[] = {
      {dir / "nothing-here", ReadStatus::Missing},
      {dir / "nothing-here/below", ReadStatus::Missing},
      {dir / "a-folder", ReadStatus::Unreadable},
      {"/proc/self/mem", ReadStatus::Unreadable},  // exists, but reading from offset 0 fails
      {dir / "empty", ReadStatus::Ok},
  };
  for (const auto& c : cases) {
    ReadResult r = ReadFile(c.path);
    EXPECT_EQ(r.status, c.status) << c.path << ": " << r.error;
    if (c.status != ReadStatus::Ok) {
      EXPECT_FALSE(r.error.empty()) << c.path;
    }
  }
}

TEST(FileIo, MoveAsideNeverOverwritesAnEarlierCopy) {
  TempDir dir;
  std::string path = dir / "prefs";
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("one")));
  std::string first = MoveAside(path, "bad");
  ASSERT_TRUE(WriteFileAtomic(path, std::string_view("two")));
  std::string second = MoveAside(path, "bad");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first).text(), "one");
  EXPECT_EQ(ReadFile(second).text(), "two");
  EXPECT_EQ(ReadFile(path).status, ReadStatus::Missing);
  EXPECT_TRUE(MoveAside(path, "bad").empty());  // nothing left to move
}

TEST(FileIo, MakeFoldersCreatesParentsAndRefusesAFileInTheWay) {
  TempDir dir;
  EXPECT_TRUE(MakeFolders(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
  EXPECT_TRUE(MakeFolders(dir / "a/b/c"));  // already there
  ASSERT_TRUE(WriteFileAtomic(dir / "file", std::string_view("x")));
  std::string error;
  EXPECT_FALSE(MakeFolders(dir / "file", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace eng
