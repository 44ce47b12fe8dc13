// The content generator run as the build runs it: same inputs give the same bytes, and a
// broken recipe stops the build with a message instead of producing half a level set.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// The real recipes. Tests that break something do so in a copy and leave this tree as it is.
const fs::path kContentSource = fs::path(MOSSGATE_SOURCE_DIR) / "content";

// The exit code is -1 if the command did not end by a normal exit; the output holds stdout and
// stderr together.
struct ToolRun {
  int exitCode;
  std::string output;
};

// The arguments are pasted into a shell command as they stand, so callers put the quotes round
// their paths. The scratch folder must exist already, and its log is overwritten by each run.
ToolRun Contentgen(const std::string& args, const fs::path& scratch) {
  fs::path log = scratch / "contentgen.log";
  std::string cmd = std::string(CONTENTGEN_EXE) + " " + args + " > '" + log.string() + "' 2>&1";
  // std::system waits for the command to end, so the log is complete when it is read back.
  int rc = std::system(cmd.c_str());
  std::ifstream in(log);
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1,
          std::string(std::istreambuf_iterator<char>(in), {})};
}

// Maps each regular file's path to its bytes. The paths are relative to root, so that trees
// written to different folders can be compared key by key.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return out;
}

// Gives each test an empty scratch folder and removes it afterwards. SetUp also clears the path
// first, in case an earlier process with the same id left something there.
class ContentgenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    scratch_ = fs::temp_directory_path() / ("contentgen_test_" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

// Both runs use the same arguments apart from the output folder. They ask for two jobs, so the
// order in which work finishes must not show in the bytes.
TEST_F(ContentgenTest, SameInputsGiveByteIdenticalOutput) {
  for (const char* out : {"a", "b"}) {
    ToolRun r = Contentgen("--source '" + kContentSource.string() + "' --out '" +
                               (scratch_ / out).string() + "' --levels 1,45 --jobs 2",
                           scratch_);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  auto a = Tree(scratch_ / "a"), b = Tree(scratch_ / "b");
  // Two empty trees would also compare equal, so the test first makes sure that packages, sound
  // and sprites were really written.
  ASSERT_TRUE(a.count("resource/Hollowcase/AssetBundle-Android/1"));
  ASSERT_TRUE(a.count("resource/Hollowcase/AssetBundle-Android/45"));
  ASSERT_TRUE(a.count("assets/Audio/Music/MainBackgroundMusic.wav"));
  ASSERT_TRUE(a.count("assets/Assets/ProjectRes/UI/icon_star.png"));
  // Equal counts, together with each file of a being found in b, mean that neither tree has a file
  // the other lacks.
  ASSERT_EQ(a.size(), b.size());
  for (const auto& [name, bytes] : a)
    EXPECT_TRUE(b.count(name) && b[name] == bytes) << name << " differs";
}

// Each case damages one spot in a fresh copy of the recipes and builds level 1 alone. The run must
// fail, name the reason and leave no package behind.
TEST_F(ContentgenTest, BrokenRecipesFailTheBuildWithAReason) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    const char* message;
  };
  // Changes the first match only. If the text is no longer in the recipe the assertion reports it,
  // since an unchanged recipe would test nothing.
  auto replaceIn = [](const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string s((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos);
    s.replace(at, from.size(), to);
    // The temporary stream is flushed and closed at the end of this statement, so the generator
    // started afterwards reads the full text.
    std::ofstream(file) << s;
  };
  const Case cases[] = {
      {"two objects share a piece name",
       [&](const fs::path& src) { replaceIn(src / "find/objects.json", "\"青苹果\"", "\"苹果\""); },
       "name used twice"},
      {"an object the emoji artwork cannot draw",
       [&](const fs::path& src) { replaceIn(src / "find/objects.json", "\"1F34F\"", "\"E000\""); },
       "no picture"},
      {"an object named after an emoji the artwork does not have",
       [&](const fs::path& src) {
         // The key changes along with the value, so the entry now asks for its picture by emoji
         // name and not by code point.
         replaceIn(src / "find/objects.json", "\"cp\": \"1F34F\"", "\"emoji\": \"no-such-fruit\"");
       },
       "no picture"},
      {"two objects drawn from the same emoji",
       [&](const fs::path& src) {
         // Works only as long as another object in the recipe already draws the red apple, since
         // that is the picture this one must collide with.
         replaceIn(src / "find/objects.json", "\"cp\": \"1F34F\"", "\"emoji\": \"red-apple\"");
       },
       "picture used twice"},
      {"a level count that is not a number",
       [&](const fs::path& src) { replaceIn(src / "Config/LevelConfig.json", "90", "\"many\""); },
       "max_level_num"},
      {"an unknown scene",
       [&](const fs::path& src) { replaceIn(src / "find/levels.json", "\"garden\"", "\"moon\""); },
       "unknown theme"},
      {"a picture too narrow for its items",
       [&](const fs::path& src) {
         // At a width of 200 not one of the first level's 6 items finds room, hence "holds 0 of
         // its 6 items".
         replaceIn(src / "find/levels.json", "\"width\": 2160", "\"width\": 200");
       },
       "holds 0 of its 6 items"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path src = scratch_ / "src";
    // Rebuilt for each case so that the damage does not add up and each message comes from its own
    // fault.
    fs::remove_all(src);
    fs::create_directories(src);
    fs::copy(kContentSource / "find", src / "find");
    fs::copy(kContentSource / "Config", src / "Config");
    c.breakIt(src);
    ToolRun r = Contentgen("--source '" + src.string() + "' --out '" + (scratch_ / "out").string() +
                               "' --part levels --levels 1",
                           scratch_);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // The out folder is not cleared between cases, so a package left behind by an earlier case
    // would show up here as well.
    EXPECT_FALSE(fs::exists(scratch_ / "out/resource/Hollowcase/AssetBundle-Android/1"));
  }
}

TEST_F(ContentgenTest, WheelChancesThatAreNotAWholeTableFailTheConfig) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  // Raising 0.25 to 0.3 lifts a total of 1 to 1.05, the figure in the message. The comma in the
  // other two patterns keeps "0.2," from matching inside 0.25. They make the chance negative and
  // then turn it into a string.
  const Case cases[] = {
      {"\"pre\": 0.25", "\"pre\": 0.3", "chances add up to 1.05"},
      {"\"pre\": 0.2,", "\"pre\": -0.2,", "has a bad chance"},
      {"\"pre\": 0.2,", "\"pre\": \"0.2\",", "has a bad chance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    fs::path src = scratch_ / "src";
    fs::remove_all(src);
    fs::create_directories(src);
    fs::copy(kContentSource / "find", src / "find");
    fs::copy(kContentSource / "Config", src / "Config");
    std::ifstream in(src / "Config/TurnplateDatas.json");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(c.from).size(), c.to);
    std::ofstream(src / "Config/TurnplateDatas.json") << text;
    // Builds the config part alone, so a failure here cannot come from drawing pictures.
    ToolRun r = Contentgen(
        "--source '" + src.string() + "' --out '" + (scratch_ / "out").string() + "' --part config",
        scratch_);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    // The refused table must not reach the output, where the game could pick it up.
    EXPECT_FALSE(fs::exists(scratch_ / "out/assets/Config/TurnplateDatas.json"));
  }
}

// The recipes are intact here and only the artwork folder is empty, so the failure must come from
// the pictures. The message has to name the script that fetches them.
TEST_F(ContentgenTest, MissingArtworkStopsThePicturePartsAndSaysHowToFetchIt) {
  fs::create_directories(scratch_ / "empty");
  for (const char* part : {"levels", "ui"}) {
    SCOPED_TRACE(part);
    ToolRun r = Contentgen("--source '" + kContentSource.string() + "' --out '" +
                               (scratch_ / "out").string() + "' --part " + part +
                               " --levels 1 --emoji-art '" + (scratch_ / "empty").string() + "'",
                           scratch_);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("scripts/fetch_art.sh"), std::string::npos) << r.output;
  }
  // Checked once after the loop: both runs share the out folder, and neither may have left its
  // package or sprite there.
  EXPECT_FALSE(fs::exists(scratch_ / "out/resource/Hollowcase/AssetBundle-Android/1"));
  EXPECT_FALSE(fs::exists(scratch_ / "out/assets/Assets/ProjectRes/UI/icon_star.png"));
}

}  // namespace
