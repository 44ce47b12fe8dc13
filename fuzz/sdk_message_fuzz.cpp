// Outside input crossing the SDK boundary: callback strings the SDK sends to the game's advert
// bridge, and the property text the game hands the SDK's analytics. Any bytes must leave both
// sides consistent: no crash, no requester dragged into a request it never made, and every
// analytics line one line of valid JSON.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/base_reward.h"
#include "sdk/analytics_log.h"

namespace {

struct Requester : BaseReward {};

struct World {
  World() {
    eng::SetLogToStderr(false);
    h.app().scenes().Register(eng::SceneManager::AddressOf("main"), [this](eng::Scene&) {
      bridge = eng::GameObject::Create("ADManager")->AddComponent<ADMananger>();
      eng::GameObject::Create("ADController")->AddComponent<ADController>();
      requester = eng::GameObject::Create("Requester")->AddComponent<Requester>();
    });
    auto op = eng::SceneManager::LoadSceneAsync("main");
    h.StepUntil([&] { return op->isDone(); }, 10);
    h.Step(2);
  }
  eng::Harness h;
  ADMananger* bridge = nullptr;
  Requester* requester = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    // A burst of messages, split at newlines, as they would queue up over a frame.
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      world.bridge->Callback(text.substr(start, end - start));
      start = end + 1;
    }
    // Without a request of its own the requester never hears a completion.
    if (world.requester->onPlaying) __builtin_trap();
  } else {
    nlohmann::ordered_json super = nlohmann::ordered_json::object();
    sdk::AnalyticsRecordInput in{sdk::AnalyticsKind::Track,
                                 text.substr(0, text.size() / 2),
                                 text.substr(text.size() / 2),
                                 "2026-01-05T10:00:00+08:00",
                                 "fuzzid00",
                                 "e"};
    std::string line = sdk::BuildAnalyticsRecord(in, super);
    if (!nlohmann::json::accept(line) || line.find('\n') != std::string::npos) __builtin_trap();
  }
  return 0;
}
