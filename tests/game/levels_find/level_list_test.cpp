// The find-level list: its rows, which cells are playable, entering a level with and without the
// stamina, the locate button and the tutorial's scrolling lock.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/load_config_manager.h"
#include "game/guidance/tutorial_button.h"
#include "game/guidance/tutorial_manager.h"
#include "game/levels/find/find_common_cell_group.h"
#include "game/levels/find/scroll_view_modified.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using Com::Quenta::FindList::Grids::ScrollViewModified;
using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// Drives the find-level list in a booted game, from building its rows to entering a level. Each
// fixture test starts with a package for level 1 alone, sets progress or stamina in the store,
// opens the panel with Show, then looks cells up by level and presses or taps them. Rows exist as
// objects only near the view, so a distant level has to be scrolled to and given a few frames
// before CellOf can find it. Progress is changed while the panel is closed, and the next Show
// brings the cells up to date.
class LevelList : public ::testing::Test {
 protected:
  void SetUp() override {
    game.packages.Put(1, Package(1, FourItems()));
    game.Boot();
    list = FindListEnterManager::Instance.get();
    // The manager is looked up only after Boot. A fatal failure here makes GoogleTest skip the
    // test body, so the tests can use list unchecked.
    ASSERT_TRUE(list);
  }
  void Show() {
    list->PanelState(true);
    game.h().Step(3);  // thumbnails arrive on a later frame
  }
  // The visible cell of a level, if its row is on screen.
  FindCellItem* CellOf(int level) {
    for (auto* group : list->viewModified->content()
                           ->gameObject()
                           ->GetComponentsInChildren<FindCommonCellGroup>())
      for (FindCellItem* c : {group->cellItem1.get(), group->cellItem2.get()})
        if (c && c->level() == level) return c;
    // Null means that no existing row holds the level, not that the level is missing from the
    // list.
    return nullptr;
  }
  void SetProgress(int progress) {
    // SetLookLevel moves the progress to the level after currentLookLevel, so it is set one lower:
    // for progress 12, level 11 is the one just played.
    game.store().currentLookLevel = progress - 1;
    game.store().SetLookLevel();
    ASSERT_EQ(game.store().GetLookLevel(), progress);
  }
  void SetStamina(int value) {
    // SetPhysicalPower takes a change, not a total: with 30 in the store, SetStamina(5) passes
    // -25.
    game.store().SetPhysicalPower(value - game.store().GetPhysicalPower(), false, DataSource::None);
  }
  FindGame game;
  // Borrowed from the manager's Instance; the fixture does not own it.
  FindListEnterManager* list = nullptr;
};

TEST_F(LevelList, HoldsEveryConfiguredLevelTwoARow) {
  Show();
  ASSERT_EQ(LoadConfigManager::Instance->maxLevelNum, 90);
  ASSERT_EQ(list->findModeList.size(), 45u);
  EXPECT_EQ(list->_cellItemList.size(), 90u);
  // The rows are held through a base type, so the cast gives null for a row of another kind, and
  // the check below stops the test before its cells are read.
  auto* first = dynamic_cast<CommonItemModel*>(list->findModeList.front().get());
  auto* last = dynamic_cast<CommonItemModel*>(list->findModeList.back().get());
  ASSERT_TRUE(first && last);
  EXPECT_EQ(first->cellItemData1.name, "1");
  EXPECT_EQ(first->cellItemData2.name, "2");
  EXPECT_EQ(last->cellItemData1.name, "89");
  EXPECT_EQ(last->cellItemData2.name, "90");
  EXPECT_EQ(list->viewModified->itemCount(), 45);
  // Only the rows near the view exist as objects.
  EXPECT_LT(list->viewModified->createdCount(), 8);
}

