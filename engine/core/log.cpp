/*
 * Sends each log line to stderr, the log file and the live captures. The level functions all go
 * through LogWrite, which holds one mutex for the whole delivery, so lines from different threads
 * do not mix. That mutex also guards the file settings and the capture list, and Rotate relies on
 * its caller holding it.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace eng {
namespace {

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  std::string path;
  uint64_t size = 0, cap = 0;
  bool toStderr = true;
  std::vector<LogCapture*> captures;
};

LogState& State() {
  // Built on first use, so code running during static initialisation can log too.
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "[warning] ";
    case LogLevel::Error:
      return "[error] ";
    default:
      return "";
  }
}

FILE* OpenPrivate(const std::string& path, uint64_t* size) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  ::fchmod(fd, 0600);  // a log made by an older build may be readable by others
  // What the file already holds counts towards the cap. If its length cannot be read, counting
  // starts at 0.
  struct stat st {};
  *size = ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  FILE* f = ::fdopen(fd, "a");
  // fdopen does not close the descriptor when it fails. On success fclose does it later.
  if (!f) ::close(fd);
  return f;
}

// Called with the lock held.
void Rotate(LogState& s) {
  std::fclose(s.file);
  std::rename(s.path.c_str(), (s.path + ".1").c_str());
  s.file = OpenPrivate(s.path, &s.size);
}

}  // namespace

void LogWrite(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
  }
  if (s.file) {
    const uint64_t bytes = std::strlen(Prefix(level)) + text.size() + 1;
    // With a cap of 100 and 90 bytes written, an error line of 5 characters needs 8 + 5 + 1 = 14
    // and rotates first. The size test stops a single line longer than the cap from rotating an
    // empty file.
    if (s.size > 0 && s.size + bytes > s.cap) Rotate(s);
  }
  // Tested again because Rotate leaves the file null when reopening fails.
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    // Flushing every line means a crash does not lose lines held in the buffer.
    std::fflush(s.file);
    s.size += std::strlen(Prefix(level)) + text.size() + 1;
  }
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
}

void LogInfo(std::string_view text) {
  LogWrite(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
  LogWrite(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
  LogWrite(LogLevel::Error, text);
}

bool OpenLogFile(const std::string& path, uint64_t capBytes) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is closed whatever the new path is, so an empty path only closes.
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  s.path = path;
  s.cap = capBytes;
  s.file = OpenPrivate(path, &s.size);
  return s.file != nullptr;
}

void SetLogToStderr(bool enabled) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.toStderr = enabled;
}

LogCapture::LogCapture() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = State();
  // Taking the lock means no thread can be adding a line to this capture while it is removed.
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

bool LogCapture::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

size_t LogCapture::Count(LogLevel level) const {
  return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(),
                                           [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace eng
