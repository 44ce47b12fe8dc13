// Fetching and opening a find level's package: which level, the entry event, the interstitial
// rhythm, what each kind of bad package does, and letting go of the package afterwards.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/render/sprite.h"
#include "game/timers/count_down.h"
#include "game/ui/iaa_panel.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/param_names.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// Opens level `n` and closes it again at once, as a player who backs out would.
void EnterAndLeave(FindGame& game, int n) {
  // Callers start again from a state with no loader left, so a second Open cannot meet the old
  // level. The checks are gtest ASSERTs inside a helper: a failure returns from this helper only,
  // and the calling test runs on.
  game.Open(n);
  ASSERT_TRUE(game.WaitPlayable());
  TopUIController::instance->Back();
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
}

// The folder holds no package but 90, so the level can become playable only if 95 was cut down to
// 90 before the package address was put together.
TEST(FindLoader, APastTheEndLevelPlaysTheLastOne) {
  FindGame game;
  game.packages.Put(90, Package(90, FourItems()));
  game.Boot();
  eng::LogCapture log;
  ASSERT_TRUE(game.OpenAndPlay(95));
  EXPECT_EQ(LoadLevelData::instance->currentLevel, 90);
  EXPECT_TRUE(log.Contains(
      "levelBundle , load bundle url :" + LoadLevelData::instance->levelDatatUrl + "90"));
  // One entry is reported, under the number that is played and not the one asked for: look_90, not
  // look_95.
  auto entries = game.Events("enter_level");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["properties"].dump(), R"({"level_name":"look_90"})");
}

// Shares its rule with the next two tests: PlayInterstitialNum goes up by one per entry, and an
// entry that brings it to a multiple of three offers the advert. From a fresh store four entries
// give 1, 2, 3, 4, so the third one shows it.
TEST(FindLoader, EveryThirdEntryOffersAnInterstitialWhenOneIsReady) {
  FindGame game(1, 1);
  game.packages.Put(2, Package(2, FourItems()));
  game.Boot();
  std::vector<bool> shown;
  for (int i = 0; i < 4; ++i) {
    game.Open(2);
    // The advert comes when the level has opened, not while its package is on the way.
    game.h().StepUntil(
        [] {
          // The instance is read afresh at each step, since it is null until the loader exists.
          auto* l = LoadLevelData::instance.get();
          return l && l->state() == LoadLevelData::LoadState::Parsed;
        },
        600);
    // Sampled before WaitPlayable runs the game on, because an advert may have ended by the time
    // the level is playable.
    shown.push_back(game.desktop->ads().showing() == sdk::AdKind::Interstitial);
    ASSERT_TRUE(game.WaitPlayable());
    TopUIController::instance->Back();
    // The old loader must be gone before the next Open; otherwise the wait above could be met by
    // its Parsed state and sample too early.
    ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
    game.h().Advance(2);
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));
  // Showing the advert does not reset the count: it reads 4 after four entries, not 1.
  EXPECT_EQ(game.env.prefs().GetInt("PlayInterstitialNum"), 4);
}

// The stored 2 makes the first entry the third one. The count becomes 3 and the offer is logged,
// though no advert can be shown; the next entry makes it 4, which is no multiple of three and logs
// nothing.
TEST(FindLoader, WithNoInterstitialReadyTheCountStillAdvancesFromWhereItWas) {
  FindGame game(1, 0);
  game.packages.Put(2, Package(2, FourItems()));
  game.Boot();
  game.env.prefs().SetInt("PlayInterstitialNum", 2);  // left by an earlier run
  eng::LogCapture log;
  EnterAndLeave(game, 2);
  EXPECT_TRUE(log.Contains("PlayInterstitialNum----3"));
  EXPECT_NE(game.desktop->ads().showing(), sdk::AdKind::Interstitial);
  // Without this the line logged by the first entry would still be found, and the check after the
  // second entry would fail.
  log.Clear();
  EnterAndLeave(game, 2);
  EXPECT_FALSE(log.Contains("PlayInterstitialNum----"));
  EXPECT_EQ(game.env.prefs().GetInt("PlayInterstitialNum"), 4);
}

