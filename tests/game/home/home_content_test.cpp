// The shipped home records hold together: what the builder and the panels rely on, and an
// economy the levels can pay for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/platform/file_io.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "engine/world/sprite_outline.h"
#include "game/data/static_data_reader.h"
#include "game/home/home_sprites.h"
#include "game/home/unlock_count.h"

namespace {

// Reads a file below the source tree's content folder. A file that cannot be opened gives nullopt,
// which lets the reader's callback report a missing record instead of passing on empty text.
std::optional<std::string> SourceText(const std::string& path) {
  std::ifstream in(std::string(MOSSGATE_SOURCE_DIR) + "/content/" + path);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Each test reads the records anew through the game's own StaticDataReader, so a record the reader
// refuses fails in SetUp with the first error as its message. `data` points into `set`, which owns
// the records, and is taken only after the move into it.
class HomeContent : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = SourceText("data/StaticGameData.json");
    ASSERT_TRUE(root);
    std::vector<std::string> errors;
    auto read = StaticDataReader::Read(
        *root,
        [](const std::string& address) {
          // Drops everything up to the first slash, so "Group/areas/hall" would become
          // data/areas/hall.json. Without a slash, find returns npos, adding 1 wraps to 0, and the
          // whole address is used.
          return SourceText("data/" + address.substr(address.find('/') + 1) + ".json");
        },
        errors);
    ASSERT_TRUE(read) << (errors.empty() ? "" : errors[0]);
    set = std::move(*read);
    data = set.root.get();
  }
  StaticDataSet set;
  StaticGameData* data = nullptr;
};

TEST_F(HomeContent, AreasAndSlotsFitTogether) {
  ASSERT_GE(data->areaItemData.size(), 5u);
  std::set<int> areas;
  for (size_t i = 0; i < data->areaItemData.size(); ++i) {
    const auto& a = data->areaItemData[i];
    // The numbering must match the position in the list: the cost check in this suite finds the
    // area before number n at index n - 2.
    EXPECT_EQ(a->area, int(i) + 1) << a->name << ": areas are numbered from 1 in order";
    ASSERT_TRUE(a->floor) << a->name;
    areas.insert(a->area);
  }
  ASSERT_GE(data->furnitureSlotItemData.size(), 36u);
  std::set<std::string> names;
  // These count the kinds of slot met on the way: free ones, ones without pieces, ones with nine
  // pieces and ones whose default piece has a child. Each must occur at least once, so that the
  // shipped home really contains all four.
  int free = 0, bare = 0, nine = 0, backs = 0;
  for (const auto& s : data->furnitureSlotItemData) {
    SCOPED_TRACE(s->itemName);
    // insert reports false in `second` when the name is already there, which catches two slots
    // sharing one name.
    EXPECT_TRUE(names.insert(s->itemName).second) << "slot name used twice";
    EXPECT_TRUE(areas.count(s->area)) << "slot in an area that does not exist";
    ASSERT_TRUE(s->defaultFurniture);
    const size_t n = s->furnitureItemDatas.size();
    if (n == 0) {
      ++bare;
      // Without pieces it can never be bought: only a free slot may have none.
      EXPECT_FALSE(s->expenditure.reaward);
    } else {
      EXPECT_GE(n, 3u);
      EXPECT_LE(n, 9u);
      // A slot showing its default piece is found locked again at the next start.
      EXPECT_NE(s->furnitureItemDatas[0]->saveId, s->defaultFurniture->saveId);
    }
    free += !s->expenditure.reaward;
    nine += n == 9;
    // A slot's pieces must agree with its default piece on having a child or not; the loop below
    // holds every piece to that.
    backs += s->defaultFurniture->child != nullptr;
    for (const auto& p : s->furnitureItemDatas)
      EXPECT_EQ(p->child != nullptr, s->defaultFurniture->child != nullptr) << p->saveId;
  }
  EXPECT_GE(free, 1);
  EXPECT_GE(bare, 1);
  EXPECT_GE(nine, 1);
  EXPECT_GE(backs, 1);
}

TEST_F(HomeContent, EverySpriteTheRecordsNameWasGenerated) {
  namespace fs = std::filesystem;
  const fs::path assets = fs::path(MOSSGATE_CONTENT_DIR_DEFAULT) / "assets";
  std::set<std::string> sprites;
  // Follows the chain of children, so each layer's icon is collected. A null piece ends the loop
  // at once, and the set checks an icon shared by several pieces only once.
  auto add = [&](const std::shared_ptr<FurnitureItemData>& p) {
    for (auto piece = p; piece; piece = piece->child) sprites.insert(piece->icon);
  };
  for (const auto& a : data->areaItemData) add(a->floor);
  for (const auto& s : data->furnitureSlotItemData) {
    add(s->defaultFurniture);
    for (const auto& p : s->furnitureItemDatas) add(p);
    for (const auto& e : s->homeEventDatas)
      for (const auto& r : e->rubbish) sprites.insert(r);
  }
  for (const std::string& address : sprites) EXPECT_TRUE(fs::exists(assets / address)) << address;
}

