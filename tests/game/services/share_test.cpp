// Sharing a photo: the advert bridge writes the picture into the data folder, the desktop SDK
// hands a copy to the desktop.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform_services.h"
#include "game/base/game_platform.h"
#include "game/services/share_file.h"
#include "sdk/desktop_share.h"
#include "tests/game/services/advert_fixture.h"

namespace {

// Shares pictures through the advert bridge and reads back the two files that result: the one the
// game writes and the copy the desktop SDK makes in its share folder. SetUp starts the game
// platform on a fresh folder first, because the SDK's options take their folder from it, then
// registers the SDK, and only then loads a scene with the bridge. ShareAndroid is checked right
// after the call, without stepping a frame.
class ShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = FreshFolder("share");
    // Kept in a variable because the argument list below only points into its text.
    std::string flag = "--data-dir=" + folder.string();
    const char* argv[] = {"mossgate", flag.c_str()};
    std::string error;
    ASSERT_TRUE(StartGamePlatform(h.app(), 2, argv, &error)) << error;
    sdk::DesktopSdkOptions o;
    o.dataFolder = GameDataFolder();
    o.showOverlay = false;
    o.openShareViewer = false;
    desktop = &sdk::RegisterDesktopSdk(h.app(), std::move(o));
    h.app().scenes().Register(eng::SceneManager::AddressOf("main"), [this](eng::Scene&) {
      bridge = eng::GameObject::Create("ADManager")->AddComponent<ADMananger>();
    });
    auto op = eng::SceneManager::LoadSceneAsync("main");
    h.StepUntil([&] { return op->isDone(); }, 10);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string Shared(const std::string& name) {
    auto r = eng::ReadFile(GameDataFolder() + "/share/" + name + ".png");
    // A file that cannot be read gives a marker, so it is not mistaken for an empty one.
    return r.ok() ? std::string(r.text()) : std::string("<missing>");
  }

  eng::Harness h;
  std::filesystem::path folder;
  sdk::DesktopSdk* desktop = nullptr;
  ADMananger* bridge = nullptr;
};

// Takes the characters alone, without a terminating zero, so file contents compare equal to the
// text.
std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

TEST_F(ShareTest, ThePictureIsWrittenWholeAndCopiedForTheDesktop) {
  // Spaces and colons are accepted in a name.
  bridge->ShareAndroid("2026-01-05 10:00:00", Bytes("a long first picture"));
  EXPECT_EQ(Shared("2026-01-05 10:00:00"), "a long first picture");
  // A shorter picture under the same name leaves no tail of the longer one behind.
  bridge->ShareAndroid("2026-01-05 10:00:00", Bytes("short"));
  // Writing over the old file without cutting it would leave "shortg first picture" here.
  EXPECT_EQ(eng::ReadFile(SharePicturePath("2026-01-05 10:00:00")).text(), "short");
  EXPECT_EQ(Shared("2026-01-05 10:00:00"), "short");
}

TEST_F(ShareTest, NamesThatAreNotPlainFileNamesAbandonTheShare) {
  eng::LogCapture cap;
  for (const char* bad : {"", "..", ".", "../escape", "a/b", "a\\b"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsPlainPictureName(bad));
    // The game and the SDK each have their own check, and both must refuse the same names.
    EXPECT_FALSE(sdk::IsPlainPictureName(bad));
    bridge->ShareAndroid(bad, Bytes("x"));
  }
  EXPECT_TRUE(cap.Contains(eng::LogLevel::Error, "share abandoned"));
  // This is where "../escape" would land if it were joined to the share folder.
  EXPECT_FALSE(std::filesystem::exists(folder / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "share"));  // nothing reached the SDK
  // Spaces and letters outside ASCII are no reason to refuse a name.
  EXPECT_TRUE(IsPlainPictureName("合照 1"));
}

}  // namespace
