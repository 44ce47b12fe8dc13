// The task panel as the player uses it: rows, collecting, the chest and the advert redraw.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/player/save_and_load_manager.h"
#include "tests/game/daily/daily_game.h"

namespace {

using daily_test::DailyGame;
namespace fs = std::filesystem;

// Five shipped tasks, every one finished (each target as shipped).
const std::vector<SaveTaskData> kFinished = {{"Task_Find_1", false, 1},
                                             {"Task_Heart_20", false, 20},
                                             {"Task_Repair_1", false, 1},
                                             {"Task_Clear_3", false, 3},
                                             {"Task_Find_3", false, 3}};

std::string ChestText(TaskPanel* p) {
  return p->taskPremiums_text->text();
}
bool ChestOpen(TaskPanel* p) {
  return p->taskPremiums_button->interactable();
}

TEST(TaskPanel, TheChestOpensAtExactlyFourCollectedAndCountsNoFurther) {
  DailyGame game;
  game.WriteDay(eng::Harness::DefaultStart(), kFinished);
  game.Launch();
  EXPECT_TRUE(DailyGame::HitOn());
  TaskPanel* panel = game.OpenTasks();
  ASSERT_TRUE(panel && panel->IsShown());
  EXPECT_EQ(ChestText(panel), "0/4");
  EXPECT_FALSE(ChestOpen(panel));
  EXPECT_FALSE(panel->taskPremiums_button->Press());  // nothing to take at 0/4

  const char* texts[] = {"1/4", "2/4", "3/4", "4/4", "4/4"};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    TaskItem* row = panel->taskItems[static_cast<size_t>(i)].get();
    EXPECT_TRUE(DailyGame::Shown(row->finish_mask));  // the ready look
    game.s().Tap(row->finish_button.get());
    EXPECT_FALSE(game.s().Active(row->finish_button.get()));
    EXPECT_TRUE(game.s().Active(row->finish.get()));
    EXPECT_EQ(ChestText(panel), texts[i]);
    EXPECT_EQ(ChestOpen(panel), i >= 3);
    EXPECT_NEAR(panel->taskPremiums_bar->fillAmount(), std::min(i + 1, 4) * 0.25f, 1e-6);
    // The redraw is for a list nothing was taken from.
    EXPECT_FALSE(panel->ADRefresh_button->interactable());
  }
  EXPECT_FALSE(DailyGame::HitOn());
  game.env.h().Advance(1);
  EXPECT_EQ(game.Gains("DailyTask_Rewards"),
            (std::vector<std::string>{"Star 2", "Star 2", "Star 2", "Star 4", "Star 5"}));
  EXPECT_EQ(game.Events({"Complete_Task"}).size(), 5u);
  EXPECT_EQ(game.Events({"Complete_Task"}).front(),
            R"(Complete_Task {"TaskName":"完成1个找物关卡"})");
  for (const SaveTaskData& t : game.SavedTasks()) EXPECT_TRUE(t.isGet) << t.taskName;

  const int tips = game.Home()["tipProps"];
  game.s().Tap(panel->taskPremiums_button.get());
  game.env.h().Advance(1);
  EXPECT_EQ(game.Gains("DailyTask_TreasureChest"), (std::vector<std::string>{"Diamond 5"}));
  EXPECT_EQ(game.Home()["tipProps"], tips + 1);
  EXPECT_TRUE(game.Day()["taskPremiums"].get<bool>());
  EXPECT_FALSE(ChestOpen(panel));
  game.s().Tap(panel->taskPremiums_button.get());
  game.env.h().Advance(1);
  EXPECT_EQ(game.Gains("DailyTask_TreasureChest").size(), 1u);
  EXPECT_EQ(game.Home()["tipProps"], tips + 1);
}

TEST(TaskPanel, AnUnfinishedRowSendsThePlayerOffAndPaysNothing) {
  DailyGame game;
  game.WriteDay(eng::Harness::DefaultStart(), {{"Task_Find_3", false, 1}});
  game.Launch();
  TaskPanel* panel = game.OpenTasks();
  TaskItem* row = panel->taskItems[0].get();
  EXPECT_EQ(row->taskbar_text->text(), "1/3");
  EXPECT_TRUE(DailyGame::Shown(row->finish_mask1));
  EXPECT_FALSE(game.s().Active(panel->taskItems[1].get()));  // one task, one row
  game.s().Tap(row->finish_button.get());
  game.env.h().Advance(1);
  EXPECT_FALSE(panel->IsShown());
  EXPECT_TRUE(game.Gains("DailyTask_Rewards").empty());
}

