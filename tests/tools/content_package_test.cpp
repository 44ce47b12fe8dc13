// The generated content as the game will read it: every find-level package and its layout,
// the thumbnails, the Config/ files and the sprite and sound list of content/README.md.
#include <gtest/gtest.h>
#include <png.h>
#include <setjmp.h>
#include <stdio.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "tests/tools/package_reader.h"

#if __has_include("engine/assets/asset_bundle.h")
#include "engine/assets/asset_bundle.h"
// Set only where the engine header exists. It turns on the part of the package test that loads the
// same bytes through eng::AssetBundle; without it the zip, layout and picture checks still run on
// their own.
#define MOSSGATE_HAVE_ENGINE_BUNDLE 1
#endif

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Generated output is read from kContent, while kSource is the source tree and is needed only for
// the README. Both paths are fixed at compile time.
const fs::path kContent = MOSSGATE_CONTENT_DIR;
const fs::path kSource = MOSSGATE_SOURCE_DIR;

// A file that cannot be opened gives an empty vector, not an error, so a caller that needs the
// file has to test for emptiness, as the package test does.
std::vector<uint8_t> Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A missing file reads as "", which json::parse rejects by throwing unless its caller has switched
// exceptions off.
std::string SlurpText(const fs::path& p) {
  auto b = Slurp(p);
  return std::string(b.begin(), b.end());
}

struct PngDims {
  int w = 0, h = 0;
};

// Gets the size from the header without decoding pixels. The length test comes first so that
// png_sig_cmp never looks past the end of a short buffer; a wrong signature or a damaged header
// gives nullopt.
std::optional<PngDims> PngHeader(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 24 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) return std::nullopt;
  PngDims d{int(img.width), int(img.height)};
  // A successful begin_read leaves the reader allocated. Since no finish_read follows, it has to
  // be released here; after a failed begin_read libpng has already done so.
  png_image_free(&img);
  return d;
}

// The backdrop is stored as a JPEG under its layout name; its frame header gives the size.
struct JpegJump {
  // Must stay the first member: libjpeg hands error_exit a pointer to mgr, and the handler casts
  // that same address back to JpegJump to reach the jump buffer.
  jpeg_error_mgr mgr;
  jmp_buf back;
};

// Bytes that do not open with the JPEG start marker FF D8 are turned away before libjpeg is set
// up, so a real PNG under the backdrop's name gives nullopt.
std::optional<PngDims> JpegHeader(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  jpeg_decompress_struct info;
  JpegJump error;
  info.err = jpeg_std_error(&error.mgr);
  // The default error_exit ends the whole process, and a replacement may not return to libjpeg.
  // The jump leads back into JpegHeader, so a damaged picture fails one assertion and the test
  // program lives on.
  error.mgr.error_exit = [](j_common_ptr i) {
    longjmp(reinterpret_cast<JpegJump*>(i->err)->back, 1);
  };
  PngDims d;
  // setjmp returns 0 when first called and 1 when error_exit jumps back here. It has to be in
  // place before the first libjpeg call that can fail.
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&info);
    return std::nullopt;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  const bool ok = jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
  // Copied out before the destroy call, while info still holds the header; if the read was not OK
  // the numbers are dropped below.
  d = PngDims{int(info.image_width), int(info.image_height)};
  jpeg_destroy_decompress(&info);
  if (!ok) return std::nullopt;
  return d;
}

// The setting may be written as 90 or as "90"; both give 90. A string that does not start with a
// number makes std::stoi throw, which fails the calling test.
int MaxLevelNum() {
  json cfg = json::parse(SlurpText(kContent / "assets/Config/LevelConfig.json"));
  const json& v = cfg["max_level_num"];
  return v.is_string() ? std::stoi(v.get<std::string>()) : v.get<int>();
}

struct Piece {
  std::string name;
  float x, y, width, height;
};

