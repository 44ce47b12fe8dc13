#pragma once
// The real main scene with the desktop SDK on one data folder, for the daily features: what the
// player sees is read from the panels, the save files and the SDK's event log. A relaunch ends the
// game and starts it again on the same folder, as a player closing and reopening it.
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/daily/days_item.h"
#include "game/daily/days_singin_panel.h"
#include "game/daily/task_item.h"
#include "game/daily/task_manager.h"
#include "game/daily/task_panel.h"
#include "game/player/mossgate_data.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/game/ui/shell_fixture.h"

namespace daily_test {

class DailyGame {
 public:
  explicit DailyGame(eng::DateTime at = eng::Harness::DefaultStart()) : env(at) {}

  void Launch() {
    shell.emplace(env, shell_test::ShellOptions{.desktopSdk = true, .videoSeconds = 1});
  }
  void Relaunch(eng::DateTime at) {
    shell.reset();
    env.Restart(at);
    Launch();
  }

  // The day record a launch at `at` finds: today's, with these tasks.
  void WriteDay(eng::DateTime at, const std::vector<SaveTaskData>& tasks) {
    DailyRefreshData day(GameDataManager::DayText(at));
    for (auto& t : tasks) day.saveTaskDatas.push_back(std::make_shared<SaveTaskData>(t));
    std::ofstream(env.File("dailyRefreshData"), std::ios::trunc) << day.ToJson().dump();
  }
  void WriteHome(const MossgateData& home) {
    std::ofstream(env.File("mossgateData"), std::ios::trunc) << home.ToJson().dump();
  }

  nlohmann::json Day() const {
    return nlohmann::json::parse(std::ifstream(env.File("dailyRefreshData")));
  }
  nlohmann::json Home() const {
    return nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
  }
  // The day record's tasks as saved.
  std::vector<SaveTaskData> SavedTasks() const {
    std::vector<SaveTaskData> out;
    const nlohmann::json day = Day();
    for (const auto& t : day["saveTaskDatas"])
      out.emplace_back(t["taskName"].get<std::string>(), t["isGet"].get<bool>(),
                       t["current"].get<int>());
    return out;
  }
  std::vector<std::string> Events(const std::set<std::string>& names) const {
    return game_test::SdkEvents(env.dataDir, names);
  }
  // Item gains of one source, as "<itemType> <num>".
  std::vector<std::string> Gains(const std::string& source) const {
    return game_test::SdkItemMoves(env.dataDir, "Gain_Item", source);
  }

  // The fold-out's buttons (tasks, sign-in, ...) shown, then `button` tapped.
  void TapBarButton(eng::Ref<eng::Button>& button) {
    if (!s().Active(button.get())) s().Tap(s().top->pullOpen.get());
    s().Tap(button.get());
  }
  TaskPanel* OpenTasks() {
    TapBarButton(s().top->task_button);
    env.h().Advance(0.6);
    return s().panels->taskPanel.get();
  }
  DaysSinginPanel* OpenSignIn() {
    TapBarButton(s().top->daysSingin_button);
    return s().panels->daysSingin_panel.get();
  }
  void Close(BasePanel* panel) {
    panel->Close({});
    env.h().Advance(0.6);
  }

  shell_test::Shell& s() { return *shell; }
  static bool Shown(const eng::Ref<eng::GameObject>& go) { return go && go->activeInHierarchy(); }
  // The task button's marker (the button itself may be folded away).
  static bool HitOn() {
    TaskManager* tasks = TaskManager::Instance.get();
    return tasks && tasks->hit && tasks->hit->activeSelf();
  }
  game_test::GameTestEnv env;
  std::optional<shell_test::Shell> shell;
};

}  // namespace daily_test
