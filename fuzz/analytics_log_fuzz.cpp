// The analytics log as the next run finds it: any bytes (a torn write, a damaged disk, another
// program's file). The upload reader must hand out only whole, valid records, each once, in
// order, and stop at the last complete line; reopening the log must leave it ready to append.
// Input: byte 0 picks the batch line limit, byte 1 the byte limit, the rest is the log.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "sdk/analytics_log.h"
#include "sdk/analytics_uploader.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("mossgate-fuzz-log-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  eng::SetLogToStderr(false);
  const size_t maxLines = 1 + data[0] % 16;
  const size_t maxBytes = 1 + static_cast<size_t>(data[1]) * 16;
  std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::filesystem::create_directories(Folder());
  const auto path = Folder() / "events.jsonl";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;

  // Reading batch after batch from the start.
  uint64_t offset = 0;
  for (int guard = 0; guard <= static_cast<int>(text.size()) + 1; ++guard) {
    sdk::UploadBatch batch = sdk::ReadUploadBatch(path, offset, maxLines, maxBytes);
    if (batch.endOffset < offset || batch.endOffset > text.size()) __builtin_trap();
    auto body = nlohmann::json::parse(batch.body, nullptr, false);
    if (body.is_discarded() || !body.is_array() || body.size() != batch.records) __builtin_trap();
    size_t lines = 0;
    for (size_t start = 0; start < batch.lines.size(); ++lines) {
      size_t end = batch.lines.find('\n', start);
      if (end == std::string::npos) __builtin_trap();  // every record ends its line
      if (!nlohmann::json::accept(batch.lines.substr(start, end - start))) __builtin_trap();
      start = end + 1;
    }
    if (lines != batch.records) __builtin_trap();
    if (batch.endOffset == offset) break;
    if (text[batch.endOffset - 1] != '\n') __builtin_trap();  // batches end at a line end
    offset = batch.endOffset;
  }
  // Everything up to the last line end was consumed, nothing after it.
  size_t lastNewline = text.rfind('\n');
  if (offset != (lastNewline == std::string::npos ? 0 : lastNewline + 1)) __builtin_trap();

  // Reopened by the SDK, a record appended to it is a line of its own that parses.
  {
    sdk::AnalyticsLog log(Folder());
    log.Record(sdk::AnalyticsKind::Track, "probe", "{}", "2026-12-24T10:00:00+08:00");
  }
  std::ifstream in(path, std::ios::binary);
  std::string after((std::istreambuf_iterator<char>(in)), {});
  if (after.size() < text.size() || after.compare(0, text.size(), text) != 0) __builtin_trap();
  if (after.empty() || after.back() != '\n') __builtin_trap();
  size_t lineStart = after.rfind('\n', after.size() - 2);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  auto last =
      nlohmann::json::parse(after.substr(lineStart, after.size() - 1 - lineStart), nullptr, false);
  if (last.is_discarded() || last["event"] != "probe") __builtin_trap();
  return 0;
}
