#include "sdk/analytics_uploader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace sdk {

namespace {

constexpr size_t kLongestLine = 16 * 1024 * 1024;  // anything longer is not ours

std::optional<uint64_t> ParseCursor(const std::string& text) {
  uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p == text.data()) return std::nullopt;
  return v;
}

}  // namespace

UploadBatch ReadUploadBatch(const std::filesystem::path& logPath, uint64_t offset, size_t maxLines,
                            size_t maxBytes) {
  UploadBatch batch;
  batch.endOffset = offset;
  std::ifstream in(logPath, std::ios::binary);
  if (!in) return batch;
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in) return batch;
  batch.body = "[";
  size_t bodyBytes = 0;
  size_t lines = 0;
  std::string line;
  while (lines < maxLines) {
    line.clear();
    char c;
    bool complete = false;
    uint64_t consumed = 0;
    while (in.get(c)) {
      ++consumed;
      if (c == '\n') {
        complete = true;
        break;
      }
      if (line.size() < kLongestLine) line.push_back(c);
    }
    if (!complete) break;  // a line still being written waits for the next batch
    if (lines > 0 && bodyBytes + line.size() > maxBytes) break;
    batch.endOffset += consumed;
    ++lines;
    if (line.empty() || line.size() >= kLongestLine || !nlohmann::json::accept(line)) {
      if (!line.empty()) eng::LogWarning("Analytics: skipped an unreadable line in the log");
      continue;
    }
    if (batch.records > 0) batch.body.push_back(',');
    batch.body += line;
    bodyBytes += line.size();
    ++batch.records;
  }
  batch.body.push_back(']');
  return batch;
}

AnalyticsUploader::AnalyticsUploader(std::filesystem::path logPath,
                                     std::filesystem::path cursorPath, UploadSettings settings,
                                     std::unique_ptr<UploadTransport> transport)
    : logPath_(std::move(logPath)),
      cursorPath_(std::move(cursorPath)),
      settings_(std::move(settings)),
      transport_(std::move(transport)) {
  if (auto read = eng::ReadFile(cursorPath_.string()); read.ok()) {
    if (auto v = ParseCursor(std::string(read.text())))
      cursor_ = *v;
    else
      eng::LogWarning("Analytics: upload cursor unreadable; sending the log again from the start");
  }
}

AnalyticsUploader::~AnalyticsUploader() {
  // An unanswered batch stays behind the cursor and goes out on the next run.
  if (inFlight_ && transport_) transport_->Cancel();
}

void AnalyticsUploader::Update(double now) {
  if (!transport_ || settings_.url.empty()) return;
  if (inFlight_) {
    if (auto result = transport_->Poll()) Finish(*result, now);
    return;
  }
  if (now >= nextAttempt_) Begin(now);
}

void AnalyticsUploader::Begin(double now) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(logPath_, ec);
  if (ec) size = 0;
  if (cursor_ > size) {
    eng::LogWarning("Analytics: log is shorter than the upload cursor; starting again");
    cursor_ = 0;
  }
  if (cursor_ == size) {
    nextAttempt_ = now + settings_.intervalSeconds;
    return;
  }
  batch_ = ReadUploadBatch(logPath_, cursor_, settings_.maxBatchLines, settings_.maxBatchBytes);
  if (batch_.endOffset == cursor_) {  // only a partial line so far
    nextAttempt_ = now + settings_.intervalSeconds;
    return;
  }
  if (batch_.records == 0) {  // nothing but unreadable lines: step over them
    Finish(true, now);
    return;
  }
  if (!transport_->Start(settings_.url, batch_.body)) {
    Finish(false, now);
    return;
  }
  inFlight_ = true;
}

void AnalyticsUploader::Finish(bool accepted, double now) {
  inFlight_ = false;
  if (!accepted) {
    ++failures_;
    double delay = std::min(settings_.maxRetrySeconds,
                            settings_.firstRetrySeconds * std::pow(2.0, failures_ - 1));
    nextAttempt_ = now + delay;
    if (failures_ == 1 || failures_ % 10 == 0)
      eng::LogWarning("Analytics: upload to the collector failed (" + transport_->lastError() +
                      "; " + std::to_string(failures_) +
                      " in a row); the events stay in the log and are retried");
    return;
  }
  failures_ = 0;
  cursor_ = batch_.endOffset;
  uploaded_ += batch_.records;
  // Losing the newest cursor to a power cut only sends a batch twice, so no fsync here.
  if (!eng::WriteFileAtomic(cursorPath_.string(), std::to_string(cursor_) + "\n", {.sync = false}))
    eng::LogWarning("Analytics: could not store the upload cursor");
  nextAttempt_ = now;  // more may be waiting; an empty log waits the interval
  batch_ = {};
}

}  // namespace sdk
