#include "engine/platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace eng {

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsBrowsableUrl(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/') return false;  // needs a host
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;  // blanks, controls
  return true;
}

bool OpenInBrowser(std::string_view url, const std::string& launcher) {
  if (!IsBrowsableUrl(url)) {
    LogWarning("Not opening a web page: only http and https addresses are allowed");
    return false;
  }
  std::string arg(url);
  char* argv[] = {const_cast<char*>(launcher.c_str()), arg.data(), nullptr};
  pid_t child = 0;
  int err = ::posix_spawnp(&child, launcher.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) {
    LogWarning("Cannot start " + launcher + ": " + std::strerror(err));
    return false;
  }
  // xdg-open hands the address to the browser and exits quickly; reaping it from a detached
  // waiter keeps it from lingering as a zombie without holding up the frame.
  LogInfo("Opening " + arg + " in the browser");
  std::thread([child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace eng
