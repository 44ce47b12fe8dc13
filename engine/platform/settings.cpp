/*
 * Keeps typed settings whose values are settled when a key is declared. Load reads the files into
 * fileValues_ as path, key and JSON text without knowing any kinds; Declare then runs a new entry
 * through the matching file values and the environment before storing it. Apply is the one place
 * where raw text becomes a value, shared by files, environment and Set. Sources must be in place
 * before a key is declared, because a stored entry is not matched against them again.
 */
#include "engine/platform/settings.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

#ifndef MOSSGATE_CONTENT_DIR_DEFAULT
#define MOSSGATE_CONTENT_DIR_DEFAULT "content"
#endif

namespace eng {

namespace {

// Upper-cases byte by byte, so "ca_file" becomes "MOSSGATE_CA_FILE". The cast to unsigned char is
// needed because toupper is undefined for negative char values.
std::string EnvName(std::string_view key) {
  std::string name = "MOSSGATE_";
  for (char c : key) name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return name;
}

// Trims outer whitespace, then requires from_chars to use up the rest: " 12 " gives 12, while
// "12px" and "" give nullopt. from_chars ignores the locale, so the decimal mark is a point
// everywhere.
std::optional<double> ParseNumber(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

}  // namespace

// No environment is consulted here, so a plain Settings holds just the declared defaults; Load
// swaps in a real lookup.
Settings::Settings() : getenv_([](const char*) -> const char* { return nullptr; }) {
  DeclareText(kCaFile, "", "extra certificate authority (PEM) trusted besides the system store");
  DeclareText(kContentDir, MOSSGATE_CONTENT_DIR_DEFAULT,
              "the built content folder (holds assets/ and resource/)");
}

Settings::Entry* Settings::Find(std::string_view key) {
  for (auto& e : entries_)
    if (key == e.key) return &e;
  return nullptr;
}

const Settings::Entry* Settings::Find(std::string_view key) const {
  return const_cast<Settings*>(this)->Find(key);
}

// The result refers into entries_, which a later declaration may reallocate, so copy the text if
// it must last longer. A number key counts as a miss too, and the static kNone gives a miss
// something lasting to refer to.
const std::string& Settings::Text(std::string_view key) const {
  static const std::string kNone;
  const Entry* e = Find(key);
  if (!e || e->number) {
    LogError("Setting \"" + std::string(key) + "\" read as text but not declared as text");
    return kNone;
  }
  return e->text;
}

double Settings::Number(std::string_view key) const {
  const Entry* e = Find(key);
  if (!e || !e->number) {
    LogError("Setting \"" + std::string(key) + "\" read as a number but not declared as one");
    return 0;
  }
  return e->value;
}

const char* Settings::Description(std::string_view key) const {
  const Entry* e = Find(key);
  return e ? e->description : nullptr;
}

bool Settings::IsSecret(std::string_view key) const {
  const Entry* e = Find(key);
  return e && e->secret;
}

// Numbers are rendered as JSON, so a value of 1 comes back as "1.0". Unlike Text, a miss is not
// logged.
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

// A rejected value leaves the entry untouched, so whatever an earlier source set stays in force.
// Both range limits are themselves allowed.
bool Settings::Apply(Entry& e, const std::string& source, std::string_view raw) {
  if (!e.number) {
    e.text = std::string(raw);
    return true;
  }
  // Only flags take these words; "1" and "0" go through the number path below, where a flag's
  // range is 0 to 1.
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

// Turns stored JSON into the text Apply expects. A JSON string is accepted for number keys, so "8"
// in quotes and a bare 8 give the same result, while a bare 8 for a text key is the wrong kind.
// reported_ limits that warning to one per key, even when several files repeat the mistake.
void Settings::ApplyFileValue(Entry& e, const FileValue& file) {
  nlohmann::json v = nlohmann::json::parse(file.json, nullptr, /*allow_exceptions=*/false);
  if (v.is_string()) {
    Apply(e, file.path, v.get<std::string>());
  } else if (e.flag && v.is_boolean()) {
    Apply(e, file.path, v.get<bool>() ? "1" : "0");
  } else if (e.number && v.is_number()) {
    Apply(e, file.path, v.dump());
  } else if (std::find(reported_.begin(), reported_.end(), file.key) == reported_.end()) {
    reported_.push_back(file.key);
    // The value itself is left out: it might be a secret.
    LogWarning("Setting \"" + file.key + "\" in " + file.path +
               " has the wrong kind of value; ignored");
  }
}

bool Settings::Declare(Entry e) {
  if (Find(e.key)) {
    LogError("Setting \"" + std::string(e.key) + "\" declared twice; the first declaration holds");
    return false;
  }
  // Values are applied in reading order, so the last acceptable one wins, and the environment goes
  // over them. With default 5 and range 0 to 10, files giving 7 then 20 leave 7; an environment
  // value of 3 then makes it 3.
  for (const auto& v : fileValues_)
    if (v.key == e.key) ApplyFileValue(e, v);
  std::string name = EnvName(e.key);
  if (const char* v = getenv_(name.c_str())) Apply(e, name, v);
  entries_.push_back(std::move(e));
  return true;
}

// The entry stores the key and description pointers, not copies, so both strings must outlive the
// settings object.
bool Settings::DeclareText(const char* key, std::string defaultValue, const char* description,
                           Secret secret) {
  return Declare(
      Entry{key, description, false, secret == Secret::Yes, 0, 0, std::move(defaultValue), 0});
}

bool Settings::DeclareNumber(const char* key, double defaultValue, double min, double max,
                             const char* description) {
  return Declare(Entry{key, description, true, false, min, max, {}, defaultValue});
}

bool Settings::DeclareFlag(const char* key, bool defaultValue, const char* description) {
  return Declare(
      Entry{key, description, true, false, 0, 1, {}, defaultValue ? 1.0 : 0.0, /*flag=*/true});
}

// Judges by the keys declared so far, so an early call also lists keys whose owners have yet to
// declare them. A key found in two files is logged with the first file's path.
std::vector<std::string> Settings::ReportUnknown() {
  std::vector<std::string> unknown;
  for (const auto& v : fileValues_) {
    if (Find(v.key) || std::find(unknown.begin(), unknown.end(), v.key) != unknown.end()) continue;
    unknown.push_back(v.key);
    LogWarning("Unknown setting \"" + v.key + "\" in " + v.path + " ignored");
  }
  return unknown;
}

// Works on the stored entry, so it overrides files and environment alike; a number out of range
// also gives false.
bool Settings::Set(std::string_view key, std::string_view value) {
  Entry* e = Find(key);
  return e && Apply(*e, "code", value);
}

Settings Settings::Load(const std::vector<std::string>& files, Getenv getenv) {
  std::vector<FileValue> read;
  for (const auto& path : files) {
    ReadResult file = ReadFile(path, kMaxFileBytes);
    if (file.status == ReadStatus::Missing) continue;
    if (!file.ok()) {
      LogWarning("Settings file not read: " + file.error);
      continue;
    }
    // With exceptions off, a syntax error yields a discarded value, so a broken file is skipped
    // whole and the others still count.
    nlohmann::json doc = nlohmann::json::parse(file.text(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
      LogWarning("Settings file " + path + " is not a JSON object; ignored");
      continue;
    }
    // Values stay JSON text because their kinds are unknown until a declaration asks for them.
    for (auto it = doc.begin(); it != doc.end(); ++it)
      read.push_back(
          FileValue{path, it.key(),
                    it.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
  }
  Settings s;
  // The constructor's entries have to go first: Declare would refuse the same keys as duplicates,
  // and the sources would never reach them.
  s.entries_.clear();
  s.fileValues_ = std::move(read);
  s.getenv_ = getenv ? std::move(getenv)
                     : [](const char* name) -> const char* { return std::getenv(name); };
  Settings defaults;
  for (const auto& e : defaults.entries_) s.Declare(e);
  return s;
}

Settings Settings::LoadStandard(const std::string& dataFolder) {
  std::vector<std::string> files;
  // An empty folder is left out, as joining it would give a path at the file system root.
  if (std::string exe = ExecutableFolder(); !exe.empty()) files.push_back(exe + "/" + kFileName);
  if (!dataFolder.empty()) files.push_back(dataFolder + "/" + kFileName);
  return Load(files);
}

std::string Settings::ExecutableFolder() {
  char buf[4096];
  // readlink adds no terminator, so the path is built from the returned length. "/opt/game/run"
  // then yields "/opt/game".
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace eng
