/*
 * Picks the folder for the player's files and claims it for one running process.
 * ResolveDataFolderPath just works out a path; DataFolder::Open creates the folder, locks its lock
 * file and then clears leftovers of unfinished writes, in that order. The open descriptor is the
 * claim, so the DataFolder keeps it until its destructor.
 */
#include "engine/platform/data_folder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace eng {

namespace {

// An unset variable and an empty one look the same to callers, so both fall through to the next
// source.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

std::string ResolveDataFolderPath(int argc, const char* const* argv) {
  constexpr std::string_view kFlag = "--data-dir";
  for (int i = 1; i < argc && argv && argv[i]; ++i) {
    std::string_view arg = argv[i];
    if (arg == kFlag && i + 1 < argc && argv[i + 1]) return argv[i + 1];
    // The length test skips a bare "--data-dir=" (11 characters, not more than 10 + 1);
    // "--data-dir=/tmp/a" yields "/tmp/a".
    if (arg.size() > kFlag.size() + 1 && arg.starts_with(kFlag) && arg[kFlag.size()] == '=')
      return std::string(arg.substr(kFlag.size() + 1));
  }
  if (std::string env = Env("MOSSGATE_DATA_DIR"); !env.empty()) return env;
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
    return xdg + "/mossgate";
  std::string home = HomeFolder();
  if (home.empty()) return {};
  return home + "/.local/share/mossgate";
}

std::unique_ptr<DataFolder> DataFolder::Open(const std::string& path, std::string* error) {
  std::string why;
  if (path.empty()) {
    why = "no data folder: set MOSSGATE_DATA_DIR or pass --data-dir";
  } else if (!MakeFolders(path, &why)) {
    // `why` already says what failed.
  } else {
    std::string lockPath = path + "/" + kLockFileName;
    // O_CLOEXEC matters for the lock: a launched program that inherited the descriptor would keep
    // the flock alive after the game exits.
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      why = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Saved first because close may change errno.
      int err = errno;
      ::close(fd);
      why = err == EWOULDBLOCK ? "Mossgate is already running with the data folder " + path +
                                     "; close the other copy first (or start this one with "
                                     "--data-dir <other folder>)"
                               : "cannot lock the data folder " + path + ": " + std::strerror(err);
    } else {
      // The pid is for people looking at the folder; the lock itself is the flock.
      std::string pid = std::to_string(::getpid()) + "\n";
      // Truncating first keeps digits of a longer old pid from trailing the new one; a failure
      // here does not give up the lock.
      bool noted = ::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) > 0;
      (void)noted;
      // Holding the lock, nothing else writes here: what a killed run left half-written goes.
      if (int n = RemoveStaleTemporariesUnder(path))
        LogInfo("Removed " + std::to_string(n) + " unfinished write(s) left by an earlier run");
      return std::unique_ptr<DataFolder>(new DataFolder(path, fd));
    }
  }
  LogError(why);
  if (error) *error = why;
  return nullptr;
}

// The lock file stays on disk, which blocks nobody: Open tests the flock, not whether the file
// exists.
DataFolder::~DataFolder() {
  if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the flock
}

std::string DataFolder::File(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

}  // namespace eng
