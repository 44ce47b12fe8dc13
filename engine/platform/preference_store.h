#pragma once
// The key-value preference store (switches, counters, timer records). Values are ints, floats or
// strings under string keys; reading a key as another kind than it was stored gives the default.
//
// Durability: every change is written to disk at the end of the frame it was made in (the App
// calls OnEndOfFrame after all updates), so a crash loses at most the frame in progress. Save()
// writes at once. Writes are atomic (see file_io.h), so the file is never half old, half new.
//
// Every write keeps the file it replaces as "<file>.bak". A file that exists but cannot be read or
// understood (or is larger than kMaxFileBytes) is logged and moved aside (never overwritten) and
// the store starts from the backup, or empty when the backup is no better (a damaged backup is
// moved aside too, so the next write cannot replace it). If the file cannot even be moved, the
// store keeps changes in memory only for this run rather than destroy the player's file.
// loadOutcome() tells the game which of these happened, so it can tell the player.
#include <string>
#include <string_view>

#include "engine/core/app.h"
#include "engine/platform/file_io.h"
#include "engine/platform/preference_file.h"

namespace eng {

class PreferenceStore : public System {
 public:
  static constexpr const char* kFileName = "preferences.json";
  // Far beyond any real store (a few kilobytes); a larger file is damaged, not read.
  static constexpr uint64_t kMaxFileBytes = uint64_t{4} << 20;

  enum class LoadOutcome {
    Loaded,      // the file read
    Missing,     // no file and no backup: a first start
    FromBackup,  // the file was missing or damaged and the backup was used
    Unreadable,  // the file was damaged and no backup read: the store started empty
  };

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
  std::string backupPath() const { return path_ + ".bak"; }
  LoadOutcome loadOutcome() const { return loadOutcome_; }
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
  LoadOutcome loadOutcome_ = LoadOutcome::Missing;
};

}  // namespace eng
