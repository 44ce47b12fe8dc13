// The day's tasks and allowances start afresh at the first launch of a new local day, wherever
// the clock's time zone puts midnight.
#include <gtest/gtest.h>

#include "tests/game/daily/daily_game.h"

namespace {

using daily_test::DailyGame;

eng::DateTime At(const char* text) {
  auto t = eng::DateTime::ParseIso8601(text);
  EXPECT_TRUE(t) << text;
  return t ? *t : eng::DateTime();
}

TEST(DayChange, ANewLocalDayBringsNewTasksAndTheSameDayKeepsThem) {
  struct Case {
    const char* first;
    const char* second;
    bool fresh;
  };
  const Case cases[] = {
      {"2026-01-05T23:59:30+08:00", "2026-01-05T23:59:59+08:00", false},
      {"2026-01-05T23:59:30+08:00", "2026-01-06T00:00:30+08:00", true},
      // Flying west the same evening: later in time, still the 5th where the player is.
      {"2026-01-05T23:30:00+08:00", "2026-01-05T10:40:00-05:00", false},
      // East over midnight: an hour later, and the 6th there.
      {"2026-01-05T10:00:00-05:00", "2026-01-06T00:30:00-04:00", true},
      // The same instant seen from a zone already in the next day.
      {"2026-01-05T20:00:00+08:00", "2026-01-06T02:00:00+14:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " -> " + c.second);
    DailyGame game(At(c.first));
    game.Launch();
    for (const char* tag :
         {TaskManager::Level_Find, TaskManager::Level_Special1, TaskManager::Home_Satisfaction,
          TaskManager::Home_Event1, TaskManager::Home_Event2, TaskManager::Home_Event3,
          TaskManager::Home_Event4, TaskManager::Home_Event5, TaskManager::Home_UnlockFurniture,
          TaskManager::Home_OpenTreasure1, TaskManager::Home_OpenTreasure2,
          TaskManager::Home_OpenTreasure3})
      TaskManager::Instance->TriggerTask(tag, 1);
    int progress = 0;
    for (const SaveTaskData& t : game.SavedTasks()) progress += t.current;
    ASSERT_GT(progress, 0);
    const auto firstDay = game.Day()["timeData"];
    // The day turning while the game is open changes nothing until the next launch.
    game.env.h().Advance(60);
    EXPECT_EQ(game.Day()["timeData"], firstDay);

    game.Relaunch(At(c.second));
    int after = 0;
    for (const SaveTaskData& t : game.SavedTasks()) after += t.current;
    EXPECT_EQ(game.Day()["saveTaskDatas"].size(), 5u);
    EXPECT_EQ(after == 0, c.fresh);
    EXPECT_EQ(game.Day()["timeData"] != firstDay, c.fresh);
    EXPECT_EQ(game.Home()["singinDays"], c.fresh ? 2 : 1);
  }
}

}  // namespace
