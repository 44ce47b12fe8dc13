// The special-levels panel as the player meets it: which cells are open, what a locked cell and
// its advert button do, entering a level without stamina, and the bottom advert's five views.
#include <gtest/gtest.h>

#include "engine/prefab/prefabs.h"
#include "engine/ui/button.h"
#include "game/ui/game_prefabs.h"
#include "tests/game/levels_special/special_fixture.h"

namespace {

using special_test::SpecialGame;

// Each test gets its own SpecialGame, so saves and advert counts start afresh. The
// special_links::calls log sits outside the fixture, so a test has to compare its size with one
// taken earlier.
class SpecialPanel : public ::testing::Test {
 protected:
  void SetUp() override { game.Boot(); }
  SpecialGame game;
};

struct CellLook {
  bool open;  // cover hidden and the cell's own button on
  bool advertButton;
};

// The cover and the cell's own button must always disagree. If they agree, the test is marked
// failed with the level id but goes on, and the returned look follows the cover.
CellLook LookOf(SpecialBaseItem& cell) {
  const bool cover = cell.level_mask->activeSelf();
  EXPECT_EQ(cover, !cell.self_button->interactable()) << "level " << cell.level_id;
  // activeInHierarchy also needs every parent to be active, so a button inside a hidden parent
  // reads as absent even when its own flag is on.
  return {!cover, cell.ADunlock_button->gameObject()->activeInHierarchy()};
}

TEST_F(SpecialPanel, AFreshPlayerHasTheFirstLevelOfEachSeriesOpen) {
  game.OpenPanel();
  ASSERT_TRUE(SpecialGame::panel().shown());
  // These sizes are asserted, not just expected, because the loops below index the lists without a
  // bounds check.
  ASSERT_EQ(SpecialGame::panel().storageCellItems.size(), 4u);
  ASSERT_EQ(SpecialGame::panel().imaginationCellItems.size(), 6u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    CellLook look = LookOf(SpecialGame::puzzleCell(i));
    EXPECT_EQ(look.open, i == 0);
    EXPECT_EQ(look.advertButton, i != 0);
  }
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(LookOf(SpecialGame::imaginationCell(i)).open, i == 0);
    // Ids count from 0 but the label counts from 1: cell 0 reads "1" and cell 5 reads "6".
    EXPECT_EQ(SpecialGame::imaginationCell(i).level_num->text(), std::to_string(i + 1));
  }
  EXPECT_EQ(SpecialGame::puzzleCell(1).level_name->text(), "咖啡时光");
}

TEST_F(SpecialPanel, ALockedPuzzleCellCannotBeEnteredUntilItsAdvertIsWatched) {
  game.OpenPanel();
  StorageCellItem& cell = SpecialGame::puzzleCell(2);
  game.TapCell(cell);
  // Two seconds give a wrongly accepted tap time to start a level; checking straight after the tap
  // could pass too early.
  game.h().Advance(2);
  EXPECT_FALSE(LoadPuzzleLevelData::instance) << "a locked puzzle level was entered";
  EXPECT_TRUE(SpecialGame::panel().shown());

  game.WatchUnlock(cell);
  EXPECT_EQ(game.AdvertsFinished("Unlock_Storage"), 1);
  // The save lists the zero-based id, so cell 2 records 2. Level 0 is open without an entry, which
  // is why the array holds just one number.
  EXPECT_EQ(game.Saved()["tidyUpLevelsList"], nlohmann::json::array({2}));
  EXPECT_TRUE(LookOf(cell).open);
  EXPECT_FALSE(LookOf(cell).advertButton);
  // The other locked levels stay locked.
  EXPECT_FALSE(LookOf(SpecialGame::puzzleCell(1)).open);

  // With stamina at 0, the level must still load and the balance must stay at 0, both in the store
  // and in the save.
  game.SetStamina(0);
  game.TapCell(cell);
  ASSERT_TRUE(game.WaitPuzzle(2));
  EXPECT_FALSE(SpecialGame::panel().shown());
  EXPECT_EQ(game.store().currentStorageLevel, 2);
  EXPECT_EQ(game.store().GetPhysicalPower(), 0);
  EXPECT_EQ(game.Saved()["strength"], 0);
}

