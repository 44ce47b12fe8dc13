/*
 * Loads text assets by address through the current App's Addressables and turns them into scene
 * settings or static data. Both go through Text, which logs a failed load and gives nullopt, so
 * the callers only pick a fallback. Settings loads and parses on each call, while the static data
 * stays in an App system.
 */
#include "game/scenes/scene_content.h"

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"

namespace scene_content {

namespace {

eng::Addressables* Assets() {
  return eng::App::Current()->GetSystem<eng::Addressables>();
}

std::optional<std::string> Text(const std::string& address) {
  eng::Addressables* assets = Assets();
  if (!assets) {
    eng::LogError("No addressable assets installed; cannot read " + address);
    return std::nullopt;
  }
  std::string error;
  auto text = assets->LoadTextNow(address, &error);
  if (!text) eng::LogError("Cannot read " + address + ": " + error);
  return text;
}

}  // namespace

nlohmann::ordered_json Settings(const std::string& sceneName) {
  auto text = Text("Data/scenes/" + sceneName);
  if (!text) return nlohmann::ordered_json::object();
  // With exceptions off, malformed text gives a discarded value, which is not an object, so the
  // check below catches it along with a top-level array.
  auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    eng::LogError("Data/scenes/" + sceneName + " is not a JSON object");
    return nlohmann::ordered_json::object();
  }
  return j;
}

namespace {

// The App's one read of the catalogue.
class StaticDataCache : public eng::System {
 public:
  const StaticDataSet* Get() {
    if (!read_) {
      // Set before the read, so a failed one counts too.
      read_ = true;
      set_ = ReadNow();
    }
    // Points into this cache's own member, so it must not outlive the cache.
    return set_ ? &*set_ : nullptr;
  }

 private:
  static std::optional<StaticDataSet> ReadNow() {
    auto root = Text("Data/StaticGameData");
    if (!root) return std::nullopt;
    std::vector<std::string> errors;
    auto set = StaticDataReader::Read(*root, Text, errors);
    for (auto& e : errors) eng::LogError("Static data: " + e);
    return set;
  }

  bool read_ = false;
  std::optional<StaticDataSet> set_;
};

}  // namespace

const StaticDataSet* StaticData() {
  eng::App* app = eng::App::Current();
  auto* cache = app->GetSystem<StaticDataCache>();
  if (!cache) cache = app->AddSystem(std::make_unique<StaticDataCache>());
  return cache->Get();
}

}  // namespace scene_content
