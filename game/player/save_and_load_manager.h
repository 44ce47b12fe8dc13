#pragma once
// The save files: one JSON file per record, named by its key, directly in the data folder.
//
// Writes are atomic (written beside the file and swapped in by the engine), so a crash or kill
// mid-save leaves the old file or the new one, never a torn one; the file being replaced is kept
// as "<key>.bak" ("<key>.next" is the engine's scratch file for the next save). A file that exists
// but cannot be read is moved aside (never written over), logged, and replaced by its backup when
// that reads; the caller learns which happened so it can start afresh and tell the player. When
// the backup is damaged too, it is moved aside as well, so no later save can write over it.
// A file larger than kMaxFileBytes is treated as damaged without being read into memory.
//
// A save that cannot be written (a full disk, a failing card) is not dropped: the newest text of
// each record waits in memory and is written again every kRetrySeconds until it goes through (and
// once more when the game closes). writeFailed and writeRecovered let the player be told.
//
// A record saved again in the frame that already wrote it (twenty customers paying at once) is
// written each time, so the file always holds the newest state and a kill loses nothing, but
// only the first write of the frame waits for the disk: the later ones are flushed together at
// the end of the frame's updates (LateUpdate) or when the game closes, and leave the backup as
// it was. A power cut before that flush can cost at most that frame: the backup then holds the
// state from before it.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "engine/core/callbacks.h"
#include "engine/core/log.h"
#include "game/base/ya_single_mono.h"

enum class SaveLoadOutcome {
  Loaded,      // the file read as a record
  Missing,     // no file and no backup: a first start
  FromBackup,  // the file was missing or unreadable and the backup was used
  Unreadable,  // the file was unreadable (and moved aside) and no backup read
};

template <class T>
struct SaveLoadResult {
  std::optional<T> value;
  SaveLoadOutcome outcome = SaveLoadOutcome::Missing;
  std::string movedAside;  // where an unreadable file went; empty if none
};

class SaveAndLoadManager : public YaSingleMono<SaveAndLoadManager> {
 public:
  // Path of the last file written.
  std::string savePath;
  // Folder the files live in; empty means the application's data folder.
  std::string folder;
  // Whether each save is flushed to the disk (file and folder) before it returns.
  bool syncWrites = true;

  // A save file beyond this is not a save this game wrote (the home record is some kilobytes).
  static constexpr uint64_t kMaxFileBytes = uint64_t{32} << 20;
  // Seconds (real time) between attempts to write saves that failed.
  static constexpr double kRetrySeconds = 2;

  // The first failed save after good ones (with the error); then every save has gone through.
  eng::Callbacks<const std::string&> writeFailed;
  eng::Callbacks<> writeRecovered;
  // Whether some record's newest state is only in memory.
  bool writesPending() const { return !pending_.empty(); }
  // Tries the waiting saves now; true when none is left.
  bool RetryPendingWrites();
  // Flushes to the disk the records written again this frame (done at every LateUpdate).
  void SyncFrameWrites();

  // Serialises `value` and replaces the file; false (and a logged error) when it could not be
  // written, in which case the previous file is untouched.
  template <class T>
  bool SaveData(const std::string& key, const T& value) {
    eng::LogInfo("SaveData");
    return WriteRecord(
        key, value.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  }

  // The record stored under `key`; none when there is no file (or it could not be read).
  template <class T>
  std::optional<T> LoadData(const std::string& key) {
    return LoadChecked<T>(key).value;
  }

  template <class T>
  SaveLoadResult<T> LoadChecked(const std::string& key) {
    eng::LogInfo("load data [key:] " + key);
    SaveLoadResult<T> result;
    std::optional<T> parsed;
    auto parse = [&](const nlohmann::ordered_json& j) { parsed = T::FromJson(j); };
    result.outcome = ReadRecord(key, parse, &result.movedAside);
    result.value = std::move(parsed);
    return result;
  }

  std::string PathOf(const std::string& key) const;
  std::string BackupPathOf(const std::string& key) const;

 private:
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  bool WriteRecord(const std::string& key, const std::string& text);
  bool TryWrite(const std::string& key, const std::string& text, std::string* error,
                bool again = false);
  SaveLoadOutcome ReadRecord(const std::string& key,
                             const std::function<void(const nlohmann::ordered_json&)>& parse,
                             std::string* movedAside);
  std::string Folder() const;

  std::map<std::string, std::string> pending_;  // key -> newest text not yet on disk
  double nextRetry_ = 0;
  std::map<std::string, uint64_t> writtenInFrame_;  // key -> frame of its last synced write
  std::set<std::string> unsynced_;                  // written again this frame, not yet flushed
};
