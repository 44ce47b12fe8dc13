/*
 * Collects the player's whole state into one JSON object and offers it as the automation command
 * "dumpstate". The object joins the home save, the daily record, the preferences and the GameData
 * dictionaries as they are in memory at that moment. The command returns the text itself or writes
 * it to a file and returns the path.
 */
#include "game/player/player_state_dump.h"

#include <variant>

#include "engine/automation/driver.h"
#include "engine/platform/file_io.h"
#include "game/base/game_platform.h"
#include "game/player/game_data.h"
#include "game/player/game_data_manager.h"

nlohmann::ordered_json PlayerStateJson() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  GameDataManager* store = GameDataManager::Instance.get();
  // Without a store the key stays and holds null, so readers of the dump find the same top-level
  // keys.
  out["mossgateData"] = store ? store->mossgateData.ToJson() : nlohmann::ordered_json(nullptr);
  out["dailyRefreshData"] = store ? store->refreshData.ToJson() : nlohmann::ordered_json(nullptr);
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (auto& [key, value] : GamePrefs().values())
    std::visit([&, k = key](const auto& v) { prefs[k] = v; }, value);
  out["preferences"] = std::move(prefs);
  GameData& record = GameData::Instance();
  out["gameData"] = {{"ints", record._dictIntData}, {"strings", record._dictStrData}};
  return out;
}

void RegisterPlayerStateCommand() {
  eng::AutomationDriver* driver = eng::AutomationDriver::Get();
  if (!driver) return;
  driver->Register("dumpstate", "dumpstate <file.json>|-",
                   [](const eng::AutomationDriver::Args& args, bool& failed) -> std::string {
                     // The command name counts as args[0], so one real argument makes two.
                     if (args.size() != 2) {
                       failed = true;
                       return "usage: dumpstate <file.json>|-";
                     }
                     // Writes a single line; invalid UTF-8 becomes the replacement character
                     // instead of throwing.
                     const std::string text = PlayerStateJson().dump(
                         -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
                     if (args[1] == "-") return text;
                     const std::string path = eng::AutomationDriver::ResolveOutputPath(args[1]);
                     std::string error;
                     if (!eng::WriteFileAtomic(path, text, {}, &error)) {
                       failed = true;
                       return error;
                     }
                     return path;
                   });
}
