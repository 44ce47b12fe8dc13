// The puzzle layout as the loader reads it: file order, drawing order, the piece kinds, and
// every way a layout can be unplayable.
#include <gtest/gtest.h>

#include "game/levels/puzzle/puzzle_item_data.h"

namespace {

// Feeds layout texts straight to ParsePuzzleLayout, without a game or a scene. The first test
// reads one valid layout and checks the order, numbers and kinds of its pieces; the second runs a
// table of broken texts, each expected to give an error and no items. Pieces sit under skins, then
// default, each holding one inner object with its attributes.
TEST(PuzzleLayout, KeepsFileOrderAndCountsTheDrawingOrderDown) {
  PuzzleLayoutResult r = ParsePuzzleLayout(R"({"skins": {"default": {
      "zeta": {"a": {"x": "12.5", "y": -3, "width": 10, "height": "20"}},
      "alpha_show": {"b": {"x": 1}},
      "mid": {"c": {"y": 2}},
      "table_bg": {"d": {}}}}, "other": [1, 2]})");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.items.size(), 4u);
  // These names are not in alphabetical order, so a parser that sorted its keys would fail here.
  const char* names[] = {"zeta", "alpha_show", "mid", "table_bg"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r.items[i]->Name, names[i]);
    // The order starts at 100 and drops by one per piece: zeta gets 100, table_bg gets 97.
    EXPECT_EQ(r.items[i]->orderLayer, 100 - static_cast<int>(i));
  }
  // Numbers may be quoted or bare: x is the string "12.5" and y the plain number -3.
  EXPECT_FLOAT_EQ(r.items[0]->pos_x, 12.5f);
  EXPECT_FLOAT_EQ(r.items[0]->pos_y, -3);
  EXPECT_FLOAT_EQ(r.items[0]->height, 20);
  // A missing attribute reads as 0.
  EXPECT_FLOAT_EQ(r.items[1]->pos_y, 0);
  EXPECT_FLOAT_EQ(r.items[3]->width, 0);
  EXPECT_TRUE(r.items[0]->IsLoose());
  EXPECT_TRUE(r.items[1]->IsShown());
  EXPECT_TRUE(r.items[3]->IsBackground());
}

TEST(PuzzleLayout, RefusesEveryUnplayableText) {
  struct Case {
    const char* what;
    const char* text;
  } cases[] = {
      {"no text", ""},
      {"not JSON", "skins: default"},
      {"cut short", R"({"skins": {"default": {"a": {"a": {"x": 1})"},
      {"not an object", "[1, 2]"},
      {"no skins", R"({"default": {"a": {"a": {}}}})"},
      {"no default", R"({"skins": {"main": {"a": {"a": {}}}}})"},
      {"units in a number", R"({"skins": {"default": {"a": {"a": {"x": "12px"}}}}})"},
      {"a flag for a number", R"({"skins": {"default": {"a": {"a": {"y": true}}}}})"},
      {"a list for a number", R"({"skins": {"default": {"a": {"a": {"width": [1]}}}}})"},
      {"piece not an object", R"({"skins": {"default": {"a": 3}}})"},
      {"two attribute objects", R"({"skins": {"default": {"a": {"a": {"x": 1}, "b": {"x": 2}}}}})"},
      {"no attribute object", R"({"skins": {"default": {"a": {}}}})"},
      {"a piece named twice",
       R"({"skins": {"default": {"a": {"a": {"x": 1}}, "b_bg": {"b": {}}, "a": {"a": {"x": 2}}}}})"},
      {"default given twice",
       R"({"skins": {"default": {"a": {"a": {}}}, "default": {"b": {"b": {}}}}})"},
      {"no loose piece", R"({"skins": {"default": {"s_show": {"a": {}}, "w_bg": {"a": {}}}}})"},
      {"no piece at all", R"({"skins": {"default": {}}})"},
  };
  for (const Case& c : cases) {
    PuzzleLayoutResult r = ParsePuzzleLayout(c.text);
    EXPECT_FALSE(r.ok()) << c.what;
    // A refused layout hands over nothing, even if earlier pieces were readable, as when a piece
    // is named twice.
    EXPECT_TRUE(r.items.empty()) << c.what;
  }
}

}  // namespace
