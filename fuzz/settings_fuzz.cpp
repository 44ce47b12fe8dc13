// A settings file as a player or a tool may leave it: any bytes. Loading must keep every value
// within what the game accepts, and whatever was taken must survive being written out as a
// settings file and loaded again.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/settings.h"
#include "game/base/game_settings.h"
#include "sdk/sdk_settings.h"

namespace {

const char* kKeys[] = {"resource_base_url",
                       "identity_base_url",
                       "identity_app_code",
                       "holiday_base_url",
                       "time_url",
                       "leaderboard_base_url",
                       "regulation_url",
                       "analytics_collector_url",
                       "ca_file",
                       "game_data_iv",
                       "content_dir",
                       "ad_video_seconds",
                       "ad_fill_rate",
                       "interstitial_fill_rate",
                       "ad_load_seconds",
                       "ad_retry_seconds",
                       "ad_init_fail_rate",
                       "ad_play_error_rate",
                       "dev_keys",
                       "package_cache_mb",
                       "package_wait_seconds"};

const char* NoEnvironment(const char*) {
  return nullptr;
}

// As the game starts: the files read, then every part's keys declared.
eng::Settings LoadAsTheGame(const std::string& path) {
  eng::Settings s = eng::Settings::Load({path}, NoEnvironment);
  sdk::DeclareSettings(s);
  game_settings::Declare(s);
  s.ReportUnknown();
  return s;
}

std::string FilePath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          ("mossgate-fuzz-settings-" + std::to_string(::getpid()) + "-" + name))
      .string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::SetLogToStderr(false);
  const std::string first = FilePath("a.json"), second = FilePath("b.json");
  std::ofstream(first, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  eng::Settings s = LoadAsTheGame(first);

  for (const char* rate :
       {"ad_fill_rate", "interstitial_fill_rate", "ad_init_fail_rate", "ad_play_error_rate"}) {
    auto v = s.GetNumber(rate);
    if (!v || !(*v >= 0 && *v <= 1)) __builtin_trap();
  }
  nlohmann::json written = nlohmann::json::object();
  for (const char* key : kKeys) {
    auto text = s.GetString(key);
    if (!text) __builtin_trap();  // every key keeps a value
    if (auto number = s.GetNumber(key)) {
      if (!std::isfinite(*number)) __builtin_trap();
      written[key] = *number;
    } else {
      written[key] = *text;
    }
  }
  std::ofstream(second, std::ios::binary | std::ios::trunc)
      << written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  eng::Settings again = LoadAsTheGame(second);
  for (const char* key : kKeys) {
    // Text that is not UTF-8 cannot go through a JSON file unchanged; everything else must.
    auto text = s.GetString(key);
    bool utf8 = true;
    try {
      (void)nlohmann::json(*text).dump();
    } catch (const nlohmann::json::exception&) {
      utf8 = false;
    }
    if (utf8 && again.GetString(key) != text) __builtin_trap();
  }
  return 0;
}