// Parses a layout by the loader's rules, keeping file order and noticing repeated names
// (a JSON reader would silently keep only the last of two equal keys).
std::vector<Piece> ParseLayout(const std::string& text, std::string* error) {
  // Filled by the parse callback in file order with repeats kept. The parsed object cannot supply
  // this, because it sorts its keys and holds one value for each.
  std::vector<std::string> keys;
  // The final argument switches exceptions off, so broken JSON comes back as a discarded value and
  // ends in the "no skins/default object" error below.
  json j = json::parse(
      text,
      [&](int depth, json::parse_event_t ev, json& parsed) {
        // Depth counts the open objects around a key: in {"skins":{"default":{"backdrop":{}}}}
        // "skins" is at depth 1, "default" at 2 and "backdrop" at 3. Attachment names one level
        // further down are left out.
        if (ev == json::parse_event_t::key && depth == 3) keys.push_back(parsed.get<std::string>());
        return true;
      },
      false);
  std::vector<Piece> out;
  // The order matters: a value that is not an object must be ruled out before it is indexed by
  // key. On an object, a missing key reads as null and fails its own is_object test.
  if (!j.is_object() || !j["skins"].is_object() || !j["skins"]["default"].is_object()) {
    *error = "no skins/default object";
    return out;
  }
  // A repeat sets the error but does not stop the parse; the caller rejects the layout by
  // requiring an empty error string.
  std::set<std::string> seen;
  for (const std::string& k : keys)
    if (!seen.insert(k).second) *error = "piece name used twice: " + k;
  const json& table = j["skins"]["default"];
  for (const std::string& name : keys) {
    const json& entry = table[name];
    // The size test makes begin() the sole attachment, whatever its name, and rules out
    // dereferencing the iterator of an empty object.
    if (!entry.is_object() || entry.size() != 1 || !entry.begin()->is_object()) {
      *error = "entry " + name + " is not an object with one attachment";
      return out;
    }
    const json& a = *entry.begin();
    // A missing or non-numeric field becomes NAN, which fails each equality and range check the
    // package test makes on it, where a default of 0 could pass for a real position.
    auto num = [&](const char* k) {
      return a.contains(k) && a[k].is_number() ? a[k].get<float>() : NAN;
    };
    out.push_back({name, num("x"), num("y"), num("width"), num("height")});
  }
  return out;
}