// The outlines shipped beside the pictures are the ones the game traces from them, for every
// picture with transparency (a JPEG's outline is its rectangle).
TEST_F(HomeContent, EveryTransparentPictureShipsTheOutlineTheGameWouldTrace) {
  const std::string assets = std::string(MOSSGATE_CONTENT_DIR_DEFAULT) + "/assets/";
  eng::ReadResult file = eng::ReadFile(assets + home_sprites::kOutlineFile);
  ASSERT_TRUE(file.ok()) << file.error;
  // Parsing runs without exceptions: damaged text yields a discarded value, which is no object and
  // fails the next line.
  auto outlines = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
  ASSERT_TRUE(outlines.is_object());
  std::set<std::string> pictures;
  for (const auto& a : data->areaItemData)
    for (auto piece = a->floor; piece; piece = piece->child) pictures.insert(piece->icon);
  for (const auto& s : data->furnitureSlotItemData)
    for (const auto& p : s->furnitureItemDatas)
      for (auto piece = p; piece; piece = piece->child) pictures.insert(piece->icon);
  size_t checked = 0;
  for (const std::string& address : pictures) {
    // The length test comes first because size() - 4 would wrap around for a shorter address and
    // make compare throw.
    if (address.size() < 4 || address.compare(address.size() - 4, 4, ".png") != 0) continue;
    SCOPED_TRACE(address);
    ASSERT_TRUE(outlines.contains(address));
    eng::ReadResult png = eng::ReadFile(assets + address);
    ASSERT_TRUE(png.ok()) << png.error;
    auto image = eng::DecodeImage(png.bytes);
    ASSERT_TRUE(image);
    const auto& entry = outlines[address];
    // The outline is stored with the pixel size of its picture, so it can be recognised as
    // belonging to a picture of other dimensions.
    EXPECT_EQ(entry["size"], nlohmann::json::array({image->width, image->height}));
    auto traced = eng::TraceAlphaOutline(*image, {0, 0, image->width, image->height});
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(entry["paths"].size(), traced.size());
    for (size_t i = 0; i < traced.size(); ++i) {
      std::vector<float> flat;
      // The file keeps a path as a flat row x0, y0, x1, y1 and so on, so the traced points are
      // flattened alike. The comparison is exact, without a tolerance.
      for (const auto& pt : traced[i]) flat.insert(flat.end(), {pt.x, pt.y});
      EXPECT_EQ(entry["paths"][i].get<std::vector<float>>(), flat) << "path " << i;
    }
    ++checked;
  }
  // Without a floor on the count the test would also pass when no address ends in .png.
  EXPECT_GT(checked, 30u);
}

TEST_F(HomeContent, TheFindLevelsPayForTheHomeInOrder) {
  // What a player has without customers: the starting stars and two per first find-level win.
  auto config = nlohmann::json::parse(*SourceText("Config/LevelConfig.json"));
  auto scene = nlohmann::json::parse(*SourceText("data/scenes/mainscene.json"));
  int start = 0;
  for (auto& line : scene["defaultItems"])
    if (line["reaward"] == "Item_Star") start += line["quantity"].get<int>();
  // With 10 starting stars and 20 levels, for example, this would come to 10 + 2 * 20 = 50.
  const int earnable = start + 2 * config["max_level_num"].get<int>();
  // The sum runs on over the areas in order and takes in each area's price and all its slots. As
  // it can only grow while the income stays fixed, the first area that fails marks the point where
  // a player would run out.
  int spent = 0;
  for (const auto& a : data->areaItemData) {
    SCOPED_TRACE(a->name);
    spent += a->expenditure.quantity;
    for (const auto& s : data->furnitureSlotItemData)
      if (s->area == a->area) spent += s->expenditure.quantity;
    EXPECT_LE(spent, earnable);
    // Hearts come only from customers, who need furniture first.
    if (a->area <= 3) {
      EXPECT_EQ(a->satisfaction, 0);
    }
    if (a->area > 1) {
      // Area n stands at index n - 1, so the one before it is at n - 2; area 2 looks at index 0.
      const auto& before = *data->areaItemData[size_t(a->area) - 2];
      EXPECT_GT(a->expenditure.quantity, before.expenditure.quantity) << "costs rise";
    }
  }
}

// Only a count below the need turns red; having exactly 10 of 10 stays plain. The last case uses
// #value1# twice and expects both places to be filled and coloured, not just the first.
TEST(UnlockCount, ShowsHaveOverNeedWithAShortfallInRed) {
  eng::Harness h;
  struct Case {
    int have, need;
    const char* countent;
    const char* text;
  } cases[] = {
      {3, 10, "#value1#/#value2#", "<color=#FF0000>3</color>/10"},
      {10, 10, "#value1#/#value2#", "10/10"},
      {12, 10, "#value1#/#value2#", "12/10"},
      {0, 5, "已有#value1#颗，需要#value2#颗（#value1#）",
       "已有<color=#FF0000>0</color>颗，需要5颗（<color=#FF0000>0</color>）"},
  };
  for (const Case& c : cases) {
    eng::GameObject* go = eng::GameObject::Create("UnlockCount");
    auto* text = eng::GameObject::Create("Count", go->transform())->AddComponent<eng::Text>();
    auto* count = go->AddComponent<UnlockCount>();
    count->unlockCount = text;
    // The template has to be set before Init, which fills in the numbers and writes the finished
    // text.
    count->countent = c.countent;
    count->Init(c.have, c.need);
    EXPECT_EQ(text->text(), c.text);
    eng::GameObject::Destroy(go);
  }
}

}  // namespace
