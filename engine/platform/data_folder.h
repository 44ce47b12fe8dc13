#pragma once
// The player's persistent data folder: saves, preferences, the device id and the log live here.
// Only one running game may use a folder at a time; the lock is held for the folder's lifetime.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// Where the data folder is, first match wins:
//   command line "--data-dir <path>" (or "--data-dir=<path>"), environment MOSSGATE_DATA_DIR,
//   $XDG_DATA_HOME/mossgate, ~/.local/share/mossgate.
// Empty only when no home folder can be found at all.
std::string ResolveDataFolderPath(int argc, const char* const* argv);

class DataFolder {
 public:
  // Creates the folder when missing and takes its lock. nullptr when that fails; `error` then
  // holds a message fit to show the player (e.g. another copy of the game is running).
  static std::unique_ptr<DataFolder> Open(const std::string& path, std::string* error);
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string File(std::string_view name) const;

  static constexpr const char* kLockFileName = ".lock";

 private:
  DataFolder(std::string path, int lockFd) : path_(std::move(path)), lockFd_(lockFd) {}
  std::string path_;
  int lockFd_;
};

}  // namespace eng
