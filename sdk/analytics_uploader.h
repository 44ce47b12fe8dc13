#pragma once
// Sends the analytics log to a collector in batches, in the background of the frame loop. The
// log is the only queue: a byte cursor (stored beside the log) marks what the collector has
// accepted and moves only after a 2xx answer, so events recorded while the collector is down,
// or before a crash, go out on a later attempt or a later run. A batch can be sent twice (an
// answer lost after the collector stored it); every record carries an event_id for that case.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace sdk {

// One POST at a time.
class UploadTransport {
 public:
  virtual ~UploadTransport() = default;
  // False when the request could not even be started.
  virtual bool Start(const std::string& url, const std::string& body) = 0;
  // Empty while the request runs; then true for a 2xx answer and false for anything else.
  virtual std::optional<bool> Poll() = 0;
  virtual void Cancel() = 0;
  // Why the last request failed, for the log.
  virtual std::string lastError() const { return {}; }
};

struct UploadSettings {
  std::string url;
  double intervalSeconds = 2;  // pause between batches once the log is drained
  size_t maxBatchLines = 200;
  size_t maxBatchBytes = 256 * 1024;
  double firstRetrySeconds = 1;  // doubles after each failure ...
  double maxRetrySeconds = 60;   // ... up to this
};

struct UploadBatch {
  std::string body;  // a JSON array of the records
  uint64_t endOffset = 0;
  size_t records = 0;
};

// Reads complete lines from `offset`: at most `maxLines`, and not beyond `maxBytes` unless a
// single line is longer. Lines that do not parse (a torn write) are skipped but consumed.
UploadBatch ReadUploadBatch(const std::filesystem::path& logPath, uint64_t offset, size_t maxLines,
                            size_t maxBytes);

class AnalyticsUploader {
 public:
  AnalyticsUploader(std::filesystem::path logPath, std::filesystem::path cursorPath,
                    UploadSettings settings, std::unique_ptr<UploadTransport> transport);
  ~AnalyticsUploader();

  // Called once per frame with a monotonic time in seconds.
  void Update(double nowSeconds);

  uint64_t cursor() const { return cursor_; }
  int consecutiveFailures() const { return failures_; }
  bool inFlight() const { return inFlight_; }
  uint64_t recordsUploaded() const { return uploaded_; }

 private:
  void Begin(double now);
  void Finish(bool accepted, double now);

  std::filesystem::path logPath_, cursorPath_;
  UploadSettings settings_;
  std::unique_ptr<UploadTransport> transport_;
  uint64_t cursor_ = 0;
  bool inFlight_ = false;
  UploadBatch batch_;
  double nextAttempt_ = 0;
  int failures_ = 0;
  uint64_t uploaded_ = 0;
};

}  // namespace sdk
