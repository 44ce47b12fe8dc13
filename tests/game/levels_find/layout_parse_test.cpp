// Reading a find level's layout file: the one path through it, the entry rules, and the files
// outside the format that stop the read.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "game/levels/find/level_item_data.h"
#include "tests/param_names.h"

namespace {

// Feeds layout text to ParseLevelLayout and checks its two outcomes: records in file order for
// text inside the format, or an error with no items for text outside it. Tests that expect success
// assert ok() before indexing items, so a rejected text ends the test with its reason. One test
// skips the parser and builds LevelItemData directly, to show that the number given beside the
// attributes changes nothing in the record. The bad texts form a table, and each row runs as a
// test of its own.
TEST(LayoutParse, ReadsEntriesInFileOrderWithTheirAttributes) {
  // Keys deliberately out of alphabetical order: the file's order is what counts.
  const std::string text = R"({
    "bones": [1, 2, 3],
    "skins": {
      "other": {"ignored": {"a": {"x": 5}}},
      "default": {
        "zebra": {"zebra_1": {"x": 12.5, "y": -40, "width": 30, "height": 20}},
        "backdrop": {"backdrop": {"x": 0, "y": 0, "width": 2000, "height": 3000}},
        "cup": {"cup_2": {"x": "7.25", "y": " -3 "}},
        "apple": {"apple": {"x": 1e2, "y": 3}}
      }
    }
  })";
  LayoutParseResult r = ParseLevelLayout(text);
  ASSERT_TRUE(r.ok()) << r.error;
  // Four, not five: the "other" skin stands before "default" in the text, yet its entry must not
  // reach the result.
  ASSERT_EQ(r.items.size(), 4u);
  EXPECT_EQ(r.items[0]->Name, "zebra");
  EXPECT_EQ(r.items[1]->Name, "backdrop");
  EXPECT_EQ(r.items[2]->Name, "cup");  // the attachment's name "cup_2" is not read
  EXPECT_EQ(r.items[3]->Name, "apple");
  EXPECT_FLOAT_EQ(r.items[0]->pos_x, 12.5f);
  EXPECT_FLOAT_EQ(r.items[0]->pos_y, -40);
  EXPECT_FLOAT_EQ(r.items[0]->width, 30);
  EXPECT_FLOAT_EQ(r.items[0]->height, 20);
  // Numeric text counts as a number; missing attributes read as 0.
  EXPECT_FLOAT_EQ(r.items[2]->pos_x, 7.25f);
  // The text is " -3 ", so blanks around a number are accepted.
  EXPECT_FLOAT_EQ(r.items[2]->pos_y, -3);
  EXPECT_EQ(r.items[2]->width, 0);
  EXPECT_EQ(r.items[2]->height, 0);
  EXPECT_FLOAT_EQ(r.items[3]->pos_x, 100);
  // The last of four entries still has layer 0, so the layer is not filled from an entry's
  // position in the file.
  EXPECT_EQ(r.items[3]->orderLayer, 0);
}

TEST(LayoutParse, AnEntryReadsTheSameWhateverTheLayoutNumber) {
  // Every field of the record and its verdict, for good and bad attribute objects alike.
  const nlohmann::ordered_json attributeSets[] = {
      {{"x", 3}, {"y", 4}, {"width", 30}, {"height", 40}},
      {{"x", "7.5"}},
      {{"x", "seven"}, {"y", 1}},
      {{"y", 1e39}},
      nlohmann::ordered_json::array(),
  };
  auto read = [](const nlohmann::ordered_json& attributes, int number) {
    // The verdict starts as true, so a bad attribute set shows up only if the constructor writes
    // false.
    bool ok = true;
    LevelItemData d(attributes, "cup", number, &ok);
    return std::make_tuple(d.Name, d.pos_x, d.pos_y, d.width, d.height, d.orderLayer, ok);
  };
  for (const auto& attributes : attributeSets) {
    SCOPED_TRACE(attributes.dump());
    const auto first = read(attributes, 0);
    // The tuples are compared exactly, floats included. A NaN never equals itself, so even a
    // rejected set has to leave repeatable, ordinary values in the record.
    for (int number : {1, 7, 90, -1, 2147483647}) EXPECT_EQ(read(attributes, number), first);
  }
  // Without a rejected set in the table, comparing verdicts would prove little. Slot 6 of the
  // tuple is ok, and set 2 has "seven" for x.
  EXPECT_FALSE(std::get<6>(read(attributeSets[2], 0)));  // the table holds a bad one
  EXPECT_FLOAT_EQ(std::get<1>(read(attributeSets[1], 3)), 7.5f);
}

