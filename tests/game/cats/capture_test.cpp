// Answering a capture event on the pet-cat panel: the carousel, the stroke that adopts a cat and
// sends the others out, the stroke that falls short, the advert stroke that completes and the
// one that does not, a stroke with nobody there, and saves the start must survive.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/guidance/tutorial_manager.h"
#include "tests/game/cats/cat_game.h"

namespace {

using cats_test::CatGame;
using cats_test::kAdopted;
using cats_test::SavedCat;

// Ginger (10 to adopt) met at 8 and four cats never met: a stray wave of Ginger and two new cats,
// Ginger first.
const std::vector<SavedCat> kGingerAtEight = {{"Cat_Tabby", kAdopted}, {"Cat_Ginger", 8}};

void AttractAndOpen(CatGame& game) {
  game.Attract();
  game.AnswerCapture();
  ASSERT_TRUE(game.pet->IsShown());
}

TEST(PetCat, StrokingToTheMaximumAdoptsTheCatAndTheOthersWalkOut) {
  CatGame game;
  game.WriteHome(kGingerAtEight);
  game.Launch();
  AttractAndOpen(game);
  ASSERT_EQ(game.Strays().size(), 3u);
  ASSERT_EQ(game.Strays()[0], "Cat_Ginger");
  EXPECT_EQ(TutorialManager::Instance->calls.Lines().back(), "CompleteTutorial 404");
  PetCatItem* ginger = game.pet->catteryItems[0].get();
  EXPECT_EQ(game.shell->Text(ginger->bar_text), "8/10");

  game.shell->Tap(ginger);  // bring it to the centre
  EXPECT_EQ(game.pet->index, 0);
  game.env.h().Advance(0.6);
  game.shell->Tap(game.pet->fondle_button.get());

  EXPECT_EQ(game.SavedProgress("Cat_Ginger"), 10);
  EXPECT_EQ(game.shell->Text(ginger->bar_text), "10/10");
  EXPECT_FALSE(game.ShownCapture()) << "the capture event was put back";
  EXPECT_TRUE(game.Strays().empty());
  ASSERT_EQ(game.npcs->UnlockCatItemData.back()->saveId, "Cat_Ginger");
  game.env.h().Advance(1);
  EXPECT_FALSE(game.pet->IsShown());

  // The two others walk out of the door and are gone; Ginger roams with the resident Tabby.
  ASSERT_TRUE(game.env.h().StepUntil([&] { return game.CatsOut().size() == 2; }, 3000));
  CatController* adopted = nullptr;
  for (CatController* c : game.CatsOut())
    if (c->npcItem->npcItem->saveId == "Cat_Ginger") adopted = c;
  ASSERT_TRUE(adopted);
  EXPECT_FALSE(adopted->isvagrancy);
  EXPECT_FALSE(adopted->placeholder);
  // Walk, rest five seconds, walk on (timed from the start of a rest).
  ASSERT_TRUE(game.env.h().StepUntil([&] { return adopted->state() == CatStates::AIWalk; }, 3000));
  ASSERT_TRUE(game.env.h().StepUntil([&] { return adopted->state() == CatStates::AIIdle; }, 3000));
  const eng::Vec3 rested = adopted->transform()->position();
  game.env.h().Advance(4.8);
  EXPECT_EQ(adopted->state(), CatStates::AIIdle);
  game.env.h().Advance(0.4);
  EXPECT_EQ(adopted->state(), CatStates::AIWalk);
  ASSERT_TRUE(game.env.h().StepUntil(
      [&] {
        const eng::Vec3 p = adopted->transform()->position();
        return std::abs(p.x - rested.x) + std::abs(p.y - rested.y) > 0.3f;
      },
      1200));
}

TEST(PetCat, AShortStrokeSavesTheProgressAndEveryStrayLeavesUntilTheNextStart) {
  CatGame game;
  game.WriteHome(kGingerAtEight);
  game.Launch();
  AttractAndOpen(game);
  // The centre place holds the second stray, a cat never met before.
  const std::string newcomer = game.Strays()[1];
  game.shell->Tap(game.pet->fondle_button.get());
  EXPECT_EQ(game.SavedProgress(newcomer), 2);
  EXPECT_EQ(game.SavedProgress("Cat_Ginger"), 8);
  EXPECT_TRUE(game.Strays().empty());
  ASSERT_TRUE(game.env.h().StepUntil([&] { return game.CatsOut().size() == 1; }, 3000));
  // Still never met in this run; the next start reads it as met.
  auto inList = [&](const auto& list) {
    for (const auto& r : list)
      if (r->saveId == newcomer) return true;
    return false;
  };
  EXPECT_TRUE(inList(game.npcs->NoUnlockCatData));
  game.shell.reset();
  game.env.Restart(eng::Harness::DefaultStart());
  game.Launch();
  EXPECT_TRUE(inList(game.npcs->LockCatItemData));
}

TEST(PetCat, TheAdvertStrokeAddsFiveOnceTheVideoIsWatched) {
  CatGame game;
  game.WriteHome(kGingerAtEight);
  game.Launch();
  AttractAndOpen(game);
  const std::string centre = game.Strays()[1];
  game.shell->Tap(game.pet->fondleAd_button.get());
  // The event is put back at once; the stroke waits for the video.
  EXPECT_FALSE(game.ShownCapture());
  EXPECT_EQ(game.SavedProgress(centre), std::nullopt);
  game.env.h().Advance(3);
  EXPECT_EQ(game.SavedProgress(centre), 5);
  EXPECT_FALSE(game.pet->IsShown());
  const auto ads = game.Events({"FinishAD"});
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_NE(ads[0].find("Cat_Fondle"), std::string::npos);
}

TEST(PetCat, AnAdvertStrokeThatDoesNotCompleteShowsTheCaptureEventAgain) {
  CatGame game;
  game.WriteHome(kGingerAtEight);
  game.Launch({.desktopSdk = true, .fillRate = 0, .videoSeconds = 1});
  AttractAndOpen(game);
  EventItemData* capture = game.ShownCapture();
  game.shell->Tap(game.pet->fondleAd_button.get());
  game.env.h().Advance(3);
  EXPECT_EQ(game.ShownCapture(), capture) << "the capture event is shown again";
  // Nothing stroked, nobody sent away: the strays still wait for an answer.
  EXPECT_EQ(game.SavedProgress("Cat_Ginger"), 8);
  EXPECT_EQ(game.Strays().size(), 3u);
  EXPECT_FALSE(game.pet->IsShown());
}

TEST(PetCat, StrokingWithNoStrayDoesNothing) {
  CatGame game;
  game.WriteHome(kGingerAtEight);
  game.Launch();
  game.OpenPetCat();
  const std::string savedBefore = game.Home().dump();
  eng::LogCapture log;
  game.shell->Tap(game.pet->fondle_button.get());
  game.shell->Tap(game.pet->fondleAd_button.get());
  game.env.h().Advance(2);
  EXPECT_EQ(game.Home().dump(), savedBefore);
  EXPECT_TRUE(game.Events({"ShowAD"}).empty());
  EXPECT_TRUE(game.pet->IsShown());
  for (auto& row : game.pet->catteryItems) EXPECT_FALSE(row->icon->gameObject()->activeSelf());
}

// The carousel: after each tap on a row, the place (0 left, 1 centre, 2 right) of rows 0, 1, 2.
struct CarouselCase {
  std::vector<int> taps;
  std::array<int, 3> places;
};

TEST(PetCat, TheTappedRowAlwaysEndsInTheCentre) {
  const CarouselCase cases[] = {{{2}, {2, 0, 1}},
                                {{0}, {1, 2, 0}},
                                {{2, 0}, {1, 2, 0}},
                                {{0, 2}, {2, 0, 1}},
                                {{1}, {0, 1, 2}}};
  CatGame game;
  game.WriteHome(kGingerAtEight);
  game.Launch();
  game.Attract();
  for (const CarouselCase& c : cases) {
    game.OpenPetCat();
    for (int tap : c.taps) {
      game.shell->Tap(game.pet->catteryItems[static_cast<size_t>(tap)].get());
      game.env.h().Advance(0.6);
    }
    for (size_t row = 0; row < 3; ++row) {
      eng::Transform* t = game.pet->catteryItems[row]->transform();
      const eng::Vec3 want = game.pet->pos[static_cast<size_t>(c.places[row])];
      EXPECT_NEAR(t->localPosition().x, want.x, 0.5f) << "row " << row << " tap " << c.taps[0];
      EXPECT_NEAR(t->localScale().x, c.places[row] == 1 ? 1.f : 0.8f, 1e-3);
    }
    // Back to the opening layout for the next case.
    game.shell->Tap(game.pet->catteryItems[1].get());
    game.env.h().Advance(0.6);
    game.pet->Close();
    game.env.h().Advance(1);
  }
}

TEST(CatSave, AnUnknownCatAndProgressAboveTheMaximumStartWithoutLoss) {
  CatGame game;
  game.WriteHome({{"Cat_Ghost", 3}, {"Cat_Tabby", kAdopted}, {"Cat_Ginger", 250, 7}});
  game.Launch();
  // Ginger counts as adopted, with its saved closeness; the unknown record is kept.
  bool ginger = false;
  for (const auto& r : game.npcs->UnlockCatItemData)
    if (r->saveId == "Cat_Ginger") ginger = r->currentFavorability == 7;
  EXPECT_TRUE(ginger);
  EXPECT_EQ(game.CatsOut().size(), 2u);
  game.Attract();  // a save is written when a stray is stroked
  game.OpenPetCat();
  game.shell->Tap(game.pet->fondle_button.get());
  EXPECT_EQ(game.SavedProgress("Cat_Ghost"), 3);
  EXPECT_EQ(game.SavedProgress("Cat_Ginger"), 250);
}

}  // namespace
