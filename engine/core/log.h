#pragma once
// Logging at plain, warning and error level. Lines go to stderr and, once a log file is opened,
// to that file too. Tests capture lines with LogCapture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogWrite(LogLevel level, std::string_view text);

// A log file past this size is moved to "<path>.1" (replacing the older one) and started afresh,
// so the log never holds more than about twice this on disk.
inline constexpr uint64_t kDefaultLogFileCap = uint64_t{4} << 20;

// Opens (appends to) a log file, readable by the player alone (0600); pass an empty path to close
// it.
bool OpenLogFile(const std::string& path, uint64_t capBytes = kDefaultLogFileCap);
// Silences stderr output (the file and captures still receive lines). Used by benchmarks.
void SetLogToStderr(bool enabled);

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line logged while it lives (nested captures all see the lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void LogWrite(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace eng
