#pragma once
// The real main scene with the desktop SDK, for the treasures: chests are dropped as rewards drop
// them, tapped with a finger on the home, and the box is opened from the top bar's button. What
// the player gets is read from the save file, the preference store and the SDK's event log; a
// relaunch ends the game and starts it again on the same folder.
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/daily/task_manager.h"
#include "game/guidance/tutorial_manager.h"
#include "game/player/daily_refresh_data.h"
#include "game/player/mossgate_data.h"
#include "game/player/save_item_data.h"
#include "game/timers/count_down.h"
#include "game/timers/count_down_manager.h"
#include "game/treasures/box_item.h"
#include "game/treasures/treasure_item.h"
#include "game/treasures/treasure_panel.h"
#include "game/treasures/treasure_popup.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/sdk_event_log.h"
#include "tests/game/ui/shell_fixture.h"

namespace treasure_test {

class TreasureGame {
 public:
  enum class Start { Now, Later };
  explicit TreasureGame(eng::DateTime at = eng::Harness::DefaultStart(), Start start = Start::Now)
      : env(at) {
    if (start == Start::Now) Launch();
  }

  void Launch() {
    shell.emplace(env, shell_test::ShellOptions{.desktopSdk = true, .videoSeconds = 1});
  }
  void Relaunch(eng::DateTime at) {
    shell.reset();
    env.Restart(at);
    Launch();
  }
  shell_test::Shell& s() { return *shell; }

  // A chest of that record dropped on the floor, as a customer's or an event's reward drops it.
  TreasureItem* Drop(const std::string& asset, eng::Vec3 at = {1.5f, -2.0f, 0}) {
    s().drops->CreateReward(s().Line(asset, 1), at);
    env.h().Step(2);
    return NewestChest();
  }
  // The floor chest dropped last (the newest in the save's floor list).
  TreasureItem* NewestChest() {
    const auto& lying = s().store->GetSceneTreasureDatas();
    return lying.empty() ? nullptr : ChestOf(lying.back()->id);
  }
  TreasureItem* ChestOf(const std::string& id) {
    for (TreasureItem* chest : s().drops->gameObject()->GetComponentsInChildren<TreasureItem>())
      if (chest->saveTreasure && chest->saveTreasure->id == id) return chest;
    return nullptr;
  }
  // A short tap with a finger on the chest's picture, once its pop has settled.
  void TapChest(TreasureItem* chest) {
    env.h().Advance(0.5);
    eng::GameObject* skin = chest->transform()->Find("Skin")->gameObject();
    const eng::Vec2 at = home_touch::ScreenPointOf(skin);
    home_touch::Down(1, at);
    env.h().Step(2);
    home_touch::Up(1, at);
    env.h().Step(2);
  }
  // The chest tapped and its flight into the box waited out.
  void Collect(TreasureItem* chest) {
    TapChest(chest);
    env.h().Advance(TreasurePopup::kShowSeconds + TreasurePopup::kFlySeconds + 0.5);
  }

  // The chest of that record always pays `quantity` of `item` (the run's copy of the data).
  void PaysExactly(const std::string& chest, const std::string& item, int quantity) {
    ProbabilityReward only;
    only.probability = 1;
    only.reawardItemDatas = {s().Line(item, quantity)};
    s().store->staticGameData->GetTreasureItemData(chest)->probabilityReward = {only};
  }

  TreasurePanel* Box() { return s().panels->treasure_panel.get(); }
  // The box opened with the top bar's treasure button.
  TreasurePanel* OpenBox() {
    s().Tap(s().top->treasure_button.get());
    env.h().Advance(0.6);
    return Box();
  }
  BoxItem* Place(int i) { return Box()->boxItems[static_cast<size_t>(i)].get(); }
  void TapOpen(int place) { s().Tap(Place(place)->openButton.get()); }
  void TapSpeedUp() { s().Tap(Box()->accelerate_button.get()); }
  bool SpeedUpTakesInput() { return Box()->accelerate_button->interactable(); }

  // The home record a launch finds (before Launch or Relaunch).
  void WriteHome(const MossgateData& home) {
    std::ofstream(env.File("mossgateData"), std::ios::trunc) << home.ToJson().dump();
  }
  // Today's day record with these tasks, none of them begun.
  void WriteTasks(eng::DateTime at, const std::vector<std::string>& taskIds) {
    DailyRefreshData day(GameDataManager::DayText(at));
    for (const auto& id : taskIds)
      day.saveTaskDatas.push_back(std::make_shared<SaveTaskData>(id, false, 0));
    std::ofstream(env.File("dailyRefreshData"), std::ios::trunc) << day.ToJson().dump();
  }
  // Progress of each task of the day record, as saved.
  std::map<std::string, int> TaskProgress() const {
    std::map<std::string, int> out;
    const nlohmann::json day = nlohmann::json::parse(std::ifstream(env.File("dailyRefreshData")));
    for (const auto& t : day["saveTaskDatas"])
      out[t["taskName"].get<std::string>()] = t["current"].get<int>();
    return out;
  }

  nlohmann::json Home() const {
    return nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
  }
  std::vector<std::string> SavedIds(const char* list) const {
    std::vector<std::string> ids;
    const nlohmann::json home = Home();
    for (const auto& box : home[list]) ids.push_back(box["id"].get<std::string>());
    return ids;
  }
  std::vector<std::string> Events(const std::set<std::string>& names) const {
    return game_test::SdkEvents(env.dataDir, names);
  }
  // Item gains of one source, as "<itemType> <num>".
  std::vector<std::string> Gains(const std::string& source) const {
    return game_test::SdkItemMoves(env.dataDir, "Gain_Item", source);
  }
  // The countdown the box keeps for chest `id`, if one runs.
  CountDown* HatchTimer(const std::string& id) {
    return CountDownManager::Instance ? CountDownManager::Instance->GetCountDown(id) : nullptr;
  }
  bool StoredTimer(const std::string& id) { return env.prefs().HasKey(id); }

  game_test::GameTestEnv env;
  std::optional<shell_test::Shell> shell;
};

}  // namespace treasure_test
