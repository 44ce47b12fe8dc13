// The results panel's photo, on the real main scene drawn offscreen: a find level's win takes the
// finished picture, Save writes it into the gallery folder and says so, a folder that cannot be
// written says so too, and Share hands the photo to the share sheet.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/levels/find/capture.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// The gallery setting comes from the environment before the game starts.
struct GalleryFolderSetting {
  explicit GalleryFolderSetting(std::string folder) : dir(std::move(folder)) {
    ::setenv("MOSSGATE_GALLERY_DIR", dir.c_str(), 1);
  }
  ~GalleryFolderSetting() { ::unsetenv("MOSSGATE_GALLERY_DIR"); }
  std::string dir;
};

std::vector<std::filesystem::path> ResultsPhotosIn(const std::string& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) out.push_back(e.path());
  return out;
}

class ResultsPhoto : public ::testing::Test {
 protected:
  explicit ResultsPhoto(std::string gallery = game_test::MakeTempDir("gallery") + "/Mossgate")
      : gallery_(std::move(gallery)) {}
  void SetUp() override {
    game.packages.Put(3, Package(3, FourItems()));
    game.Boot();
  }
  // Plays level 3 to its win: every item tapped and landed, the results open.
  void WinLevel() {
    // A photo taken before the level (in the home) is not this level's.
    Capture::Instance->bytes = {1, 2, 3};
    ASSERT_TRUE(game.OpenAndPlay(3));
    game.h().Step();
    EXPECT_TRUE(Capture::Instance->bytes.empty());
    EXPECT_FALSE(game.results().saveButton->interactable());
    for (const char* item : {"cup", "key", "bell", "lamp"}) {
      game.TapPiece(item);
      game.h().Advance(0.3);
    }
    game.h().Advance(2.4);
    ASSERT_TRUE(game.h().StepUntil([&] { return game.results().IsShown(); }, 600));
    // The photo is encoded off the frame, in real time, while test frames take next to none.
    ASSERT_TRUE(game.h().StepUntil([&] {
      if (game.results().saveButton->interactable()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return false;
    }));
    game.h().Advance(1);
  }
  std::string Notice() {
    eng::Text* t = game.results().photoNotice.get();
    return t && t->gameObject()->activeInHierarchy() ? t->text() : "";
  }
  GalleryFolderSetting gallery_;
  FindGame game{1, 1, {}, {}, 0.5, game_test::Drawn::Yes};
};

TEST_F(ResultsPhoto, SaveWritesTheFinishedPictureIntoTheGalleryAndShareHandsItOn) {
  WinLevel();
  const std::vector<uint8_t> photo = Capture::Instance->bytes;
  game.Press(game.results().saveButton);
  std::vector<std::filesystem::path> files = ResultsPhotosIn(gallery_.dir);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".png");
  EXPECT_EQ(files[0].stem().string().size(), 14u) << files[0];  // yyyyMMddHHmmss
  std::ifstream in(files[0], std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), photo);
  // The photo is the level's picture area as the player saw it.
  std::optional<eng::Image> image = eng::DecodeImage(photo);
  ASSERT_TRUE(image);
  const eng::Rect area = GameViewController::Instance->pictureArea->ScreenRect(nullptr);
  EXPECT_NEAR(image->width, std::min<float>(area.width, 540), 1.5);
  EXPECT_EQ(Notice(), "已保存");
  EXPECT_EQ(game.Road({"shareandsave"}),
            (std::vector<std::string>{R"(shareandsave {"trigger_scene":"Look_save"})"}));
  game.h().Advance(FinishPanel::kNoticeSeconds + 0.1);
  EXPECT_EQ(Notice(), "");

  // Share hands the same photo to the share sheet, with the level's scene.
  game.Press(game.results().shareButton);
  std::vector<std::filesystem::path> shared = ResultsPhotosIn(game.env.dataDir + "/share");
  ASSERT_EQ(shared.size(), 1u);
  std::ifstream sharedIn(shared[0], std::ios::binary);
  EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(sharedIn), {}), photo);
  EXPECT_EQ(game.Road({"shareandsave"}),
            (std::vector<std::string>{R"(shareandsave {"trigger_scene":"Look_save"})",
                                      R"(shareandsave {"trigger_scene":"Look_share"})"}));
}

// A gallery folder nobody may write into: mode 0555, or for root (whom modes do not stop) a
// folder of the process file system.
std::string UnwritableGallery() {
  std::string folder = game_test::MakeTempDir("readonly-gallery");
  ::chmod(folder.c_str(), 0555);
  if (::access(folder.c_str(), W_OK) == 0) folder = "/proc/self/fdinfo";
  return folder;
}

class ResultsPhotoUnwritable : public ResultsPhoto {
 protected:
  ResultsPhotoUnwritable() : ResultsPhoto(UnwritableGallery()) {}
};

TEST_F(ResultsPhotoUnwritable, SaveIntoAFolderThatCannotBeWrittenSaysItFailed) {
  WinLevel();
  const size_t before = ResultsPhotosIn(gallery_.dir).size();
  game.Press(game.results().saveButton);
  EXPECT_EQ(Notice(), "保存失败");
  for (const auto& f : ResultsPhotosIn(gallery_.dir)) {
    EXPECT_EQ(f.filename().string().find("2026"), std::string::npos) << f;
  }
  if (gallery_.dir.rfind("/proc", 0) != 0) {
    EXPECT_EQ(ResultsPhotosIn(gallery_.dir).size(), before);
  }
  EXPECT_TRUE(game.Road({"shareandsave"}).empty());
}

}  // namespace