// The advert is given four seconds so that it still covers the level once the level is playable.
// That leaves a moment in which the clock can be seen not yet started.
TEST(FindLoader, TheLevelClockWaitsForTheEntryInterstitial) {
  FindGame game(1, 1, {}, {}, /*advertSeconds=*/4);
  game.packages.Put(2, Package(2, FourItems()));
  game.Boot();
  // One short of a multiple of three, so this single entry brings the advert.
  game.env.prefs().SetInt("PlayInterstitialNum", 2);
  ASSERT_TRUE(game.OpenAndPlay(2));
  ASSERT_EQ(game.desktop->ads().showing(), sdk::AdKind::Interstitial);
  CountDown* timer = TopUIController::instance->countDown.get();
  EXPECT_TRUE(timer->countDownName.empty());  // not started while the advert covers the level
  ASSERT_TRUE(
      game.h().StepUntil([&] { return game.desktop->ads().showing() == sdk::AdKind::None; }, 600));
  // A few steps for the end of the advert to reach the level and start the clock.
  game.h().Step(3);
  EXPECT_EQ(timer->countDownName, "FindGame");
  // The full ninety seconds are there: none of the advert's four were taken from the player.
  EXPECT_EQ(timer->shownText(), "01:30");
}

// The third argument of Package names the pictures to leave out, here the key's. The layout still
// lists the key, so its piece and cell are built without a sprite.
TEST(FindLoader, AMissingPictureLeavesThatPieceEmptyAndTheLevelPlayable) {
  FindGame game;
  game.packages.Put(2, Package(2, FourItems(), {"key"}));
  game.Boot();
  ASSERT_TRUE(game.OpenAndPlay(2));
  ScrapItem* key = FindGame::Piece("key");
  ASSERT_TRUE(key);
  auto* picture = key->scrapImage->GetComponent<eng::UiImage>();
  EXPECT_FALSE(picture->sprite());
  // The cell hides its image when it has no picture. The cup's cell is the control: the other
  // items are not affected.
  EXPECT_FALSE(FindGame::Cell("key")->itemImage->gameObject()->activeSelf());
  EXPECT_TRUE(FindGame::Cell("cup")->itemImage->gameObject()->activeSelf());
  game.TapPiece("key");  // its place can still be tapped
  EXPECT_TRUE(key->isCompleted);
}

TEST(FindLoader, LeavingTheLevelLetsGoOfThePackageAndItsPictures) {
  FindGame game;
  game.packages.Put(2, Package(2, FourItems()));
  game.Boot();
  ASSERT_TRUE(game.OpenAndPlay(2));
  // The test keeps its own reference so the sprite object outlives the level. What is checked at
  // the end is then the release of the pixels, not the end of the sprite.
  std::shared_ptr<eng::Sprite> held =
      FindGame::Piece("backdrop")->scrapImage->GetComponent<eng::UiImage>()->sprite();
  // The image has to be present now, or finding it absent after leaving would prove nothing.
  ASSERT_TRUE(held && held->texture->image());
  eng::LogCapture log;
  TopUIController::instance->Back();
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  EXPECT_TRUE(log.Contains("unload find AB ----> "));
  EXPECT_FALSE(held->texture->image());  // the pixels went with the package
}

// What a package can be instead of a level, and what the player then sees.
struct BadPackage {
  // Labels the case in failure messages and, through param_names, in the test's name. Two cases
  // must not turn into the same name, as gtest requires unique ones.
  const char* what;
  // Prepares the bad input before Boot, either by writing to the package folder or by changing
  // where the game fetches from. Doing nothing is a case too: no package at all.
  std::function<void(find_test::PackageFolder&, FindGame&)> put;
  // Text that must appear in the log at Error level; it tells which stage refused the package.
  const char* logged;
};

// gtest finds this by argument lookup, so it has to stay in the namespace of BadPackage. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const BadPackage& c, std::ostream* os) {
  *os << c.what;
}

class FindLoaderFailure : public ::testing::TestWithParam<BadPackage> {};