// Reads each package once and checks it in layers: the raw zip entries, the layout text, the
// pictures against that layout, and then the engine's view of the same bytes. An ASSERT ends the
// test at the first broken level, while an EXPECT lets the loop go on.
TEST(ContentPackages, EveryFindLevelPackageIsWellFormed) {
  int levels = MaxLevelNum();
  ASSERT_GE(levels, 90);
  // Collected level by level, because the difficulty checks after the loop compare levels with
  // each other.
  std::map<int, float> meanItemSize;
  std::map<int, size_t> itemCount;
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    std::string dir = "Assets/FindLevels/level" + std::to_string(n) + "/";
    auto bytes = Slurp(kContent / "resource/Hollowcase/AssetBundle-Android" / std::to_string(n));
    ASSERT_FALSE(bytes.empty());
    auto raw = ReadRawZip(bytes);
    ASSERT_TRUE(raw.has_value()) << "not a zip archive";
    // Holds pointers into raw, so raw must stay alive and unchanged for the rest of the pass.
    std::map<std::string, const RawEntry*> byName;
    for (const RawEntry& e : *raw) {
      byName[e.name] = &e;
      // The length test keeps size() - 4 from wrapping round on short names. The backdrop counts
      // as a PNG here because of its name, so it too must be stored uncompressed, while the layout
      // must be deflated.
      bool png = e.name.size() > 4 && e.name.substr(e.name.size() - 4) == ".png";
      EXPECT_EQ(e.method, png ? ZIP_CM_STORE : ZIP_CM_DEFLATE) << e.name;
      EXPECT_EQ(e.mtime, (*raw)[0].mtime) << "entry times differ: " << e.name;
    }
    ASSERT_TRUE(byName.count(dir + "level" + std::to_string(n) + ".json"));
    std::string text(byName[dir + "level" + std::to_string(n) + ".json"]->bytes.begin(),
                     byName[dir + "level" + std::to_string(n) + ".json"]->bytes.end());
    std::string error;
    auto pieces = ParseLayout(text, &error);
    ASSERT_EQ(error, "");
    // Guarantees a first piece to read and at least one item, so the mean further down never
    // divides by zero.
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].name, "backdrop");
    EXPECT_EQ(std::count_if(pieces.begin(), pieces.end(),
                            [](const Piece& p) { return p.name == "backdrop"; }),
              1);
    ASSERT_TRUE(byName.count(dir + "backdrop.png"));
    auto bd = JpegHeader(byName[dir + "backdrop.png"]->bytes);
    ASSERT_TRUE(bd.has_value());
    EXPECT_GE(bd->w, 2160);
    EXPECT_GE(bd->h, 3840);
    // With the backdrop at the origin, its edges lie at plus and minus half its size, which the
    // bounds checks on the items rely on.
    EXPECT_EQ(pieces[0].x, 0.f);
    EXPECT_EQ(pieces[0].y, 0.f);
    float total = 0;
    for (size_t i = 1; i < pieces.size(); ++i) {
      const Piece& p = pieces[i];
      SCOPED_TRACE(p.name);
      ASSERT_TRUE(byName.count(dir + p.name + ".png")) << "piece without a picture";
      auto d = PngHeader(byName[dir + p.name + ".png"]->bytes);
      ASSERT_TRUE(d.has_value());
      // Shown at native size with the pivot at the centre; the whole picture lies on the backdrop.
      EXPECT_EQ(float(d->w), p.width);
      EXPECT_EQ(float(d->h), p.height);
      // On a backdrop 2160 wide, an item 200 wide may have x from -980 to 980, since -1080 + 100 =
      // -980.
      EXPECT_GE(p.x - d->w / 2.f, -bd->w / 2.f);
      EXPECT_LE(p.x + d->w / 2.f, bd->w / 2.f);
      EXPECT_GE(p.y - d->h / 2.f, -bd->h / 2.f);
      EXPECT_LE(p.y + d->h / 2.f, bd->h / 2.f);
      // The longer side stands for an item's size, so a thin, tall picture counts by its height.
      total += std::max(d->w, d->h);
    }
    size_t items = pieces.size() - 1;
    EXPECT_GE(items, 6u);
    EXPECT_LE(items, 15u);
    meanItemSize[n] = total / items;
    itemCount[n] = items;
    EXPECT_TRUE(fs::exists(kContent /
                           ("assets/Assets/ProjectRes/Level/Level_" + std::to_string(n) + ".png")));

#ifdef MOSSGATE_HAVE_ENGINE_BUNDLE
    // What the engine returns must agree with the raw reading above: the same layout text and, for
    // each item, the same width.
    auto bundle = eng::AssetBundle::FromBytes(bytes, std::to_string(n));
    ASSERT_NE(bundle, nullptr);
    auto layout = bundle->LoadText(dir + "level" + std::to_string(n) + ".json");
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(*layout, text);
    for (size_t i = 1; i < pieces.size(); ++i) {
      auto sprite = bundle->LoadSprite(dir + pieces[i].name + ".png");
      ASSERT_NE(sprite, nullptr) << pieces[i].name;
      EXPECT_EQ(float(sprite->rect.width), pieces[i].width);
    }
    if (n == 1 || n == levels) {  // the big picture decodes too (a few, it is slow to decode)
      // Asked for by its bare name, where the items used their full path inside the package, so
      // both forms of lookup have to work.
      auto backdrop = bundle->LoadSprite("backdrop");
      ASSERT_NE(backdrop, nullptr);
      EXPECT_EQ(backdrop->rect.width, bd->w);
    }
    bundle->Unload();
