// Next and Try again on puzzle and imagination results: where Next leads, when it asks for the
// unlock advert first, what that advert does, and that a blocked press changes no level number.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/base/scene_names.h"
#include "tests/game/levels_special/special_fixture.h"

namespace {

using special_test::SpecialGame;

class SpecialResults : public ::testing::Test {
 protected:
  explicit SpecialResults(double adFillRate = 1) : game(adFillRate) {}
  void SetUp() override { game.Boot(); }

  // Wins `level` of that series, played in its own scene (the imagination scene is the
  // stand-in the game registers until imagination levels exist).
  void Win(LevelType kind, int level) {
    if (kind == LevelType::Storage) {
      game.g.Open(level);
      ASSERT_TRUE(game.WaitPuzzle(level));
    } else {
      game.store().currentImaginationLevel = level;
      MainManager::Instance->CloseMain();
      game.g.game.panels().LoadSceneAdditive(scene_names::kImaginationScene);
      ASSERT_TRUE(game.h().StepUntil([&] { return game.g.game.panels().loadFinish; }, 300));
    }
    game.results().LevelWin(kind, 12);
    game.h().Advance(1);
  }
  int Current(LevelType kind) {
    return kind == LevelType::Storage ? game.store().currentStorageLevel
                                      : game.store().currentImaginationLevel;
  }
  const LevelSlot& Slot(LevelType kind, int level) {
    const auto& data = *SpecialGame::panel().specialItemData;
    return (kind == LevelType::Storage ? data.StorageLevels
                                       : data.ImaginationLevels)[static_cast<size_t>(level)];
  }
  // True once `level` is being played in a fresh scene (or, for imagination, asked for).
  bool Plays(LevelType kind, int level, size_t linkCallsBefore, LoadPuzzleLevelData* old) {
    if (kind == LevelType::Storage)
      return game.h().StepUntil(
          [&] {
            auto* l = LoadPuzzleLevelData::instance.get();
            return l && l != old && l->levelLoadFinished && l->currentLevel == level;
          },
          600);
    game.h().Advance(2);
    return special_links::calls.calls().size() == linkCallsBefore + 1 &&
           special_links::calls.Lines().back() == "EnterImaginationLevel " + std::to_string(level);
  }
  nlohmann::json Unlocks(LevelType kind) {
    return game.Saved()[kind == LevelType::Storage ? "tidyUpLevelsList" : "dramaLevelsList"];
  }