// The home record cannot be written from now on, and the folder is copied as it stands at the
// first write that fails: what a kill at that moment would leave.
struct KillAtPayment {
  explicit KillAtPayment(DailyGame& game) : game(game), copy(game_test::MakeTempDir("killed")) {
    fs::remove(game.env.File("mossgateData.next"));
    fs::create_directory(game.env.File("mossgateData.next"));
    SaveAndLoadManager::Instance->writeFailed.Add(this, [this](const std::string&) {
      if (!taken) fs::copy(this->game.env.File("dailyRefreshData"), copy + "/dailyRefreshData");
      taken = true;
    });
  }
  // The game ends there; the next start finds the folder as it was at the kill.
  void Relaunch(eng::DateTime at) {
    game.shell.reset();
    game.env.harness.reset();
    fs::remove(game.env.File("mossgateData.next"));
    fs::copy(copy + "/dailyRefreshData", game.env.File("dailyRefreshData"),
             fs::copy_options::overwrite_existing);
    game.env.Restart(at);
    game.Launch();
  }
  ~KillAtPayment() { fs::remove_all(copy); }
  DailyGame& game;
  std::string copy;
  bool taken = false;
};

TEST(TaskPanel, AKillBetweenPayingAndMarkingCollectedNeverPaysTwice) {
  DailyGame game;
  const eng::DateTime at = eng::Harness::DefaultStart();
  game.WriteDay(at, {{"Task_Find_1", false, 1}});
  game.Launch();
  const int stars = game.Home()["star"];
  TaskPanel* panel = game.OpenTasks();
  KillAtPayment kill(game);
  game.s().Tap(panel->taskItems[0]->finish_button.get());
  ASSERT_TRUE(kill.taken);

  kill.Relaunch(at.AddSeconds(30));
  EXPECT_EQ(game.Home()["star"], stars);  // the payment never reached the disk
  panel = game.OpenTasks();
  TaskItem* row = panel->taskItems[0].get();
  EXPECT_TRUE(game.s().Active(row->finish.get()));
  EXPECT_FALSE(game.s().Active(row->finish_button.get()));
  row->FinishTask();  // even a press that reached it
  game.env.h().Advance(1);
  EXPECT_EQ(game.Home()["star"], stars);
  EXPECT_EQ(game.Gains("DailyTask_Rewards").size(), 1u);  // the one before the kill
}

TEST(TaskPanel, TheAdvertRedrawReplacesAnUntouchedListOnceADay) {
  DailyGame game;
  game.Launch();
  TaskPanel* panel = game.OpenTasks();
  const auto before = game.Day()["saveTaskDatas"];
  ASSERT_TRUE(panel->ADRefresh_button->interactable());
  game.s().Tap(panel->ADRefresh_button.get());
  game.env.h().Advance(3);  // the video plays
  const auto after = game.Day()["saveTaskDatas"];
  EXPECT_TRUE(game.Day()["adRefresh"].get<bool>());
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(game.Events({"FinishAD"}),
            (std::vector<std::string>{R"(FinishAD {"ad_type":"Task_Random"})"}));
  EXPECT_FALSE(panel->ADRefresh_button->interactable());
  // The rows show the new list, and a relaunch the same day keeps it.
  EXPECT_EQ(panel->taskItems[0]->taskData->saveId, after[0]["taskName"]);
  game.Relaunch(eng::Harness::DefaultStart().AddSeconds(60));
  EXPECT_EQ(game.Day()["saveTaskDatas"], after);
  panel = game.OpenTasks();
  EXPECT_FALSE(panel->ADRefresh_button->interactable());
}

TEST(TaskPanel, TheTutorialListHasNoRedraw) {
  DailyGame game;
  game.WriteDay(eng::Harness::DefaultStart(),
                {{"Task_Tutorial_Find", false, 0}, {"Task_Tutorial_Heart", false, 0}});
  game.Launch();
  TaskPanel* panel = game.OpenTasks();
  EXPECT_EQ(panel->taskItems[0]->taskName_text->text(), "初次寻物");
  EXPECT_FALSE(game.s().Active(panel->ADRefresh_button.get()));
}

}  // namespace
