// Which strays a finished cat attraction brings: met cats and new ones by the counts before the
// draw, the tutorial cat alone while it was never met, and a second attraction while strays
// still wait, which must neither bring the same cat twice nor more cats than there are spots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "tests/game/cats/cat_game.h"

namespace {

using cats_test::CatGame;
using cats_test::kAdopted;
using cats_test::SavedCat;

struct DrawCase {
  const char* name;
  std::vector<SavedCat> saved;
  size_t met, fresh;  // strays expected from the met and the never-met cats
};

class StrayDraw : public ::testing::TestWithParam<DrawCase> {};

TEST_P(StrayDraw, BringsMetAndNewCatsByTheCountsBeforeTheDraw) {
  const DrawCase& c = GetParam();
  CatGame game;
  game.WriteHome(c.saved);
  game.Launch();
  std::set<std::string> met, fresh;
  for (const auto& r : game.npcs->LockCatItemData) met.insert(r->saveId);
  for (const auto& r : game.npcs->NoUnlockCatData) fresh.insert(r->saveId);
  game.Attract();
  size_t fromMet = 0, fromNew = 0;
  for (const std::string& id : game.Strays()) {
    fromMet += met.count(id);
    fromNew += fresh.count(id);
  }
  EXPECT_EQ(fromMet, c.met);
  EXPECT_EQ(fromNew, c.fresh);
  // Each stray holds a spot of its own; their arrival shows the capture event.
  std::set<Placeholder*> spots;
  for (size_t i = 0; i < game.Strays().size(); ++i)
    spots.insert(game.StrayCat(i)->placeholder.get());
  EXPECT_EQ(spots.size(), c.met + c.fresh);
  EXPECT_TRUE(game.ShownCapture());
}

INSTANTIATE_TEST_SUITE_P(
    Cats, StrayDraw,
    ::testing::Values(
        // One never met, two met: k1 = 2 met, k2 = 2 capped at the one new cat.
        DrawCase{"OneNewTwoMet",
                 {{"Cat_Tabby", kAdopted},
                  {"Cat_Grin", kAdopted},
                  {"Cat_Wry", kAdopted},
                  {"Cat_Black", 2},
                  {"Cat_Ginger", 4}},
                 2,
                 1},
        // Nobody met and five never met: k1 = 1 finds nothing, k2 = 3 new strays.
        DrawCase{"FiveNewNoneMet", {{"Cat_Tabby", kAdopted}}, 0, 3},
        // Three new, two met: one met stray and two new ones.
        DrawCase{
            "ThreeNewTwoMet", {{"Cat_Tabby", kAdopted}, {"Cat_Black", 1}, {"Cat_Ginger", 1}}, 1, 2},
        // Everyone met: k1 = 3 met strays, nothing new to draw.
        DrawCase{"AllMet",
                 {{"Cat_Tabby", kAdopted},
                  {"Cat_Black", 1},
                  {"Cat_Ginger", 1},
                  {"Cat_Grin", 1},
                  {"Cat_Heart", 1},
                  {"Cat_Wry", 1}},
                 3,
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrayDrawTutorial, TheNeverMetTutorialCatComesAloneToItsPlace) {
  CatGame game;
  game.Launch();
  ASSERT_TRUE(game.npcs->tutorialCat);
  game.npcs->SpawnVagrancyCats();
  ASSERT_EQ(game.Strays(), std::vector<std::string>{"Cat_Tabby"});
  // It starts at the tutorial's place, then takes a stray spot like any stray.
  const eng::Vec3 at = game.StrayCat(0)->transform()->position();
  EXPECT_NEAR(at.x, game.npcs->catTutorialPos.x, 1e-3);
  EXPECT_NEAR(at.y, game.npcs->catTutorialPos.y, 1e-3);
  ASSERT_TRUE(game.env.h().StepUntil([&] { return game.StraysSeated(); }, 1200));
  // A second attraction while it still waits brings nobody else.
  game.npcs->SpawnVagrancyCats();
  EXPECT_EQ(game.Strays(), std::vector<std::string>{"Cat_Tabby"});
}

TEST(StrayDrawAgain, ASecondAttractionSkipsWaitingStraysAndStopsAtTheFreeSpots) {
  CatGame game;
  game.WriteHome({{"Cat_Tabby", kAdopted}});
  game.Launch();
  const size_t spots = game.npcs->VagrancyCatPos.size();
  ASSERT_EQ(spots, 4u) << "the scene's stray spots";
  game.Attract();
  ASSERT_EQ(game.Strays().size(), 3u);
  eng::LogCapture log;
  game.Attract();
  game.npcs->SpawnVagrancyCats();  // every spot taken now
  const std::vector<std::string> strays = game.Strays();
  EXPECT_EQ(strays.size(), spots);
  EXPECT_EQ(std::set<std::string>(strays.begin(), strays.end()).size(), strays.size())
      << "a cat drawn twice";
  for (size_t i = 0; i < strays.size(); ++i) EXPECT_TRUE(game.StrayCat(i)->placeholder);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "free stray spots"));
  // Capturing one of them adopts it once.
  game.npcs->UnlockCat(std::static_pointer_cast<CatItemData>(game.npcs->VagrancyCats[0]->npcItem));
  EXPECT_EQ(std::count_if(game.npcs->UnlockCatItemData.begin(), game.npcs->UnlockCatItemData.end(),
                          [&](const auto& r) { return r->saveId == strays[0]; }),
            1);
  EXPECT_TRUE(game.Strays().empty());
}

}  // namespace
