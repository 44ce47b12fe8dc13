/*
 * Keeps the preferences in memory and mirrors them to one JSON file. The constructor loads them,
 * so the getters work at once and read just the map. Setters and deletions change the map and set
 * dirty_; the disk is written by Save, which OnEndOfFrame calls while dirty_ is set and OnShutdown
 * calls once more. persistent_ can turn false only during loading and then stays so, after which
 * Save writes nothing.
 */
#include "engine/platform/preference_store.h"

#include <cmath>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/utf8.h"

namespace eng {

namespace {

// Runs before Put compares values, so setting the same bad text twice gives equal strings and the
// second call causes no write, though it warns again.
std::string CleanText(std::string_view text, std::string_view what) {
  if (Utf8Valid(text)) return std::string(text);
  LogWarning("Preference " + std::string(what) + " is not valid UTF-8; bad bytes replaced");
  return Utf8Sanitize(text);
}

}  // namespace

PreferenceStore::PreferenceStore(std::string path, WriteOptions writeOptions)
    : path_(std::move(path)), writeOptions_(writeOptions) {
  Load();
}

void PreferenceStore::Load() {
  if (int n = RemoveStaleTemporaries(path_))
    LogInfo("Removed " + std::to_string(n) + " unfinished preference write(s) from an earlier run");
  auto read = [](const std::string& path, std::string* why,
                 bool* present) -> std::optional<PrefMap> {
    // Any status but Missing counts as present, so a file that is too large or fails to read is
    // also moved aside below.
    ReadResult file = ReadFile(path, kMaxFileBytes);
    *why = file.error;
    *present = file.status != ReadStatus::Missing;
    if (!file.ok()) return std::nullopt;
    return ParsePreferences(file.text(), why);
  };
  std::string why;
  bool present = false, backupPresent = false;
  if (auto parsed = read(path_, &why, &present)) {
    values_ = std::move(*parsed);
    loadOutcome_ = LoadOutcome::Loaded;
    return;
  }
  if (present) {
    // This must come before any save: a write keeps the file it replaces as the backup, so a
    // damaged file left in place would push out the good backup.
    std::string aside = MoveAside(path_, "unreadable");
    if (aside.empty()) {
      persistent_ = false;
      LogError("Preference file " + path_ + " cannot be read (" + why +
               ") nor moved aside; preferences will not be saved this run");
    } else {
      LogError("Preference file " + path_ + " cannot be read (" + why + "); kept as " + aside);
    }
  }
  const std::string backup = backupPath();
  std::string backupWhy;
  if (auto parsed = read(backup, &backupWhy, &backupPresent)) {
    values_ = std::move(*parsed);
    loadOutcome_ = LoadOutcome::FromBackup;
    LogWarning("Preferences restored from the backup " + backup);
    // The live file again, so the next start reads it directly.
    dirty_ = persistent_;
    return;
  }
  if (backupPresent) {
    // Both are damaged: the backup is kept aside too, or the next write would replace it.
    std::string aside = MoveAside(backup, "unreadable");
    LogError("Preference backup " + backup + " cannot be read either (" + backupWhy + ")" +
             (aside.empty() ? std::string() : "; kept as " + aside));
  }
  loadOutcome_ = present ? LoadOutcome::Unreadable : LoadOutcome::Missing;
  if (present && persistent_) LogError("Starting with empty preferences");
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // No conversion between kinds: after SetInt("x", 3), GetFloat("x", 0.5f) gives 0.5.
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const {
  return values_.contains(key);
}

void PreferenceStore::Put(std::string_view key, PrefValue value) {
  std::string k = CleanText(key, "key");
  auto it = values_.find(k);
  if (it != values_.end()) {
    // Setting an equal value costs no disk write. The kind is compared too, so replacing int 1
    // with float 1.0 counts as a change.
    if (it->second == value) return;
    it->second = std::move(value);
  } else {
    values_.emplace(std::move(k), std::move(value));
  }
  dirty_ = true;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  Put(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  // JSON has no NaN or infinity; the library would write null, which ReadValue refuses, and the
  // whole file would then fail to load at the next start.
  if (!std::isfinite(value)) {
    LogWarning("Preference \"" + std::string(key) + "\" not set: the value is not a finite number");
    return;
  }
  Put(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Put(key, CleanText(value, "value"));
}

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::Save() {
  if (!dirty_) return !lastWriteFailed_ && persistent_;
  // dirty_ stays set in this case, so OnEndOfFrame calls again every frame, but this return comes
  // before any serialising.
  if (!persistent_) return false;
  std::string error;
  if (!WriteFileKeepingBackup(path_, backupPath(), SerializePreferences(values_), writeOptions_,
                              &error)) {
    // Stay dirty and try again next frame; one line per run of failures, not one per frame.
    if (!lastWriteFailed_) LogError("Preferences not saved: " + error);
    lastWriteFailed_ = true;
    return false;
  }
  if (lastWriteFailed_) LogInfo("Preferences saved again after earlier failures");
  lastWriteFailed_ = false;
  dirty_ = false;
  return true;
}

void PreferenceStore::OnEndOfFrame() {
  if (dirty_) Save();
}

void PreferenceStore::OnShutdown() {
  // Catches changes made after the last end of frame, and gives a failed write one more try.
  Save();
}

}  // namespace eng
