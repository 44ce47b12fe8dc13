/*
 * Checks how Addressables turns an address into a file, loads it over frames or at once, and
 * reports what it cannot load. Every test starts from a fresh temp folder filled by the fixture,
 * with the system added to a harness app that is stepped by hand. A queued load hands back a
 * handle straight away and is finished by a later step, while the calls ending in Now must have
 * their answer on return. Pointers are compared where one decoded picture has to be shared.
 */
#include "engine/assets/addressables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/testing/harness.h"
#include "tests/engine/assets/jpeg_fixture.h"
#include "tests/engine/assets/png_fixture.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::EncodePng;
using testutil::PatternImage;
using testutil::TempDir;

class AddressablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Put("Config/LevelConfig.json", "{\"max_level_num\":90}");
    // Sits beside the .json of the same name, so an address without an extension shows which of
    // the two is tried first.
    Put("Config/LevelConfig.txt", "not this one");
    Put("Config/TaskDatas.txt", "\xEF\xBB\xBFtasks");
    Put("Sounds/click.ogg", "OggS");
    Put("Assets/Raw/blob", "exact");
    Put("Assets/Raw/blob.json", "not this one");
    auto png = EncodePng(PatternImage(4, 3));
    Put("Assets/ProjectRes/Level/Level_12.png", std::string(png.begin(), png.end()));
    Put("Assets/ProjectRes/Level/broken.png", "not a png");
    assets_ = h_.app().AddSystem(std::make_unique<Addressables>(dir_.path()));
  }
  void Put(const std::string& address, const std::string& bytes) {
    std::string path = dir_.path() + "/assets/" + address;
    ASSERT_TRUE(MakeFolders(path.substr(0, path.find_last_of('/'))));
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
  }

  // Declared before h_, so it is destroyed after it: the harness goes first, while the folder
  // object still exists.
  TempDir dir_;
  Harness h_;
  Addressables* assets_ = nullptr;
};

