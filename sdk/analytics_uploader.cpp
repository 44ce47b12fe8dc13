#include "sdk/analytics_uploader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "sdk/analytics_log.h"

namespace sdk {

namespace {

constexpr size_t kLongestLine = 16 * 1024 * 1024;  // anything longer is not ours

// Appends the lines to the set-aside file (owner-only, like the log), first moving a file that
// would grow past `maxBytes` to the one older name kept.
bool AppendSetAside(const std::filesystem::path& path, std::string_view lines, uint64_t maxBytes) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(path, ec);
  if (!ec && size > 0 && size + lines.size() > maxBytes) {
    auto older = path;
    older.replace_extension(".1.jsonl");
    std::filesystem::rename(path, older, ec);
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t done = 0; done < lines.size() && ok;) {
    ssize_t n = ::write(fd, lines.data() + done, lines.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  if (ok) ok = ::fdatasync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

std::optional<uint64_t> ParseUploadCursor(std::string_view text) {
  uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || p == text.data()) return std::nullopt;
  for (; p != end; ++p)
    if (*p != '\n' && *p != ' ' && *p != '\r' && *p != '\t') return std::nullopt;
  return v;
}

UploadAnswer ClassifyUploadStatus(int status) {
  if (status >= 200 && status < 300) return UploadAnswer::Accepted;
  // 408, 425 and 429 ask the client to come back later; the other 4xx say the batch itself is
  // not acceptable.
  if (status >= 400 && status < 500 && status != 408 && status != 425 && status != 429)
    return UploadAnswer::Refused;
  return UploadAnswer::Retry;
}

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
    // The JSON reader stops at a NUL byte as at the end of its input, so a line followed by
    // the zeros a power cut can leave in a file would pass as valid and spoil the whole batch.
    if (line.empty() || line.size() >= kLongestLine || line.find('\0') != std::string::npos ||
        !nlohmann::json::accept(line)) {
      if (!line.empty()) eng::LogWarning("Analytics: skipped an unreadable line in the log");
      continue;
    }
    if (batch.records > 0) batch.body.push_back(',');
    batch.body += line;
    batch.lines += line;
    batch.lines.push_back('\n');
    bodyBytes += line.size();
    ++batch.records;
  }
  batch.body.push_back(']');
  return batch;
}

AnalyticsUploader::AnalyticsUploader(AnalyticsLog& log, std::filesystem::path cursorPath,
                                     UploadSettings settings,
                                     std::unique_ptr<UploadTransport> transport)
    : log_(log),
      cursorPath_(std::move(cursorPath)),
      settings_(std::move(settings)),
      transport_(std::move(transport)) {
  eng::RemoveStaleTemporaries(cursorPath_.string());
  if (auto read = eng::ReadFile(cursorPath_.string()); read.ok()) {
    if (auto v = ParseUploadCursor(read.text()))
      cursor_ = *v;
    else
      eng::LogWarning("Analytics: upload cursor unreadable; sending the log again from the start");
  }
  // Checked before this run records anything: a cursor left behind a log that was trimmed (or
  // replaced) would otherwise skip the new events once the log grew past it.
  CheckedLogSize();
}

uint64_t AnalyticsUploader::CheckedLogSize() {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(log_.path(), ec);
  if (ec) size = 0;
  if (cursor_ > size) {
    eng::LogWarning("Analytics: log is shorter than the upload cursor; starting again");
    cursor_ = 0;
  }
  return size;
}

AnalyticsUploader::~AnalyticsUploader() {
  // An unanswered batch stays behind the cursor and goes out on the next run.
  if (inFlight_ && transport_) transport_->Cancel();
}

std::filesystem::path AnalyticsUploader::setAsidePath() const {
  return log_.folder() / "rejected.jsonl";
}

void AnalyticsUploader::Update(double now) {
  if (!transport_ || settings_.url.empty()) return;
  if (inFlight_) {
    if (auto status = transport_->Poll()) Finish(ClassifyUploadStatus(*status), *status, now);
    return;
  }
  if (now >= nextAttempt_) Begin(now);
}

void AnalyticsUploader::Begin(double now) {
  uint64_t size = CheckedLogSize();
  if (cursor_ == size) {
    // All answered for, but not trimmed yet (a log kept by an older build, a failed trim).
    if (cursor_ > 0) Consumed(cursor_);
    nextAttempt_ = now + settings_.intervalSeconds;
    return;
  }
  batch_ = ReadUploadBatch(log_.path(), cursor_, settings_.maxBatchLines, settings_.maxBatchBytes);
  if (batch_.endOffset == cursor_) {  // only a partial line so far
    nextAttempt_ = now + settings_.intervalSeconds;
    return;
  }
  if (batch_.records == 0) {  // nothing but unreadable lines: step over them
    Finish(UploadAnswer::Accepted, 0, now);
    return;
  }
  if (!transport_->Start(settings_.url, batch_.body)) {
    Finish(UploadAnswer::Retry, 0, now);
    return;
  }
  inFlight_ = true;
}

void AnalyticsUploader::Finish(UploadAnswer answer, int status, double now) {
  inFlight_ = false;
  if (answer == UploadAnswer::Retry) {
    ++failures_;
    double delay = std::min(settings_.maxRetrySeconds,
                            settings_.firstRetrySeconds * std::pow(2.0, failures_ - 1));
    nextAttempt_ = now + delay;
    if (failures_ == 1 || failures_ % 10 == 0)
      eng::LogWarning("Analytics: upload to the collector failed (" +
                      (status ? "HTTP " + std::to_string(status) : transport_->lastError()) + "; " +
                      std::to_string(failures_) +
                      " in a row); the events stay in the log and are retried");
    return;
  }
  failures_ = 0;
  if (answer == UploadAnswer::Refused) {
    SetAside(status);
  } else {
    uploaded_ += batch_.records;
  }
  Consumed(batch_.endOffset);
  nextAttempt_ = now;  // more may be waiting; an empty log waits the interval
  batch_ = {};
}

void AnalyticsUploader::SetAside(int status) {
  std::string where = setAsidePath().string();
  if (!AppendSetAside(setAsidePath(), batch_.lines, settings_.maxSetAsideBytes)) {
    // Dropping them is still better than blocking every later event behind a refused batch.
    eng::LogError("Analytics: the collector refused " + std::to_string(batch_.records) +
                  " events (HTTP " + std::to_string(status) + ") and they could not be kept in " +
                  where + "; dropped");
    return;
  }
  setAside_ += batch_.records;
  eng::LogWarning("Analytics: the collector refused " + std::to_string(batch_.records) +
                  " events for good (HTTP " + std::to_string(status) + "); set aside in " + where);
}

bool AnalyticsUploader::StoreCursor(uint64_t value, bool sync) {
  if (eng::WriteFileAtomic(cursorPath_.string(), std::to_string(value) + "\n", {.sync = sync}))
    return true;
  eng::LogWarning("Analytics: could not store the upload cursor");
  return false;
}

void AnalyticsUploader::Consumed(uint64_t endOffset) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(log_.path(), ec);
  bool trim = !ec && (endOffset == size || endOffset >= settings_.trimBytes);
  // The cursor goes to 0 (durably) before the answered part leaves the log: a kill in between
  // only sends that part again, while the other order could skip events that were never sent.
  if (trim && StoreCursor(0, /*sync=*/true)) {
    if (log_.DropPrefix(endOffset)) {
      cursor_ = 0;
      return;
    }
    eng::LogWarning("Analytics: could not trim the log; it is kept whole");
  }
  cursor_ = endOffset;
  // Losing the newest cursor to a power cut only sends a batch twice, so no fsync here.
  StoreCursor(cursor_, /*sync=*/false);
}

}  // namespace sdk
