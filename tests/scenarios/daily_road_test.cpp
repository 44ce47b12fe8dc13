// The daily features on the real game, with level packages from the loopback resource server and
// the game's settable clock: today's tasks opened from the top bar, find level 1 won and counted,
// its reward collected, the sign-in's first day, and the next day's launch with fresh tasks and
// the second day's reward.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/ui/text.h"
#include "game/daily/days_singin_panel.h"
#include "game/daily/task_item.h"
#include "game/daily/task_manager.h"
#include "game/daily/task_panel.h"
#include "game/data/task_data.h"
#include "game/player/daily_refresh_data.h"
#include "game/ui/top_canvas_manager.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::FindGame;
using find_test::ResourceServer;
// Its own name: the files of this folder build as one unit, beside the game's ::Json.
using DailyJson = nlohmann::json;

DailyJson Saved(FindGame& game, const char* file) {
  return DailyJson::parse(std::ifstream(game.env.File(file)));
}

void TapButton(FindGame& game, const eng::Ref<eng::Button>& b) {
  ASSERT_TRUE(b);
  game.Tap(FindGame::Centre(eng::RectOf(b.get())));
}

// The fold-out opened if it is closed, then `button`.
void TapBar(FindGame& game, const eng::Ref<eng::Button>& button) {
  TopCanvasManager* bar = TopCanvasManager::Instance.get();
  if (!button->gameObject()->activeInHierarchy()) TapButton(game, bar->pullOpen);
  TapButton(game, button);
  game.h().Advance(0.6);
}

// The row showing the first task that counts won find levels.
TaskItem* FindLevelRow(TaskPanel* panel) {
  for (auto& row : panel->taskItems)
    if (row->gameObject()->activeSelf() && row->taskData)
      for (auto& tag : row->taskData->tags)
        if (tag == TaskManager::Level_Find) return row.get();
  return nullptr;
}

void FindEverything(FindGame& game) {
  for (int round = 0; round < 40 && !TopUIController::instance->IsGameFinish; ++round) {
    for (auto& cell : TopUIController::instance->topScrapListObj) {
      if (cell->Unlock) continue;
      ScrapItem* piece = FindGame::Piece(cell->itemName);
      ASSERT_TRUE(piece);
      game.Tap(FindGame::Centre(piece->scrapImage.get()));
      if (GameViewController::Instance->IsClick) game.h().Advance(1.05);
    }
    game.h().Advance(0.3);
  }
}

// Today's tasks as the day record holds them once drawn: one find level to win and four home
// tasks, so the road does not hang on what a draw happens to bring.
void WriteTodaysTasks(FindGame& game) {
  DailyRefreshData day(GameDataManager::DayText(game.env.app().clock().Now()));
  for (const char* task :
       {"Task_Find_1", "Task_Heart_20", "Task_Repair_1", "Task_Cat_1", "Task_Clear_3"})
    day.saveTaskDatas.push_back(std::make_shared<SaveTaskData>(task, false, 0));
  std::ofstream(game.env.File("dailyRefreshData")) << day.ToJson().dump();
}

