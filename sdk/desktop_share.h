#pragma once
// The desktop's share sheet: the picture the game wrote to <data>/savePath/<name>.png is copied
// into <data>/share/ and opened with the system viewer (xdg-open) when there is one. The viewer
// is started directly, without a shell, with the absolute file path as its only argument.
#include <sys/types.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace sdk {

// A picture name the game may use: a plain file name (no folder parts, no NUL, not "." or
// "..", at most 200 bytes).
bool IsPlainPictureName(std::string_view name);

class DesktopShare {
 public:
  DesktopShare(std::filesystem::path dataFolder, bool openViewer);
  ~DesktopShare();

  // The copied file, or empty when the name is bad or the picture is missing.
  std::filesystem::path Share(std::string_view picName);
  // Collects viewers that have exited (called once per frame).
  void Reap();
  size_t viewersRunning() const { return viewers_.size(); }

 private:
  std::filesystem::path dataFolder_;
  bool openViewer_;
  std::vector<pid_t> viewers_;
};

}  // namespace sdk
