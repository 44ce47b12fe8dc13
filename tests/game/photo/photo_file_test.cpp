// Photo files: names that never collide across moments, a second photo of the same second kept
// beside the first, and a folder that cannot be written leaving nothing behind.
#include "game/levels/find/photo_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/game/player/game_test_env.h"

namespace {

std::set<std::string> PhotoFilesIn(const std::string& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    names.insert(e.path().filename().string());
  return names;
}

std::vector<uint8_t> PhotoBytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PhotoName, ZeroPaddedSoDifferentMomentsNeverShareAName) {
  struct Row {
    int y, mo, d, h, mi, s;
    const char* name;
  };
  for (Row r : {Row{2026, 1, 11, 1, 2, 3, "20260111010203"},
                {2026, 11, 1, 1, 2, 3, "20261101010203"},
                {2026, 1, 1, 11, 2, 3, "20260101110203"},
                {2026, 12, 31, 23, 59, 59, "20261231235959"}}) {
    auto at = eng::DateTime::FromCivil(r.y, r.mo, r.d, r.h, r.mi, r.s, 0, 480);
    ASSERT_TRUE(at);
    EXPECT_EQ(photo_file::PhotoName(*at), r.name);
  }
}

TEST(SavePhoto, TwoPhotosOfOneSecondKeepBothAndTheSamePictureIsNotCopied) {
  const std::string folder = game_test::MakeTempDir("gallery") + "/Mossgate";
  const std::vector<uint8_t> first = {1, 2, 3}, second = {4, 5, 6, 7};
  photo_file::Saved a = photo_file::SavePhoto(folder, "20260111010203", first);
  photo_file::Saved b = photo_file::SavePhoto(folder, "20260111010203", second);
  photo_file::Saved again = photo_file::SavePhoto(folder, "20260111010203", second);
  ASSERT_TRUE(a.ok) << a.error;
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_EQ(a.path, folder + "/20260111010203.png");
  EXPECT_EQ(b.path, folder + "/20260111010203_2.png");
  EXPECT_EQ(again.path, b.path);
  EXPECT_EQ(PhotoFilesIn(folder),
            (std::set<std::string>{"20260111010203.png", "20260111010203_2.png"}));
  EXPECT_EQ(PhotoBytesOf(a.path), first);
  EXPECT_EQ(PhotoBytesOf(b.path), second);
}

TEST(SavePhoto, AFolderThatCannotBeWrittenKeepsNoPartialFileAndSaysWhy) {
  std::string folder = game_test::MakeTempDir("readonly");
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  // Root writes anywhere a mode allows nothing; a folder of the process file system is read-only
  // even for root.
  if (::access(folder.c_str(), W_OK) == 0) folder = "/proc/self/fdinfo";
  std::set<std::string> before = PhotoFilesIn(folder);
  photo_file::Saved saved =
      photo_file::SavePhoto(folder, "20260111010203", std::vector<uint8_t>{9, 9, 9});
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.error.empty());
  EXPECT_TRUE(saved.path.empty());
  std::set<std::string> after = PhotoFilesIn(folder);
  // fdinfo lists this process's open files; only photo-looking names matter.
  std::erase_if(after, [](const std::string& n) { return n.find("2026") == std::string::npos; });
  std::erase_if(before, [](const std::string& n) { return n.find("2026") == std::string::npos; });
  EXPECT_EQ(after, before);
}

}  // namespace