// Runs one bad package through the whole visit: failure, notice, a dead level behind it, then
// home. The same outcome is expected of each case, and only the logged text differs.
TEST_P(FindLoaderFailure, ShowsTheNoticeBuildsNothingAndKeepsThePlayersState) {
  FindGame game;
  GetParam().put(game.packages, game);
  game.Boot();
  GameDataManager& store = game.store();
  // Taken after Boot and before the level is opened, so anything the failed visit spends or grants
  // shows up in the comparisons at the end.
  const int stars = store.GetStar(), stamina = store.GetPhysicalPower(),
            progress = store.GetLookLevel(), props = store.GetTipsProp();
  eng::LogCapture log;
  game.Open(2);
  ASSERT_TRUE(game.h().StepUntil(
      [] {
        auto* l = LoadLevelData::instance.get();
        return l && l->state() == LoadLevelData::LoadState::Failed;
      },
      900))
      << GetParam().what;
  game.h().Advance(1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, GetParam().logged)) << GetParam().what;
  EXPECT_TRUE(game.PromptShows(ItemType::None)) << GetParam().what;
  EXPECT_TRUE(GameViewController::Instance->Pieces().empty());
  EXPECT_TRUE(TopUIController::instance->topScrapListObj.empty());
  // Waits past the normal start delay, so a timer that was merely late would be caught here.
  game.h().Advance(TopUIController::kStartDelay + 1);
  TopUIController* top = TopUIController::instance.get();
  EXPECT_TRUE(top->countDown->countDownName.empty());  // no timer, and none shown behind
  EXPECT_FALSE(top->timerGroup->activeInHierarchy());
  // Nothing to point at: the magnifier is off and spends nothing.
  EXPECT_FALSE(top->PropButton->interactable());
  // Pressed although it is not interactable, and followed by more than a whole cool-down, so a
  // delayed spend would show in the count as well.
  top->PropButton->Press();
  game.h().Advance(TopUIController::kHintCooldown + 1);
  EXPECT_EQ(store.GetTipsProp(), props);

  // The prompt's button takes the player home; nothing of theirs has changed.
  game.Press(game.panels().iaa_panel->okButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
  EXPECT_FALSE(MainManager::Instance->isGame);
  EXPECT_EQ(store.GetStar(), stars);
  EXPECT_EQ(store.GetPhysicalPower(), stamina);
  EXPECT_EQ(store.GetLookLevel(), progress);
  EXPECT_EQ(store.GetTipsProp(), props);
  std::ifstream saved(game.env.File("mossgateData"));
  // A file that is missing, empty or cut short is not accepted as JSON, so this also proves that
  // the save exists and is complete.
  EXPECT_TRUE(nlohmann::json::accept(saved));
}

// Works on its own copy, so the caller's bytes stay whole. An odd size rounds down: 7 bytes leave
// 3.
std::vector<uint8_t> Half(std::vector<uint8_t> bytes) {
  bytes.resize(bytes.size() / 2);
  return bytes;
}

// The cases go by how far the package gets. The first four never yield an opened package, the next
// two open but hold a layout of the wrong shape, and the last opens without the layout that level
// 2 looks for.
INSTANTIATE_TEST_SUITE_P(
    BadInput, FindLoaderFailure,
    ::testing::Values(
        BadPackage{"server unreachable",
                   [](find_test::PackageFolder&, FindGame& g) {
                     // The folder is left alone; here the request itself has to fail.
                     g.RedirectPackages(
                         "http://127.0.0.1:9/resource/Hollowcase/AssetBundle-Android/");
                   },
                   "AB包为空"},
        BadPackage{"no package for the level", [](find_test::PackageFolder&, FindGame&) {},
                   "AB包为空"},
        BadPackage{
            "truncated package",
            [](find_test::PackageFolder& p, FindGame&) { p.Put(2, Half(Package(2, FourItems()))); },
            "AB包为空"},
        BadPackage{"not a package at all",
                   [](find_test::PackageFolder& p, FindGame&) {
                     // An error page that arrives as if it were the package: the download has
                     // bytes, but they cannot be opened as one.
                     std::string page = "<html><body>404 Not Found</body></html>";
                     p.Put(2, {page.begin(), page.end()});
                   },
                   "AB包为空"},
        BadPackage{"layout without skins",
                   [](find_test::PackageFolder& p, FindGame&) {
                     // The fourth argument replaces the layout text. This one is valid JSON, so
                     // parsing succeeds and it is the lack of "skins" that must be noticed.
                     p.Put(2, Package(2, FourItems(), {}, std::string(R"({"default": {}})")));
                   },
                   "关卡布局格式错误"},
        BadPackage{"entry with two members",
                   [](find_test::PackageFolder& p, FindGame&) {
                     // The backdrop entry has two members, a and b, so it is not clear which one
                     // places the piece. The layout is refused rather than one of them being
                     // picked.
                     p.Put(2, Package(2, FourItems(), {},
                                      std::string(R"({"skins": {"default": {"backdrop":
                                        {"a": {"x": 0}, "b": {"x": 1}}}}})")));
                   },
                   "关卡布局格式错误"},
        BadPackage{"layout missing from the package",
                   [](find_test::PackageFolder& p, FindGame&) {
                     // A package of another level number: its layout has the wrong name.
                     p.Put(2, Package(3, FourItems()));
                   },
                   "关卡布局缺失"}),
    [](const ::testing::TestParamInfo<BadPackage>& info) {
      // gtest allows only letters, digits and underscores in these names, while the labels contain
      // spaces.
      return param_names::FromText(info.param.what);
    });

}  // namespace
