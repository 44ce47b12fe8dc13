// The upload cursor file as the next run finds it, against a log of known records. Whatever the
// file holds, the uploader must send only whole records of the log, in the log's order, each at
// most once, never step past the end, and leave the log drained and the cursor readable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "sdk/analytics_log.h"
#include "sdk/analytics_uploader.h"

namespace {

struct Accepting : sdk::UploadTransport {
  explicit Accepting(std::vector<std::string>& bodies) : bodies(bodies) {}
  bool Start(const std::string&, const std::string& body) override {
    bodies.push_back(body);
    return true;
  }
  std::optional<int> Poll() override { return 200; }
  void Cancel() override {}
  std::vector<std::string>& bodies;
};

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("mossgate-fuzz-cursor-" + std::to_string(::getpid()));
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::SetLogToStderr(false);
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // A parsed cursor writes back as the same value.
  if (auto v = sdk::ParseUploadCursor(text)) {
    auto again = sdk::ParseUploadCursor(std::to_string(*v) + "\n");
    if (!again || *again != *v) __builtin_trap();
  }

  std::filesystem::remove_all(Folder());
  std::vector<std::string> bodies;
  {
    sdk::AnalyticsLog log(Folder());
    for (int i = 0; i < 6; ++i)
      log.Record(sdk::AnalyticsKind::Track, "e" + std::to_string(i), "{}",
                 "2026-12-24T10:00:00+08:00");
    std::ofstream((Folder() / "upload_cursor").string(), std::ios::binary) << text;
    sdk::UploadSettings settings;
    settings.url = "http://collector.invalid/";
    settings.maxBatchLines = 2;
    settings.trimBytes = 300;
    sdk::AnalyticsUploader uploader(log, Folder() / "upload_cursor", settings,
                                    std::make_unique<Accepting>(bodies));
    for (int step = 0; step < 40; ++step) uploader.Update(step * 10.0);
    if (std::filesystem::file_size(log.path()) != 0) __builtin_trap();
    auto cursor = eng::ReadFile((Folder() / "upload_cursor").string());
    if (!cursor.ok() || sdk::ParseUploadCursor(cursor.text()) != std::optional<uint64_t>(0))
      __builtin_trap();
  }
  // What went out is the log's records from some point on, in order, each once.
  std::vector<std::string> sent;
  for (const auto& body : bodies)
    for (auto& record : nlohmann::json::parse(body)) sent.push_back(record["event"]);
  if (sent.size() > 6) __builtin_trap();
  for (size_t i = 0; i < sent.size(); ++i)
    if (sent[i] != "e" + std::to_string(6 - sent.size() + i)) __builtin_trap();
  return 0;
}
