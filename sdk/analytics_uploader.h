#pragma once
// Sends the analytics log to a collector in batches, in the background of the frame loop. The
// log is the only queue: a byte cursor (stored beside the log) marks what the collector has
// answered for and moves only after an answer, so events recorded while the collector is down,
// or before a crash, go out on a later attempt or a later run. A batch can be sent twice (an
// answer lost after the collector stored it, or a kill while the log is trimmed); every record
// carries an event_id for that case.
//
// Answers: 2xx accepts the batch. A 4xx refusal (other than 408, 425 and 429, which only ask to
// come back later) is for good: sending the batch again would be refused again and hold back
// every later event, so it is set aside into rejected.jsonl beside the log, logged, and the
// upload goes on. 5xx, the other 4xx and no answer at all are retried with a doubling back-off.
// Once the collector has answered for everything in the log (or for a large part of it) the
// log is trimmed, so it does not grow for as long as the game is installed.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

class AnalyticsLog;

// One POST at a time.
class UploadTransport {
 public:
  virtual ~UploadTransport() = default;
  // False when the request could not even be started.
  virtual bool Start(const std::string& url, const std::string& body) = 0;
  // Empty while the request runs; then the HTTP status of the answer, or 0 when none came.
  virtual std::optional<int> Poll() = 0;
  virtual void Cancel() = 0;
  // Why the last request failed, for the log.
  virtual std::string lastError() const { return {}; }
};

enum class UploadAnswer { Accepted, Refused, Retry };
UploadAnswer ClassifyUploadStatus(int status);

struct UploadSettings {
  std::string url;
  double intervalSeconds = 2;  // pause between batches once the log is drained
  size_t maxBatchLines = 200;
  size_t maxBatchBytes = 256 * 1024;
  double firstRetrySeconds = 1;  // doubles after each failure ...
  double maxRetrySeconds = 60;   // ... up to this
  // The log is trimmed when everything in it has been answered for, or when the answered part
  // reaches this size while newer events still wait.
  uint64_t trimBytes = 1 << 20;
  // The set-aside file is rotated (one older file kept) when it would pass this size.
  uint64_t maxSetAsideBytes = 4 << 20;
};

struct UploadBatch {
  std::string body;   // a JSON array of the records
  std::string lines;  // the same records, one per line, each ending in a newline
  uint64_t endOffset = 0;
  size_t records = 0;
};

// Reads complete lines from `offset`: at most `maxLines`, and not beyond `maxBytes` unless a
// single line is longer. Lines that do not parse (a torn write) are skipped but consumed.
UploadBatch ReadUploadBatch(const std::filesystem::path& logPath, uint64_t offset, size_t maxLines,
                            size_t maxBytes);
// The cursor file's text: a decimal byte offset, optionally followed by white space.
std::optional<uint64_t> ParseUploadCursor(std::string_view text);

class AnalyticsUploader {
 public:
  // `log` must outlive the uploader.
  AnalyticsUploader(AnalyticsLog& log, std::filesystem::path cursorPath, UploadSettings settings,
                    std::unique_ptr<UploadTransport> transport);
  ~AnalyticsUploader();

  // Called once per frame with a monotonic time in seconds.
  void Update(double nowSeconds);

  uint64_t cursor() const { return cursor_; }
  int consecutiveFailures() const { return failures_; }
  bool inFlight() const { return inFlight_; }
  uint64_t recordsUploaded() const { return uploaded_; }
  uint64_t recordsSetAside() const { return setAside_; }
  std::filesystem::path setAsidePath() const;

 private:
  // The log's size; a cursor past it is reset to the start.
  uint64_t CheckedLogSize();
  void Begin(double now);
  void Finish(UploadAnswer answer, int status, double now);
  void Consumed(uint64_t endOffset);
  bool StoreCursor(uint64_t value, bool sync);
  void SetAside(int status);

  AnalyticsLog& log_;
  std::filesystem::path cursorPath_;
  UploadSettings settings_;
  std::unique_ptr<UploadTransport> transport_;
  uint64_t cursor_ = 0;
  bool inFlight_ = false;
  UploadBatch batch_;
  double nextAttempt_ = 0;
  int failures_ = 0;
  uint64_t uploaded_ = 0;
  uint64_t setAside_ = 0;
};

}  // namespace sdk
