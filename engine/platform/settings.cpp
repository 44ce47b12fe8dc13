#include "engine/platform/settings.h"

#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

#ifndef MOSSGATE_CONTENT_DIR_DEFAULT
#define MOSSGATE_CONTENT_DIR_DEFAULT "content"
#endif

namespace eng {

namespace {

std::string EnvName(std::string_view key) {
  std::string name = "MOSSGATE_";
  for (char c : key) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

std::optional<double> ParseNumber(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

Settings::Settings() {
  auto text = [](const char* key, std::string value, bool secret = false) {
    return Entry{key, false, secret, 0, 0, std::move(value), 0};
  };
  auto number = [](const char* key, double value, double min, double max) {
    return Entry{key, true, false, min, max, {}, value};
  };
  // A switch: a number 0 or 1, and true/false (JSON or text) too.
  auto flag = [](const char* key, bool on) {
    return Entry{key, true, false, 0, 1, {}, on ? 1.0 : 0.0, /*flag=*/true};
  };
  entries_ = {
      text("resource_base_url", "https://127.0.0.1:8443/"),
      text("identity_base_url", "https://127.0.0.1:8443/"),
      text("identity_app_code", "", /*secret=*/true),
      text("holiday_base_url", "https://127.0.0.1:8443/"),
      text("time_url", "http://127.0.0.1:8080/time"),
      text("leaderboard_base_url", "https://127.0.0.1:8443/"),
      text("regulation_url", ""),
      text("analytics_collector_url", "https://127.0.0.1:8443/collect"),
      text("ca_file", ""),
      // Initial vector of the encrypted key-value record; kept a setting rather than built in.
      text("game_data_iv", "Mossgate"),
      text("content_dir", MOSSGATE_CONTENT_DIR_DEFAULT),
      number("ad_video_seconds", 5, 0, 3600),
      number("ad_fill_rate", 1, 0, 1),
      number("interstitial_fill_rate", 1, 0, 1),
      // The desktop SDK's advert networks (sdk/sdk_settings.h reads them by these keys).
      number("ad_load_seconds", 0.5, 0, 600),
      number("ad_retry_seconds", 30, 0, 86400),
      number("ad_init_fail_rate", 0, 0, 1),
      number("ad_play_error_rate", 0, 0, 1),
      flag("dev_keys", false),
      // Room on disk for level packages kept for playing offline, in megabytes (0: keep none).
      number("package_cache_mb", 256, 0, 65536),
      // How long a level waits for the server before it opens its kept copy instead, in seconds.
      number("package_wait_seconds", 3, 0, 600),
  };
}

Settings::Entry* Settings::Find(std::string_view key) {
  for (auto& e : entries_)
    if (key == e.key) return &e;
  return nullptr;
}

const Settings::Entry* Settings::Find(std::string_view key) const {
  return const_cast<Settings*>(this)->Find(key);
}

const std::string& Settings::Text(std::string_view key) const {
  return Find(key)->text;
}
double Settings::Number(std::string_view key) const {
  return Find(key)->value;
}

std::optional<std::string> Settings::GetString(std::string_view key) const {
  const Entry* e = Find(key);
  if (!e) return std::nullopt;
  return e->number ? nlohmann::json(e->value).dump() : e->text;
}

std::optional<double> Settings::GetNumber(std::string_view key) const {
  const Entry* e = Find(key);
  if (!e || !e->number) return std::nullopt;
  return e->value;
}

std::string Settings::levelPackageBaseUrl() const {
  std::string base = resourceBaseUrl();
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base + "resource/Hollowcase/AssetBundle-Android/";
}

bool Settings::Apply(Entry& e, const std::string& source, std::string_view raw) {
  if (!e.number) {
    e.text = std::string(raw);
    return true;
  }
  if (e.flag && (raw == "true" || raw == "false")) {
    e.value = raw == "true" ? 1 : 0;
    return true;
  }
  auto v = ParseNumber(raw);
  if (!v || *v < e.min || *v > e.max) {
    LogWarning("Setting " + std::string(e.key) + " from " + source + " must be a number from " +
               nlohmann::json(e.min).dump() + " to " + nlohmann::json(e.max).dump() + "; keeping " +
               nlohmann::json(e.value).dump());
    return false;
  }
  e.value = *v;
  return true;
}

bool Settings::Set(std::string_view key, std::string_view value) {
  Entry* e = Find(key);
  return e && Apply(*e, "code", value);
}

void Settings::ApplyFileText(const std::string& path, std::string_view text,
                             std::set<std::string>* reported) {
  std::set<std::string> local;
  if (!reported) reported = &local;
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    LogWarning("Settings file " + path + " is not a JSON object; ignored");
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    Entry* e = Find(it.key());
    if (!e) {
      if (reported->insert(it.key()).second)
        LogWarning("Unknown setting \"" + it.key() + "\" in " + path + " ignored");
      continue;
    }
    const auto& v = it.value();
    if (v.is_string()) {
      Apply(*e, path, v.get<std::string>());
    } else if (e->flag && v.is_boolean()) {
      Apply(*e, path, v.get<bool>() ? "1" : "0");
    } else if (e->number && v.is_number()) {
      Apply(*e, path, v.dump());
    } else if (reported->insert(it.key()).second) {
      // The value itself is left out: it might be the app code.
      LogWarning("Setting \"" + it.key() + "\" in " + path +
                 " has the wrong kind of value; ignored");
    }
  }
}

Settings Settings::Load(const std::vector<std::string>& files,
                        const std::function<const char*(const char*)>& getenv) {
  Settings s;
  std::set<std::string> reported;
  for (const auto& path : files) {
    ReadResult file = ReadFile(path, kMaxFileBytes);
    if (file.status == ReadStatus::Missing) continue;
    if (!file.ok()) {
      LogWarning("Settings file not read: " + file.error);
      continue;
    }
    s.ApplyFileText(path, file.text(), &reported);
  }
  auto env = getenv ? getenv : [](const char* name) -> const char* { return std::getenv(name); };
  for (auto& e : s.entries_) {
    std::string name = EnvName(e.key);
    if (const char* v = env(name.c_str())) s.Apply(e, name, v);
  }
  return s;
}

Settings Settings::LoadStandard(const std::string& dataFolder) {
  std::vector<std::string> files;
  if (std::string exe = ExecutableFolder(); !exe.empty()) files.push_back(exe + "/" + kFileName);
  if (!dataFolder.empty()) files.push_back(dataFolder + "/" + kFileName);
  return Load(files);
}

std::string Settings::ExecutableFolder() {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace eng
