// Reading the theme and text table files: good entries are kept, each bad one is reported.
#include <gtest/gtest.h>

#include "engine/prefab/text_table.h"
#include "engine/prefab/theme.h"

namespace eng {
namespace {

// Load returns false as soon as something was reported, yet the good entries beside it stay
// usable, so a false result does not mean an empty theme. Hex pairs become channel values: 5C 3A
// 21 gives 92, 58, 33, and the optional fourth pair 8c gives alpha 140.
TEST(Theme, ReadsNamesAndReportsEachBadEntry) {
  Theme theme;
  PrefabErrors errors;
  EXPECT_FALSE(theme.Load(PrefabJson::parse(R"({
      "colors": {"ink": "#5C3A21", "dim": "#0000008c", "bad": "brown", "short": "#FFF"},
      "fontSizes": {"title": 52, "zero": 0, "half": 1.5},
      "sprites": {"panel": "Assets/ui/panel.png", "none": ""},
      "colours": {}})"),
                          "Data/ui/theme", &errors));
  EXPECT_EQ(theme.color("ink"), Color::Rgba8(92, 58, 33));
  EXPECT_EQ(theme.color("dim"), Color::Rgba8(0, 0, 0, 140));
  EXPECT_EQ(theme.fontSize("title"), 52);
  EXPECT_EQ(theme.sprite("panel"), "Assets/ui/panel.png");
  EXPECT_FALSE(theme.color("bad"));
  // Sizes are counted across the sections: ink, dim, title and panel make 4; rejected entries add
  // nothing.
  EXPECT_EQ(theme.size(), 4u);
  std::vector<std::string> reported;
  for (const PrefabError& e : errors) reported.push_back(e.ToString());
  // The whole list is compared, so order matters too: errors follow the JSON text, with zero
  // before half and the unknown section last.
  EXPECT_EQ(reported,
            (std::vector<std::string>{
                "Data/ui/theme:/colors/bad: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
                "Data/ui/theme:/colors/short: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"",
                "Data/ui/theme:/fontSizes/zero: expected a positive whole font size",
                "Data/ui/theme:/fontSizes/half: expected a positive whole font size",
                "Data/ui/theme:/sprites/none: expected a sprite address",
                "Data/ui/theme:/colours: unknown section (colors, fontSizes, sprites)"}));
}

// Error paths carry the entry's index in the array, counted from 0 with bad entries included, so
// the second "a" is reported at 2. An entry that is no object at all, the bare "d", is reported at
// its Key.
TEST(TextTable, ReadsTheLanguageFileAndKeepsTheFirstOfTwinKeys) {
  TextTable texts;
  PrefabErrors errors;
  EXPECT_FALSE(texts.Load(PrefabJson::parse(R"({"TextLanguages": [
      {"Key": "a", "Content": "甲"},
      {"Key": "b", "Content": "乙"},
      {"Key": "a", "Content": "又一个甲"},
      {"Key": "", "Content": "无名"},
      {"Key": "c"},
      "d"]})"),
                          "Config/languageChineseSimplified", &errors));
  EXPECT_EQ(texts.Get("a"), "甲");
  EXPECT_EQ(texts.Get("b"), "乙");
  EXPECT_EQ(texts.Get("missing"), "missing");  // shows on screen rather than as a blank
  EXPECT_EQ(texts.Find("missing"), nullptr);
  EXPECT_EQ(texts.keys(), (std::vector<std::string>{"a", "b"}));
  std::vector<std::string> paths;
  for (const PrefabError& e : errors) paths.push_back(e.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/TextLanguages/2/Key", "/TextLanguages/3/Key",
                                             "/TextLanguages/4/Content", "/TextLanguages/5/Key"}));
  // Emptied so that the count below covers the second Load alone.
  errors.clear();
  EXPECT_FALSE(texts.Load(PrefabJson::parse(R"({"Texts": []})"), "x", &errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].path, "/TextLanguages");
}

}  // namespace
}  // namespace eng