#endif
  }
  // Later levels hide more and smaller things. The recipe's gentle wave gives the odd breather
  // level one item fewer than the level before, never more (a level short of the recipe's count
  // stops the generator itself).
  EXPECT_GT(meanItemSize[1], meanItemSize[levels] * 1.4f);
  // The ASSERTs in the loop leave the test on failure, so both maps have an entry for each level
  // by now; a missing one would be read as 0.
  EXPECT_LT(itemCount[1], itemCount[levels]);
  // After a level with 9 items the next may have 8 but not 7. Rises are not limited here.
  for (int n = 2; n <= levels; ++n)
    EXPECT_GE(itemCount[n] + 1, itemCount[n - 1]) << "level " << n << " after level " << n - 1;
}

TEST(ContentConfig, FilesAreConsistentWithTheContent) {
  // One package file per find level; the puzzle packages sit in their own folder beside them.
  int findPackages = 0;
  // The iterator does not go down into folders, so Storage adds 0 and its contents are not seen. A
  // stray file beside the packages would upset the count.
  for (const auto& e : fs::directory_iterator(kContent / "resource/Hollowcase/AssetBundle-Android"))
    findPackages += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(MaxLevelNum(), findPackages);
  EXPECT_TRUE(fs::is_directory(kContent / "resource/Hollowcase/AssetBundle-Android/Storage"));
  json wheel = json::parse(SlurpText(kContent / "assets/Config/TurnplateDatas.json"));
  ASSERT_TRUE(wheel.is_array());
  double sum = 0;
  for (const json& s : wheel) sum += s["pre"].get<double>();
  // Decimal shares such as 0.1 are not exact in binary, so the sum is compared with a small
  // tolerance.
  EXPECT_NEAR(sum, 1.0, 1e-6);
  // Every task listens to tags that some game action reports.
  const std::set<std::string> tags = {
      "Level_Find",           "Level_Special1",     "Home_Satisfaction",  "Home_Event1",
      "Home_Event2",          "Home_Event3",        "Home_Event4",        "Home_Event5",
      "Home_UnlockFurniture", "Home_OpenTreasure1", "Home_OpenTreasure2", "Home_OpenTreasure3"};
  json tasks = json::parse(SlurpText(kContent / "assets/Config/TaskDatas.json"));
  std::set<std::string> ids;
  for (const json& t : tasks) {
    // insert reports false in .second when the id is already in the set, which exposes two tasks
    // sharing one saveId.
    EXPECT_TRUE(ids.insert(t["saveId"].get<std::string>()).second) << t["saveId"];
    for (const json& tag : t["tags"]) EXPECT_TRUE(tags.count(tag.get<std::string>())) << tag;
    EXPECT_GT(t["targetNum"].get<int>(), 0);
    EXPECT_FALSE(t["awardItems"].empty());
  }
  // Parsed with exceptions off. A missing file reads as empty text and is discarded like broken
  // JSON, so this covers presence and syntax but not the contents.
  for (const char* name : {"AwardData", "ShopItemsData"})
    EXPECT_FALSE(json::parse(SlurpText(kContent / "assets/Config" / (std::string(name) + ".json")),
                             nullptr, false)
                     .is_discarded());
}

// The README must contain the path below content/assets, such as
// "Audio/Music/MainBackgroundMusic.wav". It is a plain text search, so a mention anywhere in the
// README counts.
TEST(ContentReadme, ListsEveryGeneratedSpriteAndSound) {
  std::string readme = SlurpText(kSource / "content/README.md");
  size_t files = 0;
  for (const char* sub : {"Assets/ProjectRes/UI", "Audio/Music", "Audio/Sfx"}) {
    for (const auto& f : fs::directory_iterator(kContent / "assets" / sub)) {
      std::string address = std::string(sub) + "/" + f.path().filename().string();
      EXPECT_NE(readme.find(address), std::string::npos)
          << address << " is not described in content/README.md";
      // Counted because the loop has nothing to complain about in an empty folder; the minimum
      // below catches that.
      ++files;
    }
  }
  EXPECT_GE(files, 17u + 40u);  // 4 loops, 13 effects and the sprites
}

}  // namespace
