// The language file as the game reads it, the texts that wait for it, and a second language
// reaching the screen through the one text table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/guidance/lanaguage_manager.h"
#include "game/guidance/localized_item_data.h"
#include "game/guidance/localized_text.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

// Tests the path of a text from language JSON to the screen. LocalizedItemDatas::Parse is checked
// first on small inputs and on the shipped files. Then LanaguageManager is fed JSON directly while
// LocalizedText components wait on it, and last the whole shell is started under different
// language settings. The waiting tests depend on order: the labels exist before the manager gets
// its content, and a few frames must run before they change.
std::string ReadSource(const std::string& relative) {
  // A file that cannot be opened leaves the result empty. Parse refuses empty text, so the
  // caller's ASSERT then stops the test and names the file.
  std::ifstream in(std::string(MOSSGATE_SOURCE_DIR) + "/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Joins the entries in file order into one string, such as "b=乙;a=甲;", so a single comparison
// covers keys, texts and order.
std::string Entries(const LocalizedItemDatas& file) {
  std::string out;
  for (const LocalizedItemData& e : file.TextLanguages) out += e.Key + "=" + e.Content + ";";
  return out;
}

TEST(LanguageFile, ReadsEntriesInOrderAndDropsOnlyTheBadOnes) {
  struct Case {
    const char* text;
    bool read;
    const char* entries;
    // One warning is expected for each dropped entry. The third case loses four: an empty key, a
    // missing key, a bare 7 and a Content that is a number. Its "ok" entry stays, because an empty
    // Content is allowed.
    size_t warnings;
  } cases[] = {
      {R"({"TextLanguages": [{"Key": "b", "Content": "乙"}, {"Key": "a", "Content": "甲"}]})", true,
       "b=乙;a=甲;", 0},
      // A repeated key keeps its first text and costs nothing else.
      {R"({"TextLanguages": [{"Key": "a", "Content": "一"}, {"Key": "a", "Content": "二"},
                             {"Key": "c", "Content": "三"}]})",
       true, "a=一;c=三;", 1},
      {R"({"TextLanguages": [{"Key": "", "Content": "x"}, {"Content": "y"}, 7,
                             {"Key": "k", "Content": 3}, {"Key": "ok", "Content": ""}]})",
       true, "ok=;", 4},
      {R"({"TextLanguages": []})", true, "", 0},
      {R"({"TextLanguages": {"Key": "a"}})", false, "", 0},
      {R"([{"Key": "a", "Content": "b"}])", false, "", 0},
      {R"({"TextLanguages": [)", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    std::string error;
    std::vector<std::string> warnings;
    std::optional<LocalizedItemDatas> file = LocalizedItemDatas::Parse(c.text, &error, &warnings);
    EXPECT_EQ(file.has_value(), c.read) << c.text;
    // The error is set only when the whole file is refused. Bad entries inside a readable file
    // show up in the warnings alone.
    EXPECT_EQ(error.empty(), c.read) << c.text;
    if (file) {
      EXPECT_EQ(Entries(*file), c.entries) << c.text;
    }
    EXPECT_EQ(warnings.size(), c.warnings) << c.text;
  }
}

TEST(LanguageFile, ShippedLanguagesHoldTheSameKeysEachOnce) {
  std::set<std::string> keys[2];
  int i = 0;
  for (const char* file :
       {"content/Config/languageChineseSimplified.json", "content/Config/languageEnglish.json"}) {
    std::string error;
    std::vector<std::string> warnings;
    auto read = LocalizedItemDatas::Parse(ReadSource(file), &error, &warnings);
    ASSERT_TRUE(read) << file << ": " << error;
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(warnings.empty()) << file << ": " << warnings.front();
    for (const LocalizedItemData& e : read->TextLanguages) keys[i].insert(e.Key);
    EXPECT_EQ(keys[i].size(), read->TextLanguages.size()) << file;
    ++i;
  }
  // Sets are compared, so the two files may list their keys in different orders. Two empty files
  // would pass here too, which the size check below rules out.
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_GT(keys[0].size(), 100u);
}

// A UI text with its own words and a LocalizedText for `key`, localizing at once.
struct WaitingText {
  eng::Text* text = nullptr;
  LocalizedText* localized = nullptr;
};
WaitingText MakeWaitingText(const std::string& key, const std::string& own) {
  auto* go = eng::GameObject::CreateWith<eng::RectTransform>("Label " + key);
  WaitingText w;
  w.text = go->AddComponent<eng::Text>();
  // The label's own words go in before localizing starts, so a test can tell a label left alone
  // from one that was written over.
  w.text->SetText(own);
  w.localized = go->AddComponent<LocalizedText>();
  w.localized->key = key;
  w.localized->SetLocalized();
  return w;
}

