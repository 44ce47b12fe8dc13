/*
 * Builds small bundles in memory with WriteBundle and checks that AssetBundle finds, decodes,
 * shares and releases what is in them, and refuses bytes that are not a whole bundle. Most tests
 * start from the same four-entry bundle; damage is done by flipping chosen bytes, which works
 * because a bundle is a zip archive with a known layout. The writer's output is also read through
 * libzip directly, apart from AssetBundle. The last test compares pictures preloaded together with
 * the same ones loaded singly.
 */
#include "engine/assets/asset_bundle.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>

#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"
#include "tests/engine/assets/png_fixture.h"

namespace eng {
namespace {

using testutil::Bytes;
using testutil::EncodePng;
using testutil::PatternImage;

const std::string kLayout = R"({"skins":{"default":{"cup":{"cup":{"x":1,"y":2}}}}})";

// The entries are chosen to clash: level3 names both a text and a picture, and the two pictures
// differ in size (3x2 and 1x1) so a mix-up shows. If writing fails the result is empty, which
// FromBytes must refuse as well.
std::vector<uint8_t> LevelBundle() {
  auto bytes = WriteBundle({
      {"Assets/FindLevels/level3/level3.json", Bytes(kLayout)},
      {"Assets/FindLevels/level3/backdrop.png", EncodePng(PatternImage(3, 2))},
      {"Assets/FindLevels/level3/level3.png", EncodePng(PatternImage(1, 1))},
      {"Assets/FindLevels/level3/notes.txt", Bytes("剩余时间")},
  });
  return bytes ? *bytes : std::vector<uint8_t>{};
}

TEST(AssetBundle, FindsAssetsByPathOrBareNameIgnoringCase) {
  auto bundle = AssetBundle::FromBytes(LevelBundle(), "3");
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->AssetNames(),
            (std::vector<std::string>{
                "Assets/FindLevels/level3/level3.json", "Assets/FindLevels/level3/backdrop.png",
                "Assets/FindLevels/level3/level3.png", "Assets/FindLevels/level3/notes.txt"}));
  for (const char* name :
       {"level3", "level3.json", "LEVEL3.JSON", "Level3", "Assets/FindLevels/level3/level3.json",
        "assets/findlevels/LEVEL3/level3.json"})
    EXPECT_EQ(bundle->LoadText(name), kLayout) << name;
  EXPECT_EQ(bundle->LoadText("notes"), "剩余时间");

  // A bare name shared by a text and a picture: each loader takes its own kind.
  auto thumb = bundle->LoadSprite("level3");
  ASSERT_TRUE(thumb);
  EXPECT_EQ(thumb->rect, (RectInt{0, 0, 1, 1}));

  for (const char* name : {"backdrop", "Backdrop.PNG", "Assets/FindLevels/level3/backdrop.png"}) {
    auto s = bundle->LoadSprite(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(s->name, "backdrop");
    EXPECT_EQ(s->rect, (RectInt{0, 0, 3, 2}));
    EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(s->pixelsPerUnit, 100.0f);
    EXPECT_EQ(s->texture->image()->rgba, PatternImage(3, 2).rgba) << "pixels decode exactly";
  }
  EXPECT_EQ(bundle->LoadSprite("backdrop"), bundle->LoadSprite("backdrop.png"));  // loaded once

  EXPECT_FALSE(bundle->LoadText("backdrop"));  // a picture is not a text
  EXPECT_FALSE(bundle->LoadSprite("notes"));   // nor the other way round
  EXPECT_FALSE(bundle->LoadText("level4"));
  EXPECT_FALSE(bundle->LoadSprite("FindLevels/level3/backdrop.png"));  // partial paths are no name
  EXPECT_EQ(bundle->LoadBytes("backdrop"), EncodePng(PatternImage(3, 2)));
}

TEST(AssetBundle, UnloadReleasesEverythingLoadedFromIt) {
  auto bundle = AssetBundle::FromBytes(LevelBundle(), "3");
  ASSERT_TRUE(bundle);
  auto sprite = bundle->LoadSprite("backdrop");
  ASSERT_TRUE(sprite && sprite->texture->image());
  uint32_t version = sprite->texture->version();
  // A weak pointer, so the test itself does not keep the pixels alive and can see whether Unload
  // let go of them.
  std::weak_ptr<const Image> pixels = sprite->texture->image();

  bundle->Unload();
  EXPECT_FALSE(bundle->loaded());
  EXPECT_EQ(sprite->texture->image(), nullptr) << "pixels are dropped though the sprite is held";
  EXPECT_TRUE(pixels.expired());
  EXPECT_NE(sprite->texture->version(), version);  // the renderer sees the change
  EXPECT_FALSE(bundle->LoadText("level3"));
  EXPECT_FALSE(bundle->LoadSprite("backdrop"));
  EXPECT_TRUE(bundle->AssetNames().empty());
  bundle->Unload();  // twice is harmless
}

TEST(AssetBundle, BytesThatAreNotABundleGiveNoneAndOneLogLine) {
  std::vector<uint8_t> good = LevelBundle();
  ASSERT_FALSE(good.empty());
  std::vector<uint8_t> badEnd = good;
  // With no archive comment the end record is the last 22 bytes, so this hits the first byte of
  // its signature: 0x50 becomes 0xAF.
  badEnd[badEnd.size() - 22] ^= 0xFF;  // the end-of-archive record's signature
  std::vector<uint8_t> badDirectory = good;
  // The central directory starts at the offset the end record gives; damage its first entry.
  uint32_t cd = static_cast<uint32_t>(good[good.size() - 6]) |
                static_cast<uint32_t>(good[good.size() - 5]) << 8 |
                static_cast<uint32_t>(good[good.size() - 4]) << 16 |
                static_cast<uint32_t>(good[good.size() - 3]) << 24;
  ASSERT_LT(cd, good.size());
  // Hits the second byte of the entry's signature. The end record stays intact, so the refusal has
  // to come from reading the directory.
  badDirectory[cd + 1] ^= 0xFF;

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"text", Bytes("<html>404 Not Found</html>")},
      {"a picture", EncodePng(PatternImage(2, 2))},
      {"first bytes only", {good.begin(), good.begin() + 30}},
      {"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
      {"last byte missing", {good.begin(), good.end() - 1}},
      {"damaged end record", badEnd},
      {"damaged directory", badDirectory},
  };
  for (auto& c : cases) {
    // A new capture for each case, so the count of exactly one error belongs to that case alone.
    LogCapture cap;
    EXPECT_FALSE(AssetBundle::FromBytes(c.bytes, "level-7")) << c.what;
    EXPECT_EQ(cap.Count(LogLevel::Error), 1u) << c.what;
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "level-7")) << c.what;
  }
}