  SpecialGame game;
};

class SpecialResultsWithoutAdverts : public SpecialResults {
 protected:
  SpecialResultsWithoutAdverts() : SpecialResults(0) {}
};

enum class Then { Plays, AsksTheUnlockAdvert, Nothing };

struct NextCase {
  const char* name;
  LevelType kind;
  int level;
  bool nextUnlocked;
  int findProgress;  // the find level the player is on: not a limit for either series
  bool badge;
  Then then;
};

const NextCase kNextCases[] = {
    {"puzzle, next locked", LevelType::Storage, 0, false, 1, true, Then::AsksTheUnlockAdvert},
    {"puzzle, next open", LevelType::Storage, 1, true, 1, false, Then::Plays},
    {"last puzzle", LevelType::Storage, 3, false, 1, false, Then::Nothing},
    {"imagination past find level 3", LevelType::Imagination, 0, true, 10, false, Then::Plays},
    {"imagination, next locked", LevelType::Imagination, 2, false, 1, true,
     Then::AsksTheUnlockAdvert},
    {"last imagination level", LevelType::Imagination, 5, false, 1, false, Then::Nothing},
};

TEST_F(SpecialResults, NextFollowsTheSeriesAndItsUnlocks) {
  for (const NextCase& c : kNextCases) {
    SCOPED_TRACE(c.name);
    game.store().currentLookLevel = c.findProgress;
    if (c.nextUnlocked) {
      if (c.kind == LevelType::Storage)
        game.store().SetTidyUpLevel(c.level + 1);
      else
        game.store().SetDramaLevelUnlock(c.level + 1);
    }
    const nlohmann::json unlocksBefore = Unlocks(c.kind);
    // The slot of another series was handed over last; the win still describes its own level.
    game.results().Init(std::make_shared<LevelSlot>(Slot(LevelType::Imagination, 4)));
    Win(c.kind, c.level);
    ASSERT_TRUE(game.results().IsShown());
    EXPECT_EQ(game.results().winDes->text(), Slot(c.kind, c.level).levelDes);
    EXPECT_EQ(game.results().nextAD->activeSelf(), c.badge);

    const size_t adverts = game.g.game.Events("ShowAD").size();
    const size_t nexts = game.g.game.Events("click_nextlevel").size();
    const size_t links = special_links::calls.calls().size();
    LoadPuzzleLevelData* played = LoadPuzzleLevelData::instance.get();
    game.Press(game.results().nextButton);
    switch (c.then) {
      case Then::Nothing:
        game.h().Advance(2);
        EXPECT_TRUE(game.results().IsShown());
        EXPECT_EQ(Current(c.kind), c.level);
        EXPECT_EQ(game.g.game.Events("ShowAD").size(), adverts);
        EXPECT_EQ(game.g.game.Events("click_nextlevel").size(), nexts);
        game.Press(game.results().closeButton);
        game.h().Advance(3);
        continue;
      case Then::AsksTheUnlockAdvert:
        EXPECT_EQ(game.AdvertsShown("Unlock_Storage"), 1 + (c.kind == LevelType::Imagination));
        // Nothing moves on while the advert plays.
        EXPECT_EQ(Current(c.kind), c.level);
        EXPECT_TRUE(game.results().IsShown());
        game.h().Advance(1.5);  // the advert plays to its end
        {
          nlohmann::json expected = unlocksBefore;
          expected.push_back(c.level + 1);
          EXPECT_EQ(Unlocks(c.kind), expected);
        }
        break;
      case Then::Plays:
        EXPECT_EQ(game.g.game.Events("ShowAD").size(), adverts);
        break;
    }
    EXPECT_TRUE(Plays(c.kind, c.level + 1, links, played));
    EXPECT_EQ(Current(c.kind), c.level + 1);
    EXPECT_FALSE(game.results().IsShown());
    auto clicks = game.g.game.Events("click_nextlevel");
    ASSERT_EQ(clicks.size(), nexts + 1);
    EXPECT_EQ(clicks.back()["properties"]["level_name"], LevelTypeName(c.kind));
    // Back home for the next case (an imagination level has no scene of its own yet).
    if (LoadPuzzleLevelData::instance) {
      game.results().LevelFial(c.kind);
      game.h().Advance(1);
      game.Press(game.results().closeButton);
      game.h().Advance(3);
    }
  }
}

TEST_F(SpecialResults, TheBadgeFollowsTheNextLevelOnEveryWin) {
  Win(LevelType::Storage, 0);
  EXPECT_TRUE(game.results().nextAD->activeSelf());
  game.store().SetTidyUpLevel(1);
  Win(LevelType::Storage, 0);  // a repeated win: no stars, but the badge is redrawn
  EXPECT_FALSE(game.results().reward->activeSelf());
  EXPECT_FALSE(game.results().nextAD->activeSelf());
}

TEST_F(SpecialResultsWithoutAdverts, ABlockedNextSkipsNoLevelAndTryAgainReplaysTheSameOne) {
  Win(LevelType::Storage, 0);
  for (int press = 0; press < 3; ++press) {
    game.Press(game.results().nextButton);
    game.h().Advance(1);
  }
  EXPECT_EQ(game.store().currentStorageLevel, 0);
  EXPECT_EQ(Unlocks(LevelType::Storage), nlohmann::json::array());
  if (IAAPanel* prompt = game.g.game.panels().iaa_panel.get(); prompt && prompt->IsShown()) {
    game.Press(prompt->backButton);
    game.h().Advance(1);
  }
  // Played again and lost: the loss and Try again are still about level 0.
  game.results().LevelFial(LevelType::Storage);
  game.h().Advance(1);
  auto losses = game.g.game.Events("Fail_Level");
  ASSERT_EQ(losses.size(), 1u);
  EXPECT_EQ(losses[0]["properties"]["LevelName"], "Storage0");
  LoadPuzzleLevelData* old = LoadPuzzleLevelData::instance.get();
  game.Press(game.results().tryAgainButton);
  ASSERT_TRUE(game.h().StepUntil(
      [&] {
        auto* l = LoadPuzzleLevelData::instance.get();
        return l && l != old && l->levelLoadFinished;
      },
      600));
  EXPECT_EQ(LoadPuzzleLevelData::instance->currentLevel, 0);
}

}  // namespace
