/*
 * Stores each record as text under its key and reads it back through a caller's parse function.
 * WriteRecord tries the disk at once; a text that fails goes into `pending_`, which Update retries
 * when `nextRetry_` is due. Repeated saves within one frame skip the disk flush and collect in
 * `unsynced_` until LateUpdate. ReadRecord goes from the main file to the backup and moves aside
 * whatever it cannot use.
 */
#include "game/player/save_and_load_manager.h"

#include "engine/core/time.h"
#include "engine/platform/file_io.h"
#include "game/base/game_platform.h"

namespace {

// Any std::exception counts as a failed read, including one thrown by `parse` itself, so
// well-formed JSON with a field of the wrong type is rejected like broken text.
bool Parses(const eng::ReadResult& file,
            const std::function<void(const nlohmann::ordered_json&)>& parse, std::string* why) {
  try {
    parse(nlohmann::ordered_json::parse(file.text()));
    return true;
  } catch (const std::exception& e) {
    *why = e.what();
    return false;
  }
}

}  // namespace

std::string SaveAndLoadManager::Folder() const {
  return folder.empty() ? GameDataFolder() : folder;
}

std::string SaveAndLoadManager::PathOf(const std::string& key) const {
  return Folder() + "/" + key;
}

std::string SaveAndLoadManager::BackupPathOf(const std::string& key) const {
  return PathOf(key) + ".bak";
}

bool SaveAndLoadManager::TryWrite(const std::string& key, const std::string& text,
                                  std::string* error, bool again) {
  // A repeat write must not rotate: the backup would otherwise become a state from this same frame
  // that has not been flushed yet.
  eng::WriteOptions options{.sync = syncWrites && !again, .rotateBackup = !again};
  return eng::WriteFileKeepingBackup(PathOf(key), BackupPathOf(key), text, options, error);
}

void SaveAndLoadManager::SyncFrameWrites() {
  for (const std::string& key : unsynced_) {
    std::string error;
    if (!eng::SyncFile(PathOf(key), &error)) eng::LogWarning("存档未能刷入磁盘: " + error);
  }
  unsynced_.clear();
}

bool SaveAndLoadManager::WriteRecord(const std::string& key, const std::string& text) {
  const std::string path = PathOf(key);
  savePath = path;
  // A newer state of a record replaces the one still waiting; an older one never comes later.
  pending_.erase(key);
  const uint64_t frame = eng::Time::frameCount();
  auto last = writtenInFrame_.find(key);
  // With three saves of one key in frame 500, the first is synced and recorded, and the other two
  // find 500 here and count as repeats. `unsynced_` is a set, so they cost one flush together.
  const bool again = syncWrites && last != writtenInFrame_.end() && last->second == frame;
  std::string error;
  if (TryWrite(key, text, &error, again)) {
    if (again)
      unsynced_.insert(key);
    else
      writtenInFrame_[key] = frame;
    // A `nextRetry_` above zero marks an outage that was announced. It ends only when no record is
    // waiting, so writeRecovered fires once rather than per record.
    if (pending_.empty() && nextRetry_ > 0) {
      nextRetry_ = 0;
      eng::LogInfo("存档已重新写入");
      writeRecovered.Invoke();
    }
    return true;
  }
  // Both tests are needed: the erase above can empty `pending_` in the middle of an outage, and
  // `nextRetry_` then still shows that the failure was already reported.
  const bool first = pending_.empty() && nextRetry_ == 0;
  pending_[key] = text;
  if (first) {
    eng::LogError("存档写入失败: " + path + " (" + error + ")");
    // Set by the first failure only. If that comes at 10.0 s the retry is due at 12.0 s, and
    // another failed save at 11.0 s does not postpone it.
    nextRetry_ = eng::Time::realtimeSinceStartup() + kRetrySeconds;
    writeFailed.Invoke(error);
  }
  return false;
}

bool SaveAndLoadManager::RetryPendingWrites() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    std::string error;
    if (TryWrite(it->first, it->second, &error))
      it = pending_.erase(it);
    else
      ++it;
  }
  if (!pending_.empty()) {
    nextRetry_ = eng::Time::realtimeSinceStartup() + kRetrySeconds;
    return false;
  }
  if (nextRetry_ > 0) {
    nextRetry_ = 0;
    eng::LogInfo("存档已重新写入");
    writeRecovered.Invoke();
  }
  return true;
}

void SaveAndLoadManager::Update() {
  if (!pending_.empty() && eng::Time::realtimeSinceStartup() >= nextRetry_) RetryPendingWrites();
}

void SaveAndLoadManager::LateUpdate() {
  if (!unsynced_.empty()) SyncFrameWrites();
}

void SaveAndLoadManager::OnDestroy() {
  // Flushed here because no LateUpdate may follow to do it. The waiting records then get one last
  // attempt, whatever the retry time.
  SyncFrameWrites();
  if (!pending_.empty() && !RetryPendingWrites())
    eng::LogError("存档未能写入，游戏关闭时仍有 " + std::to_string(pending_.size()) +
                  " 份存档未保存");
}

SaveLoadOutcome SaveAndLoadManager::ReadRecord(
    const std::string& key, const std::function<void(const nlohmann::ordered_json&)>& parse,
    std::string* movedAside) {
  const std::string path = PathOf(key);
  eng::ReadResult file = eng::ReadFile(path, kMaxFileBytes);
  std::string why;
  if (file.ok() && Parses(file, parse, &why)) return SaveLoadOutcome::Loaded;

  const bool present = file.status != eng::ReadStatus::Missing;
  if (present) {
    // An empty `why` means parsing was never reached, so the reason is the read error.
    if (why.empty()) why = file.error;
    *movedAside = eng::MoveAside(path, "unreadable");
    eng::LogError("存档无法读取: " + path + " (" + why + ")" +
                  (movedAside->empty() ? std::string("，且无法移走") : "，已移至 " + *movedAside));
  }

  eng::ReadResult backup = eng::ReadFile(BackupPathOf(key), kMaxFileBytes);
  std::string backupWhy;
  // `parse` can run a second time here, after a failed attempt on the main file, so it must cope
  // with being called twice.
  if (backup.ok() && Parses(backup, parse, &backupWhy)) {
    eng::LogWarning("使用存档备份: " + BackupPathOf(key));
    return SaveLoadOutcome::FromBackup;
  }
  if (backup.status != eng::ReadStatus::Missing) {
    // Kept aside as well: the next save would otherwise turn the damaged file into the backup and
    // write over this one, the last copy there is.
    std::string aside = eng::MoveAside(BackupPathOf(key), "unreadable");
    eng::LogError("存档备份也无法读取: " + BackupPathOf(key) +
                  (aside.empty() ? std::string() : "，已移至 " + aside));
  }
  return present ? SaveLoadOutcome::Unreadable : SaveLoadOutcome::Missing;
}