TEST_F(AddressablesTest, AddressesResolveExactPathFirstThenByExtension) {
  std::pair<const char*, const char*> cases[] = {
      {"Config/LevelConfig", "Config/LevelConfig.json"},
      {"Config/LevelConfig.txt", "Config/LevelConfig.txt"},
      {"Config/TaskDatas", "Config/TaskDatas.txt"},
      {"Sounds/click", "Sounds/click.ogg"},
      {"Assets/Raw/blob", "Assets/Raw/blob"},
      {"Assets/ProjectRes/Level/Level_12", "Assets/ProjectRes/Level/Level_12.png"},
  };
  for (auto [address, file] : cases)
    EXPECT_EQ(assets_->ResolvePath(address), assets_->assetsFolder() + "/" + file) << address;
  // Kept out of the table because its expected path is not under the assets folder: the fixture
  // writes no such file, and the address stands for a system font.
  EXPECT_EQ(assets_->ResolvePath("Assets/Font/LM3.0.TTF"),
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

TEST_F(AddressablesTest, AddressesCannotLeaveTheAssetsFolder) {
  // Lands in the temp folder itself, so the two addresses that climb out name a real file and must
  // be refused for their path, not for being missing.
  Put("../outside.json", "secret");  // beside assets/, not in it
  // The last three are other spellings of the existing Config/LevelConfig; they are refused, not
  // tidied up into a valid address.
  for (const char* address :
       {"../outside", "Config/../../outside", "/etc/hostname", "", "Config/",
        "./Config/LevelConfig", "Config//LevelConfig", "Config\\LevelConfig"}) {
    std::string error;
    EXPECT_FALSE(assets_->ResolvePath(address, &error)) << address;
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(AddressablesTest, LoadsCompleteOnALaterFrameAndCallBackOnce) {
  int calls = 0;
  auto text = assets_->LoadText("Config/LevelConfig", [&](const AssetHandle<std::string>& h) {
    ++calls;
    EXPECT_TRUE(h.ok());
  });
  auto sprite = assets_->LoadSprite("Assets/ProjectRes/Level/Level_12.png");
  auto font = assets_->LoadFontPath("Assets/Font/LM3.0.TTF");
  auto bytes = assets_->LoadBytes("Sounds/click");
  // The file is there and tiny, yet the load must not finish inside the call, so the callback
  // cannot run before the caller holds the handle.
  EXPECT_FALSE(text->done());
  EXPECT_EQ(calls, 0);
  h_.Step();
  ASSERT_TRUE(text->ok()) << text->error();
  EXPECT_EQ(text->result(), "{\"max_level_num\":90}");
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(sprite->ok()) << sprite->error();
  EXPECT_EQ(sprite->result()->name, "Level_12");
  EXPECT_EQ(sprite->result()->texture->image()->rgba, PatternImage(4, 3).rgba);
  EXPECT_EQ(font->result(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  EXPECT_EQ(bytes->result(), (std::vector<uint8_t>{'O', 'g', 'g', 'S'}));
  h_.Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(assets_->pendingCount(), 0u);
}

// Asks for a load in the middle of a frame, as a component would.
class MidFrameLoader : public System {
 public:
  explicit MidFrameLoader(Addressables* a) : a_(a) {}
  void OnLateUpdate() override {
    // Asks once; without the test on handle each frame would replace it with a new load, and the
    // second step would leave an unfinished one.
    if (!handle) handle = a_->LoadText("Config/TaskDatas");
  }
  Addressables* a_;
  std::shared_ptr<AssetHandle<std::string>> handle;
};

TEST_F(AddressablesTest, ALoadAskedForDuringAFrameIsNotDoneInThatFrame) {
  auto* loader = h_.app().AddSystem(std::make_unique<MidFrameLoader>(assets_));
  // The request is made inside this step, so afterwards the handle exists but is still open; the
  // next step finishes it.
  h_.Step();
  ASSERT_TRUE(loader->handle);
  EXPECT_FALSE(loader->handle->done());
  h_.Step();
  ASSERT_TRUE(loader->handle->ok()) << loader->handle->error();
  EXPECT_EQ(loader->handle->result(), "tasks") << "the byte-order mark is not text";
}

TEST_F(AddressablesTest, MissingOrBrokenAssetsAreReportedAsErrors) {
  LogCapture cap;
  bool called = false;
  // The callback is expected on failure as well, so a caller waiting for it is not left hanging.
  auto missing = assets_->LoadText("Config/NoSuchFile", [&](const AssetHandle<std::string>& h) {
    called = true;
    EXPECT_FALSE(h.ok());
  });
  auto broken = assets_->LoadSprite("Assets/ProjectRes/Level/broken.png");
  h_.Step();
  EXPECT_TRUE(missing->done());
  EXPECT_FALSE(missing->ok());
  EXPECT_NE(missing->error().find("Config/NoSuchFile"), std::string::npos) << missing->error();
  EXPECT_TRUE(called);
  EXPECT_TRUE(broken->done());
  EXPECT_FALSE(broken->ok());
  EXPECT_EQ(broken->result(), nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "Config/NoSuchFile"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "broken.png"));
}

TEST_F(AddressablesTest, ImmediateLoadsServeBuildTimeCodeAndShareDecodedSprites) {
  EXPECT_EQ(assets_->LoadTextNow("Config/LevelConfig"), "{\"max_level_num\":90}");
  auto a = assets_->LoadSpriteNow("Assets/ProjectRes/Level/Level_12.png");
  auto b = assets_->LoadSpriteNow("Assets/ProjectRes/Level/Level_12.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->texture, b->texture);
  std::string error;
  EXPECT_FALSE(assets_->LoadTextNow("Config/Nothing", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(assets_->FontPathNow("Assets/Font/LM3.0.TTF"),
            "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

TEST_F(AddressablesTest, ABatchOfSpritesDecodesLikeSingleLoadsAndSharesThem) {
  for (int i = 0; i < 6; ++i) {
    // Sizes run from 5x3 to 10x8, so a result in the wrong slot shows up as a wrong size. The
    // files are written after the system was made, so they must be found at load time.
    auto png = EncodePng(PatternImage(5 + i, 3 + i));
    Put("Assets/Batch/p" + std::to_string(i) + ".png", std::string(png.begin(), png.end()));
  }
  auto shared = assets_->LoadSpriteNow("Assets/ProjectRes/Level/Level_12.png");
  // Ten addresses in all: slot 0 is already loaded, 1 is broken, 2 is p0, 3 is missing, and 4 to 9
  // are p0 to p5. Result i belongs to address i, and a failure keeps its slot as null.
  std::vector<std::string> addresses = {"Assets/ProjectRes/Level/Level_12.png",
                                        "Assets/ProjectRes/Level/broken.png", "Assets/Batch/p0.png",
                                        "Assets/None/missing.png"};
  for (int i = 0; i < 6; ++i) addresses.push_back("Assets/Batch/p" + std::to_string(i) + ".png");
  LogCapture cap;
  auto batch = assets_->LoadSpritesNow(addresses);
  ASSERT_EQ(batch.size(), addresses.size());
  EXPECT_EQ(batch[0], shared);  // already decoded: not decoded again
  EXPECT_EQ(batch[1], nullptr);
  EXPECT_EQ(batch[3], nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "broken.png"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "Assets/None/missing.png"));
  EXPECT_EQ(batch[2], batch[4]);  // the same address twice is one sprite
  for (int i = 0; i < 6; ++i) {
    auto& got = batch[size_t(4 + i)];
    ASSERT_TRUE(got) << i;
    EXPECT_EQ(got, assets_->LoadSpriteNow(addresses[size_t(4 + i)]));
    const Image& image = *got->texture->image();
    auto expected = DecodeImage(EncodePng(PatternImage(5 + i, 3 + i)));
    ASSERT_TRUE(expected);
    ASSERT_EQ(image.width, expected->width);
    ASSERT_EQ(image.height, expected->height);
    // The sizes are asserted first because std::equal reads as many expected bytes as the image
    // has.
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), expected->rgba.begin())) << i;
  }
}

// A world first seen from afar (the café at its resting zoom) draws its pictures at half their
// pixels: its JPEGs come halved, at their full size as sprites, and whole a few frames later;
// PNGs come whole at once.
TEST_F(AddressablesTest, PicturesFirstDrawnSmallerComeHalvedThenWhole) {
  const std::vector<uint8_t> jpeg = testutil::EncodeJpeg(640, 400, 1, false);
  Put("Assets/Home/floor.jpg", std::string(jpeg.begin(), jpeg.end()));
  auto png = EncodePng(PatternImage(40, 30));
  Put("Assets/Home/chair.png", std::string(png.begin(), png.end()));
  auto sprites = assets_->LoadSpritesNow({"Assets/Home/floor.jpg", "Assets/Home/chair.png"}, 0.5f);
  ASSERT_EQ(sprites.size(), 2u);
  ASSERT_TRUE(sprites[0] && sprites[1]);
  const std::shared_ptr<Texture> floor = sprites[0]->texture;
  EXPECT_EQ(floor->image()->width, 320);
  EXPECT_EQ(floor->image()->height, 200);
  // The rect stays in full-size pixels though the image is 320x200, so at 100 pixels per unit the
  // sprite still measures 6.4 by 4 units and does not change when the whole picture arrives.
  EXPECT_EQ(sprites[0]->rect, (RectInt{0, 0, 640, 400}));
  EXPECT_EQ(sprites[0]->size(), (Vec2{6.4f, 4.0f}));
  EXPECT_FALSE(sprites[1]->texture->reduced());
  EXPECT_EQ(sprites[1]->texture->image()->width, 40);
  EXPECT_EQ(assets_->LoadSpriteNow("Assets/Home/floor.jpg"), sprites[0]);  // shared meanwhile
  // Waits with a limit: 600 rounds of 5 ms are at least 3 seconds, after which the assertion below
  // fails instead of the test hanging.
  for (int i = 0; i < 600 && floor->reduced(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    h_.Step();
  }
  ASSERT_FALSE(floor->reduced());
  auto whole = DecodeImage(jpeg);
  ASSERT_TRUE(whole);
  EXPECT_TRUE(floor->image()->rgba == whole->rgba);
  EXPECT_EQ(sprites[0]->rect, (RectInt{0, 0, 640, 400}));
}

}  // namespace
}  // namespace eng