TEST(AssetBundle, ADamagedEntryFailsAloneAndTheRestStillLoads) {
  std::vector<uint8_t> bytes = LevelBundle();
  // Flip a byte inside the stored backdrop picture (after its PNG signature and header).
  const uint8_t signature[] = {0x89, 'P', 'N', 'G'};
  // The search can find the picture only because the writer stores PNGs uncompressed; the first
  // match is the backdrop, which comes before level3.png in the bundle.
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(signature), std::end(signature));
  ASSERT_NE(at, bytes.end());
  // The PNG signature takes 8 bytes and the header chunk 25, so offset 40 lies 7 bytes into what
  // follows them. The zip directory is untouched, so the bundle still opens.
  at[40] ^= 0x55;
  auto bundle = AssetBundle::FromBytes(bytes, "3");
  ASSERT_TRUE(bundle);
  LogCapture cap;
  EXPECT_FALSE(bundle->LoadSprite("backdrop"));
  EXPECT_GE(cap.Count(LogLevel::Error), 1u);
  EXPECT_EQ(bundle->LoadText("level3"), kLayout);
  EXPECT_TRUE(bundle->LoadSprite("level3"));
}

TEST(BundleWriter, StoresPicturesDeflatesTextAndIsDeterministic) {
  std::vector<uint8_t> a = LevelBundle(), b = LevelBundle();
  EXPECT_EQ(a, b);
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer owned by `a`, which must outlive the archive. A successful open hands
  // src over to the archive, so discarding the archive releases it too.
  zip_source_t* src = zip_source_buffer_create(a.data(), a.size(), 0, &error);
  zip_t* archive = zip_open_from_source(src, ZIP_RDONLY, &error);
  ASSERT_TRUE(archive);
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st), 0);
    bool picture = std::string_view(st.name).ends_with(".png");
    EXPECT_EQ(st.comp_method, picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << st.name;
  }
  zip_discard(archive);
  zip_error_fini(&error);

  LogCapture cap;
  EXPECT_FALSE(WriteBundle({{"a.txt", Bytes("1")}, {"a.txt", Bytes("2")}}));  // duplicate name
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "a.txt"));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Pictures decoded together on several threads are the pictures LoadSprite would give, each
// once; names that are no picture of the bundle are passed over, and a damaged picture is left
// out with its log line as LoadSprite would.
TEST(AssetBundle, PreloadedPicturesAreTheSameAsOnesLoadedOneByOne) {
  std::vector<BundleEntry> entries;
  // Sizes go from 5x3 to 16x14, so a picture handed out under the wrong name would not match.
  for (int i = 0; i < 12; ++i)
    entries.push_back({"Assets/FindLevels/level3/p" + std::to_string(i) + ".png",
                       testutil::EncodePng(testutil::PatternImage(5 + i, 3 + i))});
  entries.push_back({"Assets/FindLevels/level3/broken.png", testutil::Bytes("not a png")});
  entries.push_back({"Assets/FindLevels/level3/level3.json", testutil::Bytes("{}")});
  auto bytes = WriteBundle(entries);
  ASSERT_TRUE(bytes);
  // The same bytes opened twice: `one` decodes singly and is the reference for `all`, which
  // preloads.
  auto one = AssetBundle::FromBytes(*bytes, "one"), all = AssetBundle::FromBytes(*bytes, "all");
  std::vector<std::string> names;
  for (int i = 0; i < 12; ++i)
    names.push_back("Assets/FindLevels/level3/p" + std::to_string(i) + ".png");
  names.push_back("Assets/FindLevels/level3/p0.png");  // twice
  names.push_back("Assets/FindLevels/level3/broken.png");
  names.push_back("Assets/FindLevels/level3/missing.png");
  names.push_back("Assets/FindLevels/level3/level3.json");
  LogCapture log;
  all->PreloadSprites(names);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
  for (int i = 0; i < 12; ++i) {
    auto a = one->LoadSprite(names[i]);
    auto b = all->LoadSprite(names[i]);
    ASSERT_TRUE(a && b) << names[i];
    EXPECT_EQ(b, all->LoadSprite(names[i]));  // ready, not decoded again
    EXPECT_EQ(a->name, b->name);
    EXPECT_EQ(a->texture->image()->rgba, b->texture->image()->rgba) << names[i];
  }
  // Preloading must leave no half-made sprite behind for the damaged picture: asking for it
  // afterwards still gives none.
  EXPECT_FALSE(all->LoadSprite("Assets/FindLevels/level3/broken.png"));
  // This entry was in the preload list too; being passed over there must not stop it loading as
  // text.
  EXPECT_TRUE(all->LoadText("level3.json"));
}

}  // namespace
}  // namespace eng