constexpr const char* kTwoTexts =
    R"({"TextLanguages": [{"Key": "title", "Content": "设置"}, {"Key": "ok", "Content": "确定"},
                         {"Key": "ok", "Content": "好"}]})";

TEST(LocalizedText, WaitsForTheFileAndKeepsItsOwnWordsForAMissingKey) {
  eng::LogCapture log;
  eng::Harness h;
  auto* manager = eng::GameObject::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  WaitingText title = MakeWaitingText("title", "Title");
  WaitingText ok = MakeWaitingText("ok", "OK");
  WaitingText lost1 = MakeWaitingText("gone", "own words");
  // A second label with the same missing key shows below that the key is logged once, not once per
  // label.
  WaitingText lost2 = MakeWaitingText("gone", "own too");
  h.Step(5);
  // Before the file is read nothing is written over (an empty missing text least of all).
  EXPECT_EQ(title.text->text(), "Title");
  EXPECT_EQ(lost1.text->text(), "own words");

  manager->ParsingContent(kTwoTexts);
  h.Step(2);
  EXPECT_TRUE(manager->GetIsReady());
  EXPECT_EQ(title.text->text(), "设置");
  EXPECT_EQ(ok.text->text(), "确定");  // the first of a repeated key
  EXPECT_EQ(lost1.text->text(), "own words");
  EXPECT_EQ(lost2.text->text(), "own too");
  // A missing key gives an empty string, yet both labels above kept their words, so the empty
  // value is not copied to the display.
  EXPECT_EQ(manager->GetLocalizedValue("gone"), "");
  size_t missingLogs = 0, repeatLogs = 0;
  for (const auto& line : log.lines()) {
    if (line.text.find("\"gone\"") != std::string::npos) ++missingLogs;
    if (line.text.find("given twice") != std::string::npos) ++repeatLogs;
  }
  // Two labels and the direct lookup above all ask for "gone", and together they may leave one
  // line in the log.
  EXPECT_EQ(missingLogs, 1u);
  EXPECT_EQ(repeatLogs, 1u);
  EXPECT_TRUE(log.Contains("LanaguageManager :  localizedText load finished !"));
}

TEST(LocalizedText, AFileThatCannotBeReadLeavesEveryTextAsItWas) {
  eng::LogCapture log;
  eng::Harness h;
  auto* manager = eng::GameObject::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  WaitingText title = MakeWaitingText("title", "Title");
  manager->ParsingContent("{\"TextLanguages\": 3}");
  h.Step(2);
  EXPECT_FALSE(manager->GetIsReady());
  // GetIsReady is false both while waiting and after a failure; the failed flag tells the two
  // apart.
  EXPECT_TRUE(manager->failed);
  EXPECT_EQ(title.text->text(), "Title");
  // The text stopped waiting: a file read later does not reach it.
  manager->ParsingContent(kTwoTexts);
  h.Step(2);
  EXPECT_EQ(title.text->text(), "Title");
  EXPECT_GE(log.Count(eng::LogLevel::Error), 1u);
}

// Every text the top bar shows.
std::vector<std::string> TopBarTexts(shell_test::Shell& shell) {
  std::vector<std::string> out;
  for (eng::Text* t : shell.top->gameObject()->GetComponentsInChildren<eng::Text>(true))
    out.push_back(t->text());
  return out;
}

TEST(LanguageSetting, TheChosenLanguageReachesTheScreenAndTheManager) {
  struct Case {
    const char* language;
    const char* play;
    // The other language's word must be absent from the bar. An empty language leaves the settings
    // file untouched, and the unknown "xx" gives the same Chinese text as that default.
    const char* other;
  } cases[] = {{"", "闯关", "Play"}, {"en", "Play", "闯关"}, {"xx", "闯关", "Play"}};
  for (const Case& c : cases) {
    // Each case gets its own environment, so a language written for one does not carry over into
    // the next.
    game_test::GameTestEnv env;
    if (*c.language) {
      auto settings = nlohmann::json::parse(std::ifstream(env.File("mossgate.settings.json")));
      settings["language"] = c.language;
      // Only the language field changes; the other settings are written back as read. The
      // temporary stream closes at the end of this statement, so the file is complete before the
      // restart below, and the shell is built after that.
      std::ofstream(env.File("mossgate.settings.json"), std::ios::trunc) << settings.dump();
      env.Restart(eng::Harness::DefaultStart());
    }
    shell_test::Shell shell(env);
    std::vector<std::string> texts = TopBarTexts(shell);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.play), texts.end()) << c.language;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), c.other), texts.end()) << c.language;
    LanaguageManager* manager = LanaguageManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetIsReady());
    // The same key is read from the manager directly, so the screen and the manager must agree on
    // the language.
    EXPECT_EQ(manager->GetLocalizedValue("topbar.play"), c.play) << c.language;
  }
}

}  // namespace