struct BadLayout {
  const char* why;
  const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadLayout; without it a failing case is printed as raw bytes.
void PrintTo(const BadLayout& c, std::ostream* os) {
  *os << c.why;
}

class LayoutParseFailure : public ::testing::TestWithParam<BadLayout> {};

// Several rows put a valid backdrop ahead of the bad entry. The empty list shows that records
// already read are dropped too, not handed back as a partial level.
TEST_P(LayoutParseFailure, StopsWithAReasonAndNoItems) {
  LayoutParseResult r = ParseLevelLayout(GetParam().text);
  EXPECT_FALSE(r.ok()) << GetParam().why;
  EXPECT_TRUE(r.items.empty());
}

// A bare member with no braces around it, to be spliced into an object.
constexpr const char* kItem = R"("cup": {"cup": {"x": 1, "y": 2}})";

// The rows about a bad entry or attribute all include a valid backdrop, so that a missing backdrop
// cannot be what rejects them. Keep that in new rows, or the case may pass for the wrong reason.
INSTANTIATE_TEST_SUITE_P(
    OutsideTheFormat, LayoutParseFailure,
    ::testing::Values(
        BadLayout{"not JSON", "{\"skins\": "}, BadLayout{"empty text", ""},
        BadLayout{"top level is an array", "[]"}, BadLayout{"no skins", R"({"default": {}})"},
        BadLayout{"skins is not an object", R"({"skins": [1]})"},
        BadLayout{"no default", R"({"skins": {"other": {}}})"},
        BadLayout{"default is a string", R"({"skins": {"default": "x"}})"},
        BadLayout{"entry is not an object",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}}, "cup": 5}}})"},
        BadLayout{"entry with two members",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}},
                      "cup": {"cup": {"x": 1}, "cup2": {"x": 2}}}}})"},
        BadLayout{"entry with no member",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}}, "cup": {}}}})"},
        BadLayout{"attachment is not an object",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}}, "cup": {"cup": 3}}}})"},
        BadLayout{"attribute is not a number",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}},
                      "cup": {"cup": {"x": true}}}}})"},
        BadLayout{"attribute is text that is no number",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}},
                      "cup": {"cup": {"y": "left"}}}}})"},
        BadLayout{"attribute too large for a float",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}},
                      "cup": {"cup": {"x": 1e300}}}}})"},
        BadLayout{"no backdrop", R"({"skins": {"default": {)"
                                 "\"cup\": {\"cup\": {}}}}}"},
        BadLayout{"only the backdrop",
                  R"({"skins": {"default": {"backdrop": {"backdrop": {}}}}})"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) {
      // The test's name is built from why, and GoogleTest needs parameter names to be unique
      // within the suite, so no two rows may share a reason.
      return param_names::FromText(info.param.why);
    });

TEST(LayoutParse, AWellFormedTwoPieceLevelReads) {
  // The smallest level that reads: a backdrop and one piece. The closing braces after kItem end
  // "default", "skins" and the whole object. The backdrop's attachment is called "b" and has no
  // attributes, and neither stops the read.
  std::string text =
      std::string(R"({"skins": {"default": {"backdrop": {"b": {}}, )") + kItem + "}}}";
  LayoutParseResult r = ParseLevelLayout(text);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1]->Name, "cup");
}

}  // namespace
