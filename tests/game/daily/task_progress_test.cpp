// Progress reports by tag, as the day record keeps them, and the marker on the task button.
#include <gtest/gtest.h>

#include "tests/game/daily/task_fixture.h"

namespace {

using task_test::Catalogue;
using task_test::Task;
using task_test::Tasks;

// One manager and one day record serve the whole table, so a step's expected counts include the
// effect of the steps before it; reordering or removing a row changes the later ones.
TEST(TaskProgress, ReportsCountByTagAndKindOfTask) {
  Tasks t(Catalogue({Task("Add", TaskType::Level, 1, TaskManager::Level_Find, 3),
                     Task("Over", TaskType::Home, 1, TaskManager::Home_Satisfaction, 10, true),
                     Task("Done", TaskType::Level, 2, TaskManager::Level_Find, 1)},
                    {TaskType::Level}));
  // Done shares the Level_Find tag with Add but starts at 1 of 1 and collected, so reports on that
  // tag must leave it alone. The list has to be saved before InitTask for the manager to start
  // from it.
  t.SaveList({{"Add", false, 0}, {"Over", false, 0}, {"Done", true, 1}});
  t.manager->InitTask();
  // A task already collected does not light the marker, even with its target reached.
  EXPECT_FALSE(t.hit->activeSelf());

  struct Step {
    const char* tag;
    int num;
    std::vector<std::string> saved;
    bool hit;
  };
  const Step steps[] = {
      {"Level_Find", 1, {"Add 1", "Over 0", "Done 1 got"}, false},
      {"Home_Satisfaction", 5, {"Add 1", "Over 5", "Done 1 got"}, false},
      {"Home_Satisfaction", 2, {"Add 1", "Over 2", "Done 1 got"}, false},   // overlay: set
      {"Home_Satisfaction", -3, {"Add 1", "Over 2", "Done 1 got"}, false},  // hearts lost
      {"Level_Find", 0, {"Add 1", "Over 2", "Done 1 got"}, false},
      {"Level_Find", -1, {"Add 1", "Over 2", "Done 1 got"}, false},
      {"Home_Event9", 1, {"Add 1", "Over 2", "Done 1 got"}, false},  // nobody listens
      {"Level_Find", 1, {"Add 2", "Over 2", "Done 1 got"}, false},
      {"Level_Find", 4, {"Add 6", "Over 2", "Done 1 got"}, true},  // may end above its target
      {"Level_Find", 1, {"Add 6", "Over 2", "Done 1 got"}, true},  // finished takes no more
      {"Home_Satisfaction", 12, {"Add 6", "Over 12", "Done 1 got"}, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.tag) + " " + std::to_string(s.num));
    t.manager->TriggerTask(s.tag, s.num);
    // Saved() parses the file again each time, so a count held only in memory would fail here.
    EXPECT_EQ(t.Saved(), s.saved);
    EXPECT_EQ(t.hit->activeSelf(), s.hit);
  }
  // Collected, the marker goes.
  t.manager->currentTaskDatas[0]->ChangeGet();
  // Both finished tasks, Add at 6 of 3 and Over at 12 of 10, are collected before HasFinish.
  t.manager->currentTaskDatas[1]->ChangeGet();
  t.manager->HasFinish();
  EXPECT_FALSE(t.hit->activeSelf());
  EXPECT_EQ(t.Saved(), (std::vector<std::string>{"Add 6 got", "Over 12 got", "Done 1 got"}));
}

}  // namespace