TEST_F(LevelList, TheLastLevelsCanBeOpenedAndAnOddLastRowShowsOneCell) {
  struct Case {
    // Rows are levels halved and rounded up: 7 gives 4, 90 gives 45 and 91 gives 46. An odd count
    // leaves the last row with one level.
    int levels;
    size_t rows;
    bool lastRowFull;
  } cases[] = {{7, 4, false}, {90, 45, true}, {91, 46, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    // Set before Show, because the rows are laid out for this count when the panel opens.
    // ClosePanel at the end of the loop lets the next case open afresh.
    LoadConfigManager::Instance->maxLevelNum = c.levels;
    // Progress equal to the level count unlocks the last level and makes the locate button aim for
    // the end of the list.
    SetProgress(c.levels);
    Show();
    ASSERT_EQ(list->findModeList.size(), c.rows);
    // The locate button brings the last row into view, whose cells are the last levels.
    list->focusButton->Press();
    // The margin carries the clock past the end of the scroll; the frames after it let the newly
    // shown row fill in.
    game.h().Advance(FindListEnterManager::kFocusSeconds + 0.1);
    game.h().Step(3);
    FindCellItem* lastCell = CellOf(c.levels);
    ASSERT_TRUE(lastCell);
    EXPECT_TRUE(lastCell->gameObject()->activeInHierarchy());
    EXPECT_TRUE(lastCell->button->interactable());
    EXPECT_EQ(lastCell->nameText->text(), "关卡" + std::to_string(c.levels));
    // The cell may be either half of its row: level 7 sits in cellItem1, level 90 in cellItem2.
    // The search therefore tries both, to reach the row whose second half is checked.
    FindCommonCellGroup* row = nullptr;
    for (auto* g : list->viewModified->content()
                       ->gameObject()
                       ->GetComponentsInChildren<FindCommonCellGroup>())
      if (g->cellItem1.get() == lastCell || g->cellItem2.get() == lastCell) row = g;
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cellItem2->gameObject()->activeSelf(), c.lastRowFull);
    list->ClosePanel();
  }
  // A full list again: the recycled row shows its second cell.
  LoadConfigManager::Instance->maxLevelNum = 8;
  Show();
  // Rows count from 0, so row 3 holds levels 7 and 8.
  list->viewModified->ScrollTo(3, 0);
  game.h().Step(3);
  ASSERT_TRUE(CellOf(8));
  EXPECT_TRUE(CellOf(8)->gameObject()->activeInHierarchy());
}

TEST_F(LevelList, OnlyLevelsUpToTheProgressAreBrightAndTappable) {
  Show();
  // A fresh game has progress 1, so the first row shows both states side by side.
  FindCellItem* one = CellOf(1);
  FindCellItem* two = CellOf(2);
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(one->thumbnailShown());
  EXPECT_EQ(one->contentSprite->color(), eng::Color::White());
  EXPECT_TRUE(one->button->interactable());
  EXPECT_EQ(two->contentSprite->color(), eng::Color::Black());
  EXPECT_FALSE(two->button->interactable());
  EXPECT_EQ(one->nameText->text(), "关卡1");

  list->ClosePanel();
  SetProgress(12);
  Show();
  // Row 5 holds levels 11 and 12, and row 6 holds 13 and 14. Scrolling to row 5 brings both sides
  // of the limit into view.
  list->viewModified->ScrollTo(5, 0);
  game.h().Step(3);
  ASSERT_TRUE(CellOf(12) && CellOf(13));
  EXPECT_TRUE(CellOf(12)->button->interactable());
  EXPECT_EQ(CellOf(12)->contentSprite->color(), eng::Color::White());
  EXPECT_FALSE(CellOf(13)->button->interactable());
  EXPECT_EQ(CellOf(13)->contentSprite->color(), eng::Color::Black());
}

TEST_F(LevelList, EnteringALevelSpendsFiveStaminaAfterTheAnimation) {
  // Exactly the price of one entry, so the balance must end at 0.
  SetStamina(5);
  Show();
  FindCellItem* one = CellOf(1);
  one->button->Press();
  one->button->Press();  // a second tap during the animation pays nothing more
  EXPECT_EQ(game.store().GetPhysicalPower(), 5);  // not before the animation has played
  EXPECT_TRUE(MainManager::Instance->mask->activeSelf());
  game.h().Advance(1.0);
  EXPECT_EQ(game.store().GetPhysicalPower(), 0);
  EXPECT_EQ(game.store().currentLookLevel, 1);
  EXPECT_FALSE(list->shown());
  EXPECT_TRUE(MainManager::Instance->isGame);
  EXPECT_TRUE(game.WaitPlayable());
}

TEST_F(LevelList, ATapOnALockedLevelSaysWhichLevelOpensIt) {
  Show();
  FindCellItem* two = CellOf(2);
  ASSERT_TRUE(two);
  ASSERT_FALSE(two->button->interactable());
  const int stamina = game.store().GetPhysicalPower();
  // A tap at the cell's place on screen, not Press: the button is not interactable, and the hint
  // has to come up all the same.
  game.Tap(FindGame::Centre(eng::RectOf(two)));
  eng::Text* hint = list->lockedHint.get();
  ASSERT_TRUE(hint);
  EXPECT_TRUE(hint->gameObject()->activeInHierarchy());
  EXPECT_EQ(hint->text(), "通关第1关即可解锁关卡2");
  game.h().Advance(1.0);
  EXPECT_FALSE(LoadLevelData::instance);  // nothing entered, nothing paid
  EXPECT_EQ(game.store().GetPhysicalPower(), stamina);
  // One second has already passed, so this goes beyond the hint's full time.
  game.h().Advance(FindListEnterManager::kLockedHintSeconds);
  EXPECT_FALSE(hint->gameObject()->activeInHierarchy());
  // An open level's cell enters as before.
  game.Tap(FindGame::Centre(eng::RectOf(CellOf(1))));
  game.h().Advance(1.0);
  EXPECT_TRUE(MainManager::Instance->isGame);
}

