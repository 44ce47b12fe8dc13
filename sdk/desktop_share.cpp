/*
 * Copies a picture the game saved into the share folder and hands the copy to the desktop's viewer
 * as a child process. Share checks the name, copies, then spawns; the process ids it gathers are
 * cleared by Reap, which must be called repeatedly because it does not wait for a viewer to exit.
 */
#include "sdk/desktop_share.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/core/log.h"

extern char** environ;

namespace sdk {

// With ".png" added, 200 bytes become 204, within the usual 255-byte limit for a file name. A NUL
// would cut the path short in system calls.
bool IsPlainPictureName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

DesktopShare::DesktopShare(std::filesystem::path dataFolder, bool openViewer)
    : dataFolder_(std::move(dataFolder)), openViewer_(openViewer) {}

DesktopShare::~DesktopShare() {
  // Viewers keep running after the game; only the ones already gone are collected.
  Reap();
}

std::filesystem::path DesktopShare::Share(std::string_view picName) {
  if (!IsPlainPictureName(picName)) {
    eng::LogError("Desktop SDK: share refused an unusable picture name");
    return {};
  }
  std::string file = std::string(picName) + ".png";
  std::filesystem::path source = dataFolder_ / "savePath" / file;
  std::filesystem::path folder = dataFolder_ / "share";
  std::filesystem::path target = folder / file;
  std::error_code ec;
  // A failure here is not tested at once; it shows up as a failed copy below.
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_regular_file(source, ec)) {
    eng::LogError("Desktop SDK: no picture to share at " + source.string());
    return {};
  }
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    eng::LogError("Desktop SDK: could not copy the picture to share: " + ec.message());
    return {};
  }
  target = std::filesystem::absolute(target, ec);
  eng::LogInfo("Desktop SDK: picture ready to share at " + target.string());
  if (!openViewer_) return target;

  std::string program = "xdg-open";
  std::string path = target.string();
  char* argv[] = {program.data(), path.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno. A failure costs only the viewer: the copy's
  // path is still returned.
  int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0)
    eng::LogInfo("Desktop SDK: no system viewer to open the picture (" +
                 std::string(std::strerror(err)) + ")");
  else
    viewers_.push_back(pid);
  return target;
}

void DesktopShare::Reap() {
  std::erase_if(viewers_, [](pid_t pid) {
    int status = 0;
    // Gives 0 while the viewer runs, which keeps it in the list. Its pid (exited) or -1 (no such
    // child to wait for) removes it.
    pid_t r = ::waitpid(pid, &status, WNOHANG);
    return r == pid || r < 0;
  });
}

}  // namespace sdk
