// What entering a find level costs when the level does or does not arrive: the player taps the
// cell, watches the stamina marker, and either plays (the 5 stamina are spent for good, whatever
// happens in the level) or meets the failure notice (the 5 come back, once, and the entry neither
// counts towards nor plays the entry advert).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/assets/bundle_writer.h"
#include "engine/core/time.h"
#include "game/ui/iaa_panel.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

int SavedStamina(FindGame& game) {
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
  return saved["strength"];
}

struct FailedEntry {
  const char* what;
  std::function<void(find_test::PackageFolder&)> put;
};

class FindEntryThatFails : public ::testing::TestWithParam<FailedEntry> {};

TEST_P(FindEntryThatFails, GivesTheStaminaBackOnceAndPlaysNoAdvert) {
  FindGame game(1, /*interstitialFillRate=*/1);
  GetParam().put(game.packages);
  game.Boot();
  // The next entry would be the third, which offers the advert.
  game.env.prefs().SetInt("PlayInterstitialNum", 2);
  GameDataManager& store = game.store();
  store.mossgateData.levelProgress = 2;
  const int before = store.GetPhysicalPower();

  ASSERT_TRUE(game.EnterFromTheHome(2)) << GetParam().what;
  EXPECT_EQ(store.GetPhysicalPower(), before - 5);  // paid on entry, as always
  ASSERT_TRUE(game.WaitFailed()) << GetParam().what;
  game.h().Advance(1);
  EXPECT_TRUE(game.PromptShows(ItemType::None));
  EXPECT_EQ(store.GetPhysicalPower(), before) << GetParam().what;
  EXPECT_EQ(SavedStamina(game), before);
  EXPECT_NE(game.desktop->ads().showing(), sdk::AdKind::Interstitial);
  EXPECT_EQ(game.env.prefs().GetInt("PlayInterstitialNum"), 2);

  // Home through the notice: nothing more comes back on the way.
  game.Press(game.panels().iaa_panel->okButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
  EXPECT_EQ(store.GetPhysicalPower(), before);
  EXPECT_EQ(SavedStamina(game), before);

  // The next entry that opens is the one that counts as the third.
  game.packages.Put(2, Package(2, FourItems()));
  game.Open(2);
  ASSERT_TRUE(game.h().StepUntil(
      [] {
        auto* l = LoadLevelData::instance.get();
        return l && l->state() == LoadLevelData::LoadState::Parsed;
      },
      600));
  EXPECT_EQ(game.desktop->ads().showing(), sdk::AdKind::Interstitial);
  EXPECT_EQ(game.env.prefs().GetInt("PlayInterstitialNum"), 3);
}

std::vector<uint8_t> WithoutLayout() {
  return *eng::WriteBundle(
      {{LoadLevelData::PackageAssetFolder(2) + "backdrop.png", find_test::Png(40, 40, 90)}});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FindEntryThatFails,
    ::testing::Values(FailedEntry{"no package on the server", [](find_test::PackageFolder&) {}},
                      FailedEntry{"not a package",
                                  [](find_test::PackageFolder& p) {
                                    std::string page = "<html>gateway</html>";
                                    p.Put(2, {page.begin(), page.end()});
                                  }},
                      FailedEntry{"package without its layout",
                                  [](find_test::PackageFolder& p) { p.Put(2, WithoutLayout()); }},
                      FailedEntry{"layout outside the format",
                                  [](find_test::PackageFolder& p) {
                                    p.Put(2, Package(2, FourItems(), {},
                                                     std::string(R"({"skins": 3})")));
                                  }}),
    [](const ::testing::TestParamInfo<FailedEntry>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name.push_back(*c);
      return name;
    });

// Leaving or losing a level that did open is not a failure of the entry: nothing comes back.
TEST(FindEntryThatOpens, KeepsTheCostWhenThePlayerLeavesOrLoses) {
  FindGame game;
  game.packages.Put(2, Package(2, FourItems()));
  game.Boot();
  GameDataManager& store = game.store();
  store.mossgateData.levelProgress = 2;
  const int before = store.GetPhysicalPower();
  const double start = eng::Time::time();

  // Back out at once.
  ASSERT_TRUE(game.EnterFromTheHome(2));
  ASSERT_TRUE(game.WaitPlayable());
  TopUIController::instance->Back();
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);
  EXPECT_EQ(store.GetPhysicalPower(), before - 5);

  // Run out of time. A point of stamina comes back by itself every minute below the full level.
  ASSERT_TRUE(game.EnterFromTheHome(2));
  ASSERT_TRUE(game.WaitPlayable());
  game.h().Advance(TopUIController::kLevelSeconds + 1);
  ASSERT_TRUE(game.results().IsShown());
  EXPECT_TRUE(game.results().failPanel->activeSelf());
  const int refilled = static_cast<int>((eng::Time::time() - start) / 60) + 1;
  EXPECT_GE(store.GetPhysicalPower(), before - 10);
  EXPECT_LE(store.GetPhysicalPower(), before - 10 + refilled);
  EXPECT_EQ(SavedStamina(game), store.GetPhysicalPower());
}

}  // namespace