TEST_F(LevelList, WithFourStaminaTheStaminaPromptComesInstead) {
  // One short of the price: the entry is refused whole, with no stamina taken and no level loaded.
  SetStamina(4);
  Show();
  CellOf(1)->button->Press();
  game.h().Advance(1.0);
  EXPECT_TRUE(game.PromptShows(ItemType::PhysicalPower));
  EXPECT_EQ(game.store().GetPhysicalPower(), 4);
  EXPECT_FALSE(LoadLevelData::instance);
  EXPECT_FALSE(MainManager::Instance->isGame);
}

// The expected rows fit half the sum of the first two arguments, rounded down and capped at the
// last row: (12 + 5) / 2 gives 8, while 200 / 2 is cut from 100 to 44. For an even progress this
// is the row after the level's own, as level 12 itself sits in row 5.
TEST(LevelListFocus, RowForTheProgress) {
  EXPECT_EQ(FindListEnterManager::FocusRow(12, 0, 90), 6);  // levels 13 and 14
  EXPECT_EQ(FindListEnterManager::FocusRow(12, 5, 90), 8);
  EXPECT_EQ(FindListEnterManager::FocusRow(1, 0, 90), 0);
  EXPECT_EQ(FindListEnterManager::FocusRow(200, 0, 90), 44);  // never past the last row
  EXPECT_EQ(FindListEnterManager::FocusRow(91, 0, 91), 45);   // the odd last level's own row
}

TEST_F(LevelList, TheLocateButtonScrollsTheProgressRowToTheTop) {
  SetProgress(12);
  Show();
  list->focusButton->Press();
  game.h().Advance(FindListEnterManager::kFocusSeconds + 0.1);
  ScrollViewModified* view = list->viewModified.get();
  // Progress 12 focuses row 6. The content's offset equals that row's offset when the row is at
  // the top, with one unit allowed for the end of the animation.
  EXPECT_NEAR(view->content()->anchoredPosition().y, view->ItemOffset(6), 1.0);
  EXPECT_TRUE(CellOf(13));
}

TEST_F(LevelList, BeforeTheBeginnerTutorialIsOverTheListDoesNotScroll) {
  // Replaced before Show, since opening the panel is when the answer decides whether the list may
  // scroll.
  list->beginnerGuidanceFinished = [] { return false; };
  Show();
  EXPECT_FALSE(list->viewModified->scrollEnabled);
  list->ClosePanel();
  // Closing lifts the lock even though the tutorial is still unfinished.
  EXPECT_TRUE(list->viewModified->scrollEnabled);
  list->beginnerGuidanceFinished = [] { return true; };
  Show();
  EXPECT_TRUE(list->viewModified->scrollEnabled);
}

TEST_F(LevelList, OnlyLevelOnesCellShowsTheTutorialWhereToTapAndItsTapCompletesTheStep) {
  Show();
  TutorialManager* tutorial = TutorialManager::Instance.get();
  std::vector<std::string> targets;
  // The list's markers (the top bar and the results carry markers of their own).
  for (const ShellCall& c : tutorial->calls.calls())
    if (c.name == "SetTutorialTran" && c.detail.ends_with(" Cell")) targets.push_back(c.detail);
  // Comparing the whole list also rules out a marker from a second cell and a repeated one from
  // the first.
  EXPECT_EQ(targets, (std::vector<std::string>{"BeginnerGuidance 103 Cell"}));
  FindCellItem* first = CellOf(1);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->GetComponent<TutorialButton>()->enabled());
  // The second cell carries the component as well, so it is the enabled flag that tells the two
  // apart.
  EXPECT_FALSE(CellOf(2)->GetComponent<TutorialButton>()->enabled());
  game.Tap(FindGame::Centre(eng::RectOf(first)));
  // The completion must be the last call recorded, so a tutorial call logged after it would fail
  // this check.
  EXPECT_EQ(tutorial->calls.Lines().back(), "CompleteTutorial 103");
}

}  // namespace
