// The imagination level file as the loader reads it: members and their defaults, the tips
// entry, and every way a file can be unplayable (refused before anything is built).
#include <gtest/gtest.h>

#include <string>

#include "game/levels/imagination/game_item_data.h"

namespace {

// Feeds small hand-written level texts to the parser and checks what comes out. Most texts go
// through Level(), which puts this valid tips entry in front, so the items under test start at
// index 1. One test reads a full file and writes it back, one runs a table of broken files, and
// the last shows where the story parser is more lenient than the one for imagination levels.
constexpr const char* kTips = R"({"itemName": "找东西", "itemDes": "提示", "sortingOrder": -1})";

// With no items the comma is left out too, so the result is still valid JSON: a list holding only
// the tips entry.
std::string Level(const std::string& items) {
  return std::string("[") + kTips + (items.empty() ? "" : ", ") + items + "]";
}

TEST(ImaginationLevelFile, ReadsEveryMemberAndDefaultsTheMissingOnes) {
  // The entries leave out members on purpose, and the last one carries an "extra" list that the
  // parser has to pass over without refusing the file.
  ImaginationLevelFile r = ParseImaginationLevel(Level(R"(
      {"itemName": "beijing", "locPos": {"x": 0.5, "y": -2, "z": 1}},
      {"itemName": "guizi", "sortingOrder": 30, "isCanOnClick": true, "isResponseObj": true,
       "responseObjList": ["guizi", "mao"], "isMove": true, "movePos": {"x": 3},
       "isRotate": true, "rotatePos": {"z": -20}},
      {"itemName": "mao", "itemDes": "小猫", "isTargetItem": true, "isCanOnClick": true,
       "isStartHide": true, "needMagnigier": true, "isMagnifying": true},
      {"itemName": "yaoshi", "isDrag": true, "dragEachName": "guizi",
       "dragEachOtherList": ["mao"], "answerIndex": 0, "extra": [1, 2]})"));
  ASSERT_TRUE(r.ok()) << r.error;
  // The tips entry and the four items.
  ASSERT_EQ(r.entries.size(), 5u);
  EXPECT_EQ(r.Tips().itemName, "找东西");
  EXPECT_EQ(r.Tips().itemDes, "提示");
  const GameItemData& bg = r.entries[1];
  EXPECT_TRUE(bg.IsBackground());
  EXPECT_FLOAT_EQ(bg.locPos.GetVector3().x, 0.5f);
  EXPECT_FLOAT_EQ(bg.locPos.GetVector3().y, -2);
  // No order was given for this entry, so it gets 0, which keeps it apart from the tips entry with
  // its -1.
  EXPECT_EQ(bg.sortingOrder, 0);
  EXPECT_FALSE(bg.isCanOnClick || bg.isTargetItem || bg.isDrag || bg.isStartHide);
  const GameItemData& cupboard = r.entries[2];
  EXPECT_EQ(cupboard.responseObjList, (std::vector<std::string>{"guizi", "mao"}));
  EXPECT_FLOAT_EQ(cupboard.movePos.x, 3);
  // movePos was given as x alone; the parts left out of a vector read as 0.
  EXPECT_FLOAT_EQ(cupboard.movePos.y, 0);
  EXPECT_FLOAT_EQ(cupboard.rotatePos.z, -20);
  const GameItemData& cat = r.entries[3];
  EXPECT_TRUE(cat.isTargetItem && cat.needMagnigier && cat.isStartHide && cat.isMagnifying);
  EXPECT_EQ(cat.itemDes, "小猫");
  EXPECT_EQ(r.entries[4].dragEachName, "guizi");
  EXPECT_EQ(r.entries[4].dragEachOtherList, std::vector<std::string>{"mao"});

  // Written back, the file reads as the same level.
  ImaginationLevelFile again = ParseImaginationLevel(WriteGameItemList(r.entries));
  ASSERT_TRUE(again.ok()) << again.error;
  // Comparing the written texts covers every member the writer puts out, with no need to compare
  // entries one by one.
  EXPECT_EQ(WriteGameItemList(again.entries), WriteGameItemList(r.entries));
}

TEST(ImaginationLevelFile, RefusesEveryUnplayableFile) {
  // Playable by itself, since it is both a target and tappable. A case that adds something to it
  // is therefore refused for the added part and not for want of a target.
  const std::string target = R"({"itemName": "mao", "isTargetItem": true, "isCanOnClick": true})";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no text", ""},
      {"not JSON", "itemName: mao"},
      {"cut short", "[" + std::string(kTips) + ", {\"itemName\": \"mao\""},
      {"an object, not a list", R"({"itemName": "mao"})"},
      {"an entry that is no object", Level(target + ", 3")},
      {"no tips entry", "[" + target + "]"},
      {"a second tips entry", Level(target + R"(, {"itemName": "又一个", "sortingOrder": -1})")},
      {"a name given twice", Level(target + R"(, {"itemName": "mao"})")},
      {"an item without a name", Level(target + R"(, {"itemDes": "无名"})")},
      {"toggling an unknown item", Level(target + R"(, {"itemName": "guizi", "isResponseObj": true,
                             "responseObjList": ["mao", "gou"]})")},
      {"combining into an unknown item",
       Level(target + R"(, {"itemName": "yaoshi", "isDrag": true, "dragEachName": "suo",
                             "dragEachOtherList": ["mao"]})")},
      {"a partner that is no item",
       Level(target + R"(, {"itemName": "yaoshi", "isDrag": true, "dragEachName": "men"})")},
      {"no target", Level(R"({"itemName": "beijing"})")},
      {"a target that cannot be tapped", Level(R"({"itemName": "mao", "isTargetItem": true})")},
      {"a target of a question never asked",
       Level(R"({"itemName": "mao", "isTargetItem": true, "isCanOnClick": true,
                 "answerIndex": 2})")},
      {"text for a flag", Level(R"({"itemName": "mao", "isTargetItem": "true",
                                    "isCanOnClick": true})")},
      {"a fraction for an order", Level(target + R"(, {"itemName": "a", "sortingOrder": 1.5})")},
      {"a position out of range", Level(target + R"(, {"itemName": "a", "locPos": {"x": 1e300}})")},
      {"a position that is text", Level(target + R"(, {"itemName": "a", "locPos": {"y": "2"}})")},
      {"a list of numbers",
       Level(target + R"(, {"itemName": "a", "isResponseObj": true, "responseObjList": [1]})")},
  };
  // Each case must give an error and also no entries at all, even where the text begins well: in
  // "cut short" the tips entry is complete before the text breaks off. A caller thus never gets
  // half a level. In the toggling case "mao" exists and only "gou" does not, so one unknown name
  // in a list is enough to refuse the file.
  for (const Case& c : cases) {
    ImaginationLevelFile r = ParseImaginationLevel(c.text);
    EXPECT_FALSE(r.ok()) << c.what;
    EXPECT_TRUE(r.entries.empty()) << c.what;
  }
}

// The same text goes through both parsers. A target with answerIndex 2 is refused for an
// imagination level, as in the table above, but ParseGameItemList accepts it and keeps the index.
TEST(ImaginationLevelFile, StoryTargetsMayAnswerLaterQuestions) {
  const std::string text =
      Level(R"({"itemName": "mao", "isTargetItem": true, "isCanOnClick": true, "answerIndex": 2})");
  EXPECT_FALSE(ParseImaginationLevel(text).ok());
  ImaginationLevelFile story = ParseGameItemList(text);
  ASSERT_TRUE(story.ok()) << story.error;
  EXPECT_EQ(story.entries[1].answerIndex, 2);
}

}  // namespace
