// The per-state handler tables NPCs run on: the order of enter, update and exit, changes from an
// enter handler, a change from an exit handler refused, and state names in the log.
#include "engine/core/state_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace eng;

namespace {

enum class States { Enter, WalkToTable, Sit, Leave, Unnamed = 7 };
constexpr EnumNames<States, 4> kStates{{{
    {States::Enter, "Enter"},
    {States::WalkToTable, "WalkToTable"},
    {States::Sit, "Sit"},
    {States::Leave, "Leave"},
}}};

// A customer that writes down every handler it runs, and can be told to change state from one.
struct Customer {
  std::vector<std::string> calls;
  bool walkStraightOn = false;  // Enter_Enter moves on to WalkToTable at once
  bool leaveFromExit = false;   // Sit_Exit tries to change to Leave
  bool loop = false;            // Sit and Leave send each other on forever

  void Enter_Enter() {
    calls.push_back("Enter_Enter");
    if (walkStraightOn) fsm.ChangeState(States::WalkToTable);
  }
  void Enter_Exit() { calls.push_back("Enter_Exit"); }
  void WalkToTable_Enter() { calls.push_back("WalkToTable_Enter"); }
  void WalkToTable_Update() { calls.push_back("WalkToTable_Update"); }
  void WalkToTable_FixedUpdate() { calls.push_back("WalkToTable_FixedUpdate"); }
  void WalkToTable_Exit() { calls.push_back("WalkToTable_Exit"); }
  void Sit_Enter() {
    calls.push_back("Sit_Enter");
    if (loop) fsm.ChangeState(States::Leave);
  }
  void Sit_Exit() {
    calls.push_back("Sit_Exit");
    if (leaveFromExit) refused = !fsm.ChangeState(States::Leave);
  }
  void Leave_Enter() {
    calls.push_back("Leave_Enter");
    if (loop) fsm.ChangeState(States::Sit);
  }

  using Fsm = StateMachine<States, Customer>;
  static constexpr Fsm::Row kTable[] = {
      {States::Enter, &Customer::Enter_Enter, nullptr, nullptr, &Customer::Enter_Exit},
      {States::WalkToTable, &Customer::WalkToTable_Enter, &Customer::WalkToTable_Update,
       &Customer::WalkToTable_FixedUpdate, &Customer::WalkToTable_Exit},
      {States::Sit, &Customer::Sit_Enter, nullptr, nullptr, &Customer::Sit_Exit},
      {States::Leave, &Customer::Leave_Enter},
  };
  Fsm fsm{*this, kTable, NamesFrom(kStates), "Customer"};
  bool refused = false;
};

// A table that names a state twice.
struct Twice {
  void A() {}
  using Fsm = StateMachine<States, Twice>;
  static constexpr Fsm::Row kRows[] = {{States::Sit, &Twice::A}, {States::Sit}};
};

TEST(StateMachine, RunsTheHandlersOfTheCurrentStateInOrder) {
  Customer c;
  c.fsm.Update();  // before the first state: nothing
  EXPECT_FALSE(c.fsm.started());
  EXPECT_EQ(c.fsm.stateName(), "");
  c.fsm.ChangeState(States::Enter);
  c.fsm.Update();  // Enter has no update handler
  c.fsm.ChangeState(States::WalkToTable);
  c.fsm.Update();
  c.fsm.FixedUpdate();
  c.fsm.ChangeState(States::WalkToTable);  // the same state: left and entered again
  c.fsm.ChangeState(States::Leave);
  c.fsm.Update();
  EXPECT_EQ(c.calls, (std::vector<std::string>{"Enter_Enter", "Enter_Exit", "WalkToTable_Enter",
                                               "WalkToTable_Update", "WalkToTable_FixedUpdate",
                                               "WalkToTable_Exit", "WalkToTable_Enter",
                                               "WalkToTable_Exit", "Leave_Enter"}));
  EXPECT_EQ(c.fsm.state(), States::Leave);
  EXPECT_EQ(c.fsm.previousState(), States::WalkToTable);
  EXPECT_EQ(c.fsm.stateName(), "Leave");
  EXPECT_EQ(c.fsm.changes(), 4);
}

TEST(StateMachine, AnEnterHandlerMayMoveOnAnExitHandlerMayNot) {
  Customer c;
  c.walkStraightOn = true;
  EXPECT_TRUE(c.fsm.ChangeState(States::Enter));
  EXPECT_EQ(c.calls, (std::vector<std::string>{"Enter_Enter", "Enter_Exit", "WalkToTable_Enter"}));
  EXPECT_EQ(c.fsm.state(), States::WalkToTable);

  c.calls.clear();
  c.leaveFromExit = true;
  c.fsm.ChangeState(States::Sit);
  LogCapture log;
  EXPECT_TRUE(c.fsm.ChangeState(States::WalkToTable));
  EXPECT_TRUE(c.refused);
  // The change under way completes; the one asked for while leaving never happens.
  EXPECT_EQ(c.calls, (std::vector<std::string>{"WalkToTable_Exit", "Sit_Enter", "Sit_Exit",
                                               "WalkToTable_Enter"}));
  EXPECT_EQ(c.fsm.state(), States::WalkToTable);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.lines()[0].text, "Customer: change to Leave refused while leaving Sit");
}

TEST(StateMachine, LoopsAreCutOffAndNamesComeFromTheEnumTable) {
  Customer c;
  c.fsm.logChanges = true;
  LogCapture log;
  c.fsm.ChangeState(States::Unnamed);  // no row: nothing runs, the number stands for the name
  EXPECT_TRUE(log.Contains("Customer: - -> 7"));
  c.loop = true;
  c.fsm.ChangeState(States::Sit);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("Customer: state changes run in a loop; stopped at"));
  EXPECT_TRUE(log.Contains("Customer: 7 -> Sit"));
  EXPECT_TRUE(log.Contains("Customer: Sit -> Leave"));
  EXPECT_EQ(c.fsm.changes(), Customer::Fsm::kMaxChain + 1);

  Twice t;
  LogCapture dup;
  Twice::Fsm fsm(t, Twice::kRows, NamesFrom(kStates), "Cat");
  EXPECT_TRUE(dup.Contains("Cat: state Sit is in the table twice; the first counts"));
}

}  // namespace
