// The special puzzle pieces' configuration: the shipped file as the game reads it at start-up,
// reading it again, and texts outside the format.
#include <gtest/gtest.h>

#include "game/levels/special/special_level_data.h"
#include "tests/game/levels_special/special_fixture.h"

namespace {

using special_test::SpecialGame;

TEST(SpecialLevelConfig, TheShippedFileIsReadOnceHoweverOftenItIsLoaded) {
  SpecialGame game;
  game.Boot();
  SpecialLevelData* data = SpecialLevelData::instance.get();
  ASSERT_TRUE(data);
  ASSERT_EQ(data->specialLevelList.size(), 2u);
  const SpecialLevelItem& first = data->specialLevelList[0];
  EXPECT_EQ(first.specialLevelID, 0);
  EXPECT_EQ(first.specialName, "sun_show");
  EXPECT_EQ(first.specialTargetNameParent, "garden_bg");
  EXPECT_EQ(first.effectID, 1);
  // A second Init must replace the list and not add to it: appending would give four entries where
  // two are expected.
  data->Init();
  game.h().Advance(0.5);
  EXPECT_EQ(data->specialLevelList.size(), 2u);

  // A file that cannot be found empties the list, so entries of an earlier load do not linger.
  data->localLevelUrl = "Config/NoSuchFile";
  data->Init();
  game.h().Advance(0.5);
  EXPECT_TRUE(data->specialLevelList.empty());
}

TEST(SpecialLevelConfig, MissingOrMistypedMembersReadAsZeroOrEmpty) {
  std::string error;
  auto items = SpecialLevelData::Parse(
      R"({"SpecialLevels":[{"specialName":"cup","effectID":"2"},)"
      R"({"specialLevelID":3,"specialTargetName":7,"specialTargetNameParent":"room_bg"}]})",
      &error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].specialLevelID, 0);
  EXPECT_EQ(items[0].specialName, "cup");
  EXPECT_EQ(items[0].effectID, 0);
  EXPECT_EQ(items[1].specialLevelID, 3);
  EXPECT_EQ(items[1].specialTargetName, "");
  EXPECT_EQ(items[1].specialTargetNameParent, "room_bg");
}

// A fault in the structure rejects the whole text. In the last case the first entry is valid, yet
// the bare 2 after it leaves no entries at all.
TEST(SpecialLevelConfig, TextOutsideTheFormatGivesNoEntriesAndAReason) {
  for (const char* text : {"", "not json", "[]", R"({"SpecialLevels":{}})", R"({"Special":[]})",
                           R"({"SpecialLevels":[{"specialLevelID":1},2]})"}) {
    // Adds the text to any failure message, as the loop would otherwise not tell which one failed.
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_TRUE(SpecialLevelData::Parse(text, &error).empty());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
