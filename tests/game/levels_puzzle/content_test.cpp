// The generated puzzle levels as the game reads them: each package opens, its layout is
// playable (unique names, a loose piece, every piece before a background), every piece has its
// picture at the layout's size, and on every screen size each loose piece's place lies inside
// the room it may be dragged in, with that room on the screen.
#include <filesystem>

#include "engine/assets/asset_bundle.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "tests/game/levels_puzzle/puzzle_fixture.h"

namespace {

namespace fs = std::filesystem;
using puzzle_test::PuzzleGame;

// Checks the built puzzle content on disk by reading it with the game's own parser and loaders.
// CheckLevel holds the rules for a playable level and takes the pictures through a callback, so
// packages and the built-in folder pass the same checks. The last test instead boots the game for
// each pairing of level and screen size and measures the opened level. The fixture skips the tests
// when the content has not been built.
const fs::path kPackages =
    fs::path(MOSSGATE_CONTENT_DIR) / "resource/Hollowcase/AssetBundle-Android/Storage";
constexpr int kLevels[] = {0, 1, 2, 3};

std::vector<uint8_t> Slurp(const fs::path& p) {
  // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty vector, so
  // the failure shows up when the caller opens or decodes it.
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class PuzzleContent : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the first package is probed: if it exists but another is missing, the tests fail
    // instead of being skipped.
    if (!fs::exists(kPackages / "storage0")) GTEST_SKIP() << "content not built";
  }
};

// Layout text and a picture reader for one level: a package, or the built-in folder.
void CheckLevel(const std::string& what, const std::string& layout,
                const std::function<std::shared_ptr<eng::Sprite>(const std::string&)>& picture) {
  PuzzleLayoutResult parsed = ParsePuzzleLayout(layout);
  ASSERT_TRUE(parsed.ok()) << what << ": " << parsed.error;
  bool background = false;
  // Walking from the back, the flag tells whether a background comes at or after the current item.
  // For cup, table_bg it is set at table_bg and cup passes; for table_bg, cup the walk meets cup
  // first and fails.
  for (auto it = parsed.items.rbegin(); it != parsed.items.rend(); ++it) {
    const PuzzleItemData& item = **it;
    if (item.IsBackground()) background = true;
    EXPECT_TRUE(background) << what << ": " << item.Name << " has no background after it";
    auto sprite = picture(item.Name);
    ASSERT_TRUE(sprite) << what << ": no picture " << item.Name;
    EXPECT_EQ(sprite->rect.width, item.width) << what << " " << item.Name;
    EXPECT_EQ(sprite->rect.height, item.height) << what << " " << item.Name;
  }
  // The tips picture is no layout item, so the loop does not cover it.
  EXPECT_TRUE(picture("GameTips")) << what;
}

TEST_F(PuzzleContent, EveryPackageIsAPlayableLevel) {
  for (int level : kLevels) {
    auto bundle = eng::AssetBundle::FromBytes(
        Slurp(kPackages / ("storage" + std::to_string(level))), "storage" + std::to_string(level));
    ASSERT_TRUE(bundle) << level;
    auto layout = bundle->LoadText(LoadPuzzleLevelData::LayoutAssetName(level));
    ASSERT_TRUE(layout) << level;
    CheckLevel("level " + std::to_string(level), *layout, [&](const std::string& name) {
      return bundle->LoadSprite(LoadPuzzleLevelData::PackageAssetFolder(level) + name + ".png");
    });
    // This picture lies outside the package, named by level number, such as Storage_2.png.
    EXPECT_TRUE(fs::exists(fs::path(MOSSGATE_CONTENT_DIR) / "assets/Assets/ProjectRes/Level" /
                           ("Storage_" + std::to_string(level) + ".png")))
        << level;
  }
}

TEST_F(PuzzleContent, TheBuiltInLevelIsPlayable) {
  const fs::path folder = fs::path(MOSSGATE_CONTENT_DIR) / "assets/storage";
  std::ifstream in(folder / "storage1.json");
  std::string layout((std::istreambuf_iterator<char>(in)), {});
  CheckLevel("built-in", layout, [&](const std::string& name) -> std::shared_ptr<eng::Sprite> {
    auto bytes = Slurp(folder / (name + ".png"));
    auto image = eng::DecodeImage(bytes);
    // An undecodable picture becomes null, which CheckLevel reports with the item's name.
    return image ? eng::Sprite::FromImage(std::move(*image), name) : nullptr;
  });
}

TEST_F(PuzzleContent, EveryPlaceLiesInTheDragRoomOnEveryScreen) {
  const std::pair<int, int> screens[] = {{540, 960}, {1080, 2400}, {1440, 2560}, {1200, 1920}};
  for (int level : kLevels)
    for (auto [w, h] : screens) {
      const std::string what =
          "level " + std::to_string(level) + " on " + std::to_string(w) + "x" + std::to_string(h);
      // A fresh game for each pairing keeps one level's state out of the next. The package is put
      // in place before booting, and the screen is sized before the level opens.
      PuzzleGame g;
      g.Put(level, Slurp(kPackages / ("storage" + std::to_string(level))));
      g.Boot();
      eng::Screen* screen = g.game.env.app().GetSystem<eng::Screen>();
      ASSERT_TRUE(screen);
      screen->Set(w, h, 96);
      ASSERT_TRUE(g.OpenAndPlay(level)) << what;
      GamePuzzelController& play = PuzzleGame::controller();
      const eng::Rect room = play.puzzleParent->ScreenRect(nullptr);
      // Half a pixel of slack absorbs rounding in the scaled layout.
      EXPECT_GE(room.xMin(), -0.5f) << what;
      EXPECT_LE(room.xMax(), w + 0.5f) << what;
      EXPECT_GE(room.yMin(), -0.5f) << what;
      EXPECT_LE(room.yMax(), h + 0.5f) << what;
      for (int i = 0; i < static_cast<int>(play.centerObjectList.size()); ++i) {
        // Supply is called once per piece, before that piece is measured.
        g.Supply();
        PuzzleItem* piece = play.centerObjectList[static_cast<size_t>(i)].get();
        DragLimits limits = ComputeDragLimits(*eng::RectOf(piece), *play.puzzleParent);
        // This is the place the piece must reach, not where it is now. It is compared with limits
        // computed for the same container, with 0.01 allowed for float error.
        const eng::Vec3 target = piece->localPosition;
        EXPECT_TRUE(target.x >= limits.minX - 0.01f && target.x <= limits.maxX + 0.01f &&
                    target.y >= limits.minY - 0.01f && target.y <= limits.maxY + 0.01f)
            << what << ": " << piece->itemName;
      }
    }
}

}  // namespace
