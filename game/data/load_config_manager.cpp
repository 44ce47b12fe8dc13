/*
 * Requests the configuration texts from the asset system when the manager starts and turns them
 * into plain fields as they arrive. Each loader pairs an address with a parse method; the shared
 * Load counts the request in pending_, and its completion callback lowers the count before handing
 * the text to that method. The texts may arrive in any order, because no parser reads or writes a
 * field that another one fills.
 */
#include "game/data/load_config_manager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "game/data/static_data_reader.h"

namespace {

// A count given as a number or as numeric text ("90").
std::optional<int> CountValue(const nlohmann::json& v) {
  // A number written as 90.0 is a float to the JSON library, so it fails this test and then the
  // string test as well, and is refused.
  if (v.is_number_integer()) {
    // Read at 64 bits first, so that 3000000000 is seen to be out of range instead of being cut
    // down to some other int.
    auto n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
  }
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  int n = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The digits must reach exactly to the end of the text: "90" gives 90, while "90x" stops early
  // and " 90" does not start.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

}  // namespace

void LoadConfigManager::Start() {
  // A second copy that is not the registered Instance would request the same files again.
  if (Instance.get() != this) return;
  isOnlineLoading = false;
  LoadTaskDatas();
  LoadTurnplateDatas();
  LoadAwardDatas();
  LoadLevelConfig();
  LoadShopDatas();
}

void LoadConfigManager::Load(const std::string& address,
                             void (LoadConfigManager::*parse)(const std::string&)) {
  auto* assets = eng::App::Current()->GetSystem<eng::Addressables>();
  if (!assets) {
    eng::LogError("LoadConfigManager: no addressable assets; " + address + " not loaded");
    return;
  }
  // Counted before the request is made, so the count could not fall below zero even if the
  // callback ran inside LoadText.
  ++pending_;
  // The callback keeps its own copies of parse and address, since the string passed in by
  // reference may be gone when it runs.
  assets->LoadText(address,
                   eng::WeakBind(this, [parse, address](LoadConfigManager& self,
                                                        const eng::AssetHandle<std::string>& h) {
                     LoadConfigManager* manager = &self;
                     // Lowered before the result is examined, so a failed load also counts as
                     // completed.
                     --manager->pending_;
                     if (!h.ok()) {
                       eng::LogError("配置加载失败: " + address + " (" + h.error() + ")");
                       return;
                     }
                     (manager->*parse)(h.result());
                   }));
}

void LoadConfigManager::LoadLevelConfig() {
  eng::LogInfo("netConfig is null , load local");
  Load("Config/LevelConfig", &LoadConfigManager::ParsingConfig);
}

void LoadConfigManager::LoadTurnplateDatas() {
  eng::LogInfo("load local --- LoadTurnplateDatas");
  Load(LocalPath + "TurnplateDatas", &LoadConfigManager::ParsingTurnplateDatasConfig);
}

void LoadConfigManager::LoadTaskDatas() {
  eng::LogInfo("load local --- LoadTurnplateDatas");
  Load(LocalPath + "TaskDatas", &LoadConfigManager::ParsingTaskDatasConfig);
}

void LoadConfigManager::LoadAwardDatas() {
  eng::LogInfo("netConfig is null , load local");
  Load(LocalPath + "AwardData", &LoadConfigManager::ParsingAwardDatasConfig);
}

void LoadConfigManager::LoadShopDatas() {
  eng::LogInfo("load local --- LoadShopItemsDatas");
  Load(LocalPath + "ShopItemsData", &LoadConfigManager::ParsingShopDatasConfig);
}

void LoadConfigManager::ParsingConfig(const std::string& text) {
  // With exceptions turned off, broken text comes back as a discarded value. That is not an object
  // either, so one test covers both cases.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    eng::LogError("LevelConfig: not a JSON object");
    return;
  }
  std::optional<int> counts[3];
  const char* keys[3] = {"max_level_num", "maxPuzzleLevelNum", "maxBigNum"};
  for (int i = 0; i < 3; ++i) {
    auto it = j.find(keys[i]);
    if (it != j.end()) counts[i] = CountValue(*it);
    if (!counts[i]) {
      // All three or none: a half-read configuration would place the level list wrongly.
      eng::LogError(std::string("LevelConfig: \"") + keys[i] +
                    "\" is missing or not a whole number");
      return;
    }
  }
  maxLevelNum = *counts[0];
  maxPuzzleLevelNum = *counts[1];
  maxBigNum = *counts[2];
}

void LoadConfigManager::ParsingTurnplateDatasConfig(const std::string& text) {
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  try {
    // The assignment happens only once the reader has returned a complete list, so an exception
    // leaves the previous sectors in place.
    turnplateDatas = StaticDataReader::ReadTurnplateDatas(j);
  } catch (const std::exception& e) {
    eng::LogError(std::string("TurnplateDatas: ") + e.what());
  }
}

void LoadConfigManager::ParsingTaskDatasConfig(const std::string& text) {
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
  try {
    taskDatas = StaticDataReader::ReadTaskDatas(j);
  } catch (const std::exception& e) {
    eng::LogError(std::string("TaskDatas: ") + e.what());
  }
}