TEST(DailyRoad, TasksAWonLevelTheSignInAndTheNextDay) {
  if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  ResourceServer server;
  ASSERT_TRUE(server.up());
  FindGame game(1, 0, server.base(), server.caFile());
  WriteTodaysTasks(game);
  game.Boot();
  const eng::DateTime firstDay = game.env.app().clock().Now();
  TopCanvasManager* bar = TopCanvasManager::Instance.get();

  // Today's tasks, from the top bar.
  TapBar(game, bar->task_button);
  TaskPanel* tasks = game.panels().taskPanel.get();
  ASSERT_TRUE(tasks && tasks->IsShown());
  TaskItem* row = FindLevelRow(tasks);
  ASSERT_TRUE(row) << "today's draw has no find-level task";
  const std::string taskId = row->taskData->saveId;
  EXPECT_EQ(row->taskbar_text->text(), "0/" + std::to_string(row->taskData->targetNum));
  EXPECT_EQ(Saved(game, "dailyRefreshData")["saveTaskDatas"].size(), 5u);
  TapButton(game, tasks->backButton);
  game.h().Advance(0.6);

  // Level 1, won.
  ASSERT_TRUE(game.EnterFromTheHome(1));
  ASSERT_TRUE(game.WaitPlayable(3000)) << "level 1 did not arrive";
  FindEverything(game);
  ASSERT_TRUE(game.h().StepUntil([&] { return game.results().IsShown(); }, 600));
  game.h().Advance(0.6);
  TapButton(game, game.results().closeButton);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  game.h().Advance(2);

  int counted = -1;
  const DailyJson afterWin = Saved(game, "dailyRefreshData");
  for (auto& t : afterWin["saveTaskDatas"])
    if (t["taskName"] == taskId) counted = t["current"];
  EXPECT_EQ(counted, 1);

  // Seen in the panel and collected when it is finished.
  TapBar(game, bar->task_button);
  row = FindLevelRow(tasks);
  ASSERT_TRUE(row && row->taskData->saveId == taskId);
  EXPECT_EQ(row->taskbar_text->text(), "1/" + std::to_string(row->taskData->targetNum));
  const int stars = Saved(game, "mossgateData")["star"];
  ASSERT_TRUE(row->taskData->Finished()) << taskId;
  {
    const int reward = row->taskData->awardItems.front().quantity;
    EXPECT_TRUE(TaskManager::Instance->hit->activeSelf());
    TapButton(game, row->finish_button);
    game.h().Advance(1);
    EXPECT_EQ(Saved(game, "mossgateData")["star"], stars + reward);
    EXPECT_EQ(game.Road({"Complete_Task"}),
              (std::vector<std::string>{"Complete_Task {\"TaskName\":\"" + row->taskData->taskDes +
                                        "\"}"}));
    EXPECT_EQ(tasks->taskPremiums_text->text(), "1/4");
  }
  TapButton(game, tasks->backButton);
  game.h().Advance(0.6);

  // The sign-in's first day pays itself a moment after the panel opens.
  TapBar(game, bar->daysSingin_button);
  ASSERT_TRUE(game.panels().daysSingin_panel->IsShown());
  game.h().Advance(3);
  EXPECT_EQ(Saved(game, "mossgateData")["checkDays"], 1);
  auto gains = game.Road({"Gain_Item"});
  EXPECT_NE(std::find(gains.begin(), gains.end(),
                      R"(Gain_Item {"source":"Days_CheckIn","itemType":"Star","num":5})"),
            gains.end());

  // The next day: fresh tasks and the second sign-in day.
  const int tips = Saved(game, "mossgateData")["tipProps"];
  game.env.Restart(firstDay.AddDays(1));
  sdk::DesktopSdkOptions options;
  options.dataFolder = game.env.dataDir;
  options.showOverlay = false;
  options.openShareViewer = false;
  sdk::RegisterDesktopSdk(game.env.app(), std::move(options));
  game.Boot();
  const DailyJson day = Saved(game, "dailyRefreshData");
  EXPECT_EQ(day["timeData"], GameDataManager::DayText(firstDay.AddDays(1)));
  for (auto& t : day["saveTaskDatas"]) EXPECT_EQ(t["current"], 0) << t;
  EXPECT_FALSE(day["taskPremiums"].get<bool>());
  EXPECT_EQ(Saved(game, "mossgateData")["singinDays"], 2);
  TapBar(game, TopCanvasManager::Instance->daysSingin_button);
  game.h().Advance(3);
  EXPECT_EQ(Saved(game, "mossgateData")["checkDays"], 2);
  EXPECT_EQ(Saved(game, "mossgateData")["tipProps"], tips + 1);
}

}  // namespace