TEST_F(SpecialPanel, AnUnlockedImaginationCellEntersThroughTheImaginationLink) {
  game.OpenPanel();
  game.ShowImaginationTab();
  ImaginationCellItem& cell = SpecialGame::imaginationCell(1);
  // Taken before the locked tap and used twice: the size must be unchanged after that tap, then
  // exactly one higher after the unlocked one.
  const size_t before = special_links::calls.calls().size();
  game.TapCell(cell);
  game.h().Advance(2);
  EXPECT_EQ(special_links::calls.calls().size(), before) << "a locked level was entered";
  EXPECT_TRUE(SpecialGame::panel().shown());

  game.WatchUnlock(cell);
  EXPECT_EQ(game.AdvertsFinished("Unlock_Imagination"), 1);
  EXPECT_EQ(game.Saved()["dramaLevelsList"], nlohmann::json::array({1}));
  ASSERT_TRUE(LookOf(cell).open);
  game.TapCell(cell);
  game.h().Advance(2);
  ASSERT_EQ(special_links::calls.calls().size(), before + 1);
  EXPECT_EQ(special_links::calls.Lines().back(), "EnterImaginationLevel 1");
  // The level is on its way: its number is the store's, the home is put away behind it.
  EXPECT_EQ(game.store().currentImaginationLevel, 1);
  EXPECT_FALSE(MainManager::Instance->gameObject()->activeSelf());
}

TEST_F(SpecialPanel, FiveWatchedBottomAdvertsSwitchTheButtonOffForGood) {
  game.OpenPanel();
  for (int i = 0; i < SpeciaPanel::kBottomAdvertLimit; ++i) {
    // Checked before each advert, so the fifth press (i = 4, four already watched) must still find
    // the button on.
    ASSERT_TRUE(SpecialGame::panel().bottomAdButton->interactable()) << i;
    game.WatchBottomAdvert();
  }
  EXPECT_EQ(game.AdvertsFinished("Five_Special"), 5);
  EXPECT_EQ(game.Saved()["speciaLevelAdCount"], 5);
  // Closing and reopening shows that the button stays off when the panel is opened again, not just
  // right after the fifth advert.
  game.Press(SpecialGame::panel().closeButton);
  game.OpenPanel();
  EXPECT_FALSE(SpecialGame::panel().bottomAdButton->interactable());
  game.WatchBottomAdvert();
  EXPECT_EQ(game.AdvertsShown("Five_Special"), 5);
  EXPECT_EQ(game.Saved()["speciaLevelAdCount"], 5);
}

// A cell built from the prefab for slots the content may hold: the first level follows its slot,
// later ones only the recorded unlock, and no advert button where no advert could open the level.
TEST_F(SpecialPanel, CellsFollowTheirSlotTheRecordAndTheAdvertRange) {
  struct Case {
    bool puzzle;
    int id;
    bool slotLocked;
    bool recorded;
    CellLook look;
  };
  // Puzzle 0 with a locked slot is closed, while puzzle 1 is closed even with an unlocked slot
  // because nothing is recorded. Ids 4 and 6 lie just past the advert ranges, so they show neither
  // an open cell nor a button. Records persist between cases, so imagination 1 must be tried
  // unrecorded before it is recorded.
  const Case cases[] = {
      {true, 0, false, false, {true, false}},  {true, 0, true, false, {false, true}},
      {true, 1, false, false, {false, true}},  {true, 3, false, true, {true, false}},
      {true, 4, false, false, {false, false}}, {false, 0, false, false, {true, false}},
      {false, 1, false, false, {false, true}}, {false, 1, false, true, {true, false}},
      {false, 5, true, false, {false, true}},  {false, 6, false, false, {false, false}},
  };
  eng::Transform* parent = SpecialGame::panel().transform();
  for (const Case& c : cases) {
    SCOPED_TRACE((c.puzzle ? "puzzle " : "imagination ") + std::to_string(c.id));
    SpecialBaseItem* cell = nullptr;
    if (c.puzzle)
      cell = game_prefabs::Current()->InstantiateAs<StorageCellItem>("Prefabs/Special/StorageCell",
                                                                     parent);
    else
      cell = game_prefabs::Current()->InstantiateAs<ImaginationCellItem>(
          "Prefabs/Special/ImaginationCell", parent);
    ASSERT_TRUE(cell);
    cell->gameObject()->SetActive(true);
    // The unlock goes into the store before Init, so the cell is set up with the record already
    // there.
    if (c.recorded) {
      if (c.puzzle)
        game.store().SetTidyUpLevel(c.id);
      else
        game.store().SetDramaLevelUnlock(c.id);
    }
    LevelSlot slot;
    slot.id = c.id;
    slot.lockState = c.slotLocked;
    cell->Init(slot);
    const CellLook look = LookOf(*cell);
    EXPECT_EQ(look.open, c.look.open);
    EXPECT_EQ(look.advertButton, c.look.advertButton);
    // Where the advert button is hidden, its press asks for no advert.
    if (!look.advertButton) {
      // The handler is called directly because a hidden button cannot be tapped. Counting every
      // ShowAD event, whatever its purpose, catches an advert requested under another name too.
      const size_t asked = game.g.game.Events("ShowAD").size();
      cell->OnClickUnlock();
      game.h().Advance(1.5);
      EXPECT_EQ(game.g.game.Events("ShowAD").size(), asked);
    }
    eng::GameObject::Destroy(cell->gameObject());
    game.h().Step();
  }
}

}  // namespace
