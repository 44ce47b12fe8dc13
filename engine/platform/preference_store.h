#pragma once
// The key-value preference store (switches, counters, timer records). Values are ints, floats or
// strings under string keys; reading a key as another kind than it was stored gives the default.
//
// Durability: every change is written to disk at the end of the frame it was made in (the App
// calls OnEndOfFrame after all updates), so a crash loses at most the frame in progress. Save()
// writes at once. Writes are atomic (see file_io.h), so the file is never half old, half new.
//
// A file that exists but cannot be read or understood is logged and moved aside (never
// overwritten) and the store starts empty; if it cannot even be moved, the store keeps changes in
// memory only for this run rather than destroy the player's file.
#include <string>
#include <string_view>

#include "engine/core/app.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preference_file.h"

namespace eng {

class PreferenceStore : public System {
 public:
  static constexpr const char* kFileName = "preferences.json";

  explicit PreferenceStore(std::string path, WriteOptions writeOptions = {});

  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  void SetInt(std::string_view key, int value);
  // Non-finite values cannot be stored; they are refused with a warning.
  void SetFloat(std::string_view key, float value);
  // Text that is not valid UTF-8 is stored with U+FFFD in place of the bad bytes (logged).
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes now if anything changed since the last write. True when the file holds every value.
  bool Save();

  bool dirty() const { return dirty_; }
  // False when a damaged file could not be moved aside: changes then live in memory only.
  bool persistent() const { return persistent_; }
  const std::string& path() const { return path_; }
  const PrefMap& values() const { return values_; }

  void OnEndOfFrame() override;
  void OnShutdown() override;

 private:
  void Load();
  void Put(std::string_view key, PrefValue value);

  std::string path_;
  WriteOptions writeOptions_;
  PrefMap values_;
  bool dirty_ = false;
  bool persistent_ = true;
  bool lastWriteFailed_ = false;
};

}  // namespace eng
