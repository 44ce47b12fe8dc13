// The generated imagination levels as the game reads them: each package opens, its level file
// is playable, every item has its picture, the background is the widest picture (the camera pans
// over it) and each level offers the mechanisms it was drawn with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/asset_bundle.h"
#include "engine/render/sprite.h"
#include "game/levels/imagination/game_item_data.h"

namespace {

namespace fs = std::filesystem;

// Reads the built level content from disk and holds it to what the game needs. One test opens
// packages 0 to 5 from their bytes, parses the level file inside and looks up the picture of each
// entry in the same bundle; the other parses the loose level0.json and looks for its pictures as
// files. Both skip when the content has not been built.
const fs::path kImaginationPackages =
    fs::path(MOSSGATE_CONTENT_DIR) / "resource/Hollowcase/AssetBundle-Android/Imagination";

// A file that cannot be opened gives an empty vector and no error of its own, so the caller has to
// check what it makes of the bytes.
std::vector<uint8_t> ReadImaginationBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(ImaginationContent, EveryPackageIsAPlayableLevel) {
  // Only the first package decides whether to skip; once it exists, a later one that is missing no
  // longer leads to a skip.
  if (!fs::exists(kImaginationPackages / "imagination0")) GTEST_SKIP() << "content not built";
  for (int level = 0; level <= 5; ++level) {
    const std::string n = std::to_string(level);
    auto bundle = eng::AssetBundle::FromBytes(
        ReadImaginationBytes(kImaginationPackages / ("imagination" + n)), "imagination" + n);
    ASSERT_TRUE(bundle) << level;
    const std::string folder = "Assets/ImaginationLevels/Imagination" + n + "/";
    auto text = bundle->LoadText(folder + "Imagination" + n + ".asset");
    ASSERT_TRUE(text) << level;
    ImaginationLevelFile file = ParseImaginationLevel(*text);
    ASSERT_TRUE(file.ok()) << level << ": " << file.error;
    EXPECT_FALSE(file.Tips().itemName.empty());
    EXPECT_FALSE(file.Tips().itemDes.empty());
    int targets = 0;
    float backgroundWidth = 0, widest = 0;
    for (const GameItemData& d : file.entries) {
      // The tips entry carries the caption and the hint in its name and description, so no picture
      // is looked up for it.
      if (d.IsTips()) continue;
      auto sprite = bundle->LoadSprite(folder + d.itemName + ".png");
      ASSERT_TRUE(sprite) << level << ": no picture " << d.itemName;
      widest = std::max(widest, sprite->size().x);
      if (d.IsBackground()) backgroundWidth = sprite->size().x;
      if (d.isTargetItem) {
        ++targets;
        EXPECT_FALSE(d.itemDes.empty()) << level << " " << d.itemName;
      }
    }
    EXPECT_GE(targets, 3) << level;
    EXPECT_LE(targets, 8) << level;
    // The background is itself counted in the widest, so equality means that no item is wider. A
    // level without a background keeps 0 here and fails.
    EXPECT_EQ(backgroundWidth, widest) << level;
    EXPECT_TRUE(bundle->LoadSprite(folder + "GameTips.png")) << level;
  }
}

TEST(ImaginationContent, TheFirstLevelHasTheLensCupboardAndLock) {
  const fs::path builtIn = fs::path(MOSSGATE_CONTENT_DIR) / "assets/Config/level0.json";
  if (!fs::exists(builtIn)) GTEST_SKIP() << "content not built";
  std::ifstream in(builtIn);
  ImaginationLevelFile file =
      ParseImaginationLevel(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(file.ok()) << file.error;
  bool lens = false, cupboard = false, lock = false;
  for (const GameItemData& d : file.entries) {
    // Each mechanism needs its flags together on one entry; flags spread over several entries do
    // not count.
    lens = lens || (d.isTargetItem && d.needMagnigier);
    cupboard = cupboard || (d.isResponseObj && d.isCanOnClick && !d.responseObjList.empty());
    lock = lock || (d.isDrag && !d.dragEachName.empty() && !d.dragEachOtherList.empty());
    if (!d.IsTips() && !d.IsBackground()) {
      // Two steps up from assets/Config/level0.json is assets, so the pictures are sought in
      // assets/imagination.
      EXPECT_TRUE(
          fs::exists(builtIn.parent_path().parent_path() / "imagination" / (d.itemName + ".png")))
          << d.itemName;
    }
  }
  EXPECT_TRUE(lens && cupboard && lock);
}

}  // namespace
