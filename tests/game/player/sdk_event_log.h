#pragma once
// The analytics events as the desktop SDK recorded them in its log in the data folder: what a
// collector would receive, not what the game meant to send.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "sdk/desktop_sdk.h"
#include "tests/game/player/game_test_env.h"

namespace game_test {

// The desktop SDK on the test's data folder: adverts without a picture, no share viewer.
inline sdk::DesktopSdk& InstallDesktopSdk(GameTestEnv& env, double fillRate = 1,
                                          double videoSeconds = 0.5) {
  sdk::DesktopSdkOptions options;
  options.dataFolder = env.dataDir;
  options.ads.adFillRate = fillRate;
  options.ads.interstitialFillRate = fillRate;
  options.ads.videoSeconds = videoSeconds;
  options.showOverlay = false;
  options.openShareViewer = false;
  options.seed = 7;
  return sdk::RegisterDesktopSdk(env.app(), std::move(options));
}

// "<event> <properties JSON>" of every event in the log of the SDK on `dataDir`, in the order
// recorded; with `names`, only the events of those names.
inline std::vector<std::string> SdkEvents(const std::string& dataDir,
                                          const std::set<std::string>& names = {}) {
  std::vector<std::string> out;
  std::ifstream in(dataDir + "/analytics/events.jsonl");
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::ordered_json::parse(line, nullptr, false);
    if (j.is_discarded()) continue;
    std::string name = j.value("event", "");
    if (names.empty() || names.count(name)) out.push_back(name + " " + j["properties"].dump());
  }
  return out;
}

// Only the item gains and spendings.
inline std::vector<std::string> SdkItemEvents(const std::string& dataDir) {
  return SdkEvents(dataDir, {"Gain_Item", "Spend_Item"});
}

// "<itemType> <num>" of the item gains ("Gain_Item") or spendings ("Spend_Item") of one source, in
// the order recorded.
inline std::vector<std::string> SdkItemMoves(const std::string& dataDir, const std::string& event,
                                             const std::string& source) {
  std::vector<std::string> out;
  for (const std::string& line : SdkEvents(dataDir, {event})) {
    auto j = nlohmann::json::parse(line.substr(line.find(' ') + 1));
    if (j["source"] == source)
      out.push_back(j["itemType"].get<std::string>() + " " + std::to_string(j["num"].get<int>()));
  }
  return out;
}

}  // namespace game_test
