// The stand-in managers' call log: in order across logs, and bounded in a long session.
#include "game/util/shell_calls.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that separate ShellCalls logs draw on one running sequence, so calls can be ordered
// across them, and that a long log sheds its oldest entries while the newest stay in unbroken
// order.
TEST(ShellCalls, OrdersCallsAcrossLogsAndKeepsOnlyTheLatest) {
  ShellCalls home, tasks;
  home.Record("InitializeHome");
  tasks.Record("TriggerTask", "Level_Find 1");
  EXPECT_LT(home.FirstOf("InitializeHome"), tasks.FirstOf("TriggerTask"));
  // A call that was not recorded gives 0.
  EXPECT_EQ(tasks.FirstOf("InitTask"), 0);
  EXPECT_EQ(tasks.Lines(), (std::vector<std::string>{"TriggerTask Level_Find 1"}));

  // Three times the bound forces trimming, which may cut the log to no less than half of kKept.
  for (int i = 0; i < 3 * static_cast<int>(ShellCalls::kKept); ++i)
    tasks.Record("TriggerTask", "Home_Satisfaction " + std::to_string(i));
  ASSERT_LE(tasks.calls().size(), ShellCalls::kKept);
  ASSERT_GE(tasks.calls().size(), ShellCalls::kKept / 2);
  EXPECT_EQ(tasks.Lines().back(),
            "TriggerTask Home_Satisfaction " + std::to_string(3 * ShellCalls::kKept - 1));
  // Only tasks records during the loop, so neighbours differ by exactly 1.
  for (size_t i = 1; i < tasks.calls().size(); ++i)
    EXPECT_EQ(tasks.calls()[i].sequence, tasks.calls()[i - 1].sequence + 1);
}

}  // namespace
