#include "game/player/save_and_load_manager.h"

#include "engine/platform/file_io.h"
#include "game/player/game_platform.h"

namespace {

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

bool SaveAndLoadManager::WriteRecord(const std::string& key, const std::string& text) {
  const std::string path = PathOf(key);
  savePath = path;
  std::string error;
  if (!eng::WriteFileKeepingBackup(path, BackupPathOf(key), text, eng::WriteOptions{syncWrites},
                                   &error)) {
    eng::LogError("存档写入失败: " + path + " (" + error + ")");
    return false;
  }
  return true;
}

SaveLoadOutcome SaveAndLoadManager::ReadRecord(
    const std::string& key, const std::function<void(const nlohmann::ordered_json&)>& parse,
    std::string* movedAside) {
  const std::string path = PathOf(key);
  eng::ReadResult file = eng::ReadFile(path);
  std::string why;
  if (file.ok() && Parses(file, parse, &why)) return SaveLoadOutcome::Loaded;

  const bool present = file.status != eng::ReadStatus::Missing;
  if (present) {
    if (why.empty()) why = file.error;
    *movedAside = eng::MoveAside(path, "unreadable");
    eng::LogError("存档无法读取: " + path + " (" + why + ")" +
                  (movedAside->empty() ? std::string("，且无法移走") : "，已移至 " + *movedAside));
  }

  eng::ReadResult backup = eng::ReadFile(BackupPathOf(key));
  std::string backupWhy;
  if (backup.ok() && Parses(backup, parse, &backupWhy)) {
    eng::LogWarning("使用存档备份: " + BackupPathOf(key));
    return SaveLoadOutcome::FromBackup;
  }
  if (backup.status != eng::ReadStatus::Missing)
    eng::LogError("存档备份也无法读取: " + BackupPathOf(key));
  return present ? SaveLoadOutcome::Unreadable : SaveLoadOutcome::Missing;
}
