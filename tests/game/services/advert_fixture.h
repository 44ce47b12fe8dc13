#pragma once
// A headless main scene for advert tests: the bridge object, the controller, the callback
// object the SDK writes to, and requesters that count what they were paid.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/advert_objects.h"
#include "game/services/android_call_back.h"
#include "game/services/base_reward.h"
#include "sdk/desktop_sdk.h"

// Pays for one purpose, as every requester in the game does.
class CountingRequester : public BaseReward {
 public:
  RewardType purpose = RewardType::Reward_Physical;
  int paid = 0, closed = 0, notAvailable = 0;

  void RewardVideoCompleted(RewardType type) override {
    if (type == purpose) ++paid;
    BaseReward::RewardVideoCompleted(type);
  }
  void RewardVideoClosed(RewardType type) override {
    ++closed;
    BaseReward::RewardVideoClosed(type);
  }
  void RewardVideoNotAvailable() override {
    ++notAvailable;
    BaseReward::RewardVideoNotAvailable();
  }
};

inline std::filesystem::path FreshFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("mossgate-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AdvertScene {
 public:
  // With `withSdk` false the game runs as it would with no SDK at all.
  explicit AdvertScene(bool withSdk, double fillRate = 1, double videoSeconds = 5,
                       const std::string& folderName = "adverts")
      : AdvertScene(withSdk,
                    sdk::AdSettings{.videoSeconds = videoSeconds,
                                    .adFillRate = fillRate,
                                    .interstitialFillRate = fillRate},
                    folderName) {}
  // `onBridge` sees the bridge as soon as it exists, before any SDK message has arrived.
  AdvertScene(bool withSdk, sdk::AdSettings ads, const std::string& folderName = "adverts",
              std::function<void(ADMananger*)> onBridge = {}) {
    folder = FreshFolder(folderName);
    if (withSdk) {
      sdk::DesktopSdkOptions options;
      options.dataFolder = folder;
      options.ads = ads;
      options.showOverlay = false;
      options.openShareViewer = false;
      options.seed = 7;
      desktop = &sdk::RegisterDesktopSdk(h.app(), std::move(options));
    }
    h.app().scenes().Register(eng::SceneManager::AddressOf("main"), [this, onBridge](eng::Scene&) {
      AdvertObjects objects = BuildAdvertObjects();
      bridge = objects.bridge;
      controller = objects.controller;
      if (onBridge) onBridge(bridge);
      requester = eng::GameObject::Create("Requester")->AddComponent<CountingRequester>();
    });
    auto op = eng::SceneManager::LoadSceneAsync("main");
    h.StepUntil([&] { return op->isDone(); }, 10);
    h.Step(2);                         // Starts run; "INIT_SUCCEED" arrives
    h.Advance(ads.loadSeconds + 0.1);  // and the first adverts load
  }
  ~AdvertScene() { std::filesystem::remove_all(folder); }

  // Analytics lines recorded so far ("type","event","properties" ...).
  std::vector<std::string> AnalyticsLines() const {
    return ReadLines(folder / "analytics" / "events.jsonl");
  }

  eng::Harness h;
  std::filesystem::path folder;
  sdk::DesktopSdk* desktop = nullptr;
  ADMananger* bridge = nullptr;
  ADController* controller = nullptr;
  CountingRequester* requester = nullptr;
};
