#pragma once
// The game's settings: server addresses, the CA file, simulated-advert tuning, the content folder.
//
// Sources, later ones winning: built-in defaults, "mossgate.settings.json" beside the executable,
// the same file in the data folder, then environment variables MOSSGATE_<KEY IN CAPITALS>
// (MOSSGATE_RESOURCE_BASE_URL, ...). A settings file is one JSON object of key -> value.
// Unknown keys and values of the wrong kind are reported once each (and otherwise ignored).
//
// identity_app_code is a credential: it is never written to the log, not even when malformed.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings {
 public:
  static constexpr const char* kFileName = "mossgate.settings.json";
  // A settings file is a few hundred bytes; a larger one is not read.
  static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 20;

  // Defaults only.
  Settings();

  // Defaults, then the files in `files` in order (missing ones are skipped), then the environment.
  // `getenv` is replaceable for tests.
  static Settings Load(const std::vector<std::string>& files,
                       const std::function<const char*(const char*)>& getenv = nullptr);
  // The usual sources for a data folder: beside the executable, then `dataFolder`.
  static Settings LoadStandard(const std::string& dataFolder);

  // Typed access by key; nullopt for an unknown key.
  std::optional<std::string> GetString(std::string_view key) const;
  std::optional<double> GetNumber(std::string_view key) const;

  const std::string& resourceBaseUrl() const { return Text("resource_base_url"); }
  // Where find-level packages live: resource_base_url + "resource/Hollowcase/AssetBundle-Android/".
  std::string levelPackageBaseUrl() const;
  const std::string& identityBaseUrl() const { return Text("identity_base_url"); }
  const std::string& identityAppCode() const { return Text("identity_app_code"); }
  const std::string& holidayBaseUrl() const { return Text("holiday_base_url"); }
  const std::string& timeUrl() const { return Text("time_url"); }
  const std::string& leaderboardBaseUrl() const { return Text("leaderboard_base_url"); }
  const std::string& regulationUrl() const { return Text("regulation_url"); }
  const std::string& analyticsCollectorUrl() const { return Text("analytics_collector_url"); }
  // Extra certificate authority (PEM) trusted besides the system store; empty for none.
  const std::string& caFile() const { return Text("ca_file"); }
  // The built content folder (holds assets/ and resource/).
  const std::string& contentDir() const { return Text("content_dir"); }
  double adVideoSeconds() const { return Number("ad_video_seconds"); }
  double adFillRate() const { return Number("ad_fill_rate"); }
  double interstitialFillRate() const { return Number("interstitial_fill_rate"); }
  // Whether the developer keys work (keyboard shortcuts that drop test rewards and the like).
  // Off for players; the test harness and automation runs turn it on.
  bool devKeys() const { return Number("dev_keys") != 0; }
  // Cap of the offline package cache, in bytes.
  uint64_t packageCacheBytes() const {
    return static_cast<uint64_t>(Number("package_cache_mb") * 1024 * 1024);
  }
  // Seconds a level download waits for the server while a kept copy could be opened instead.
  double packageWaitSeconds() const { return Number("package_wait_seconds"); }

  // Applies the text of one settings file (named `path` in warnings); keys already warned about
  // in `reported` are not warned about again.
  void ApplyFileText(const std::string& path, std::string_view text,
                     std::set<std::string>* reported = nullptr);

  // Replaces one value (tests, command-line tools). False for an unknown key or the wrong kind.
  bool Set(std::string_view key, std::string_view value);

  static std::string ExecutableFolder();

 private:
  struct Entry;
  const std::string& Text(std::string_view key) const;
  double Number(std::string_view key) const;
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  bool Apply(Entry& e, const std::string& source, std::string_view raw);

  struct Entry {
    const char* key;
    bool number;
    bool secret;
    double min, max;
    std::string text;
    double value;
    bool flag = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace eng
