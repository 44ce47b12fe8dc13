// The analytics log on disk while batches are answered: trimmed of what the collector answered
// for, never of what it did not, with the cursor and the log agreeing after every step.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/file_io.h"
#include "sdk/analytics_log.h"
#include "sdk/analytics_uploader.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A collector the test answers for by hand.
struct Wire {
  std::vector<std::string> bodies;
  std::optional<int> answer;  // empty: the request is still on its way
};

class HandTransport : public sdk::UploadTransport {
 public:
  explicit HandTransport(Wire& wire) : wire_(wire) {}
  bool Start(const std::string&, const std::string& body) override {
    wire_.bodies.push_back(body);
    return true;
  }
  std::optional<int> Poll() override { return wire_.answer; }
  void Cancel() override {}

 private:
  Wire& wire_;
};

Lines EventsOnDisk(const fs::path& log) {
  Lines events;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    events.push_back(nlohmann::json::parse(line)["event"]);
  return events;
}

Lines EventsSent(const Wire& wire) {
  Lines events;
  for (const auto& body : wire.bodies)
    for (auto& record : nlohmann::json::parse(body)) events.push_back(record["event"]);
  return events;
}

class AnalyticsTrim : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("mossgate-trim-" + std::to_string(::getpid()));
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::unique_ptr<sdk::AnalyticsUploader> Uploader(sdk::AnalyticsLog& log, uint64_t trimBytes) {
    sdk::UploadSettings s;
    s.url = "http://collector.invalid/collect";
    s.maxBatchLines = 2;
    s.trimBytes = trimBytes;
    return std::make_unique<sdk::AnalyticsUploader>(log, folder / "upload_cursor", s,
                                                    std::make_unique<HandTransport>(wire));
  }
  static void Record(sdk::AnalyticsLog& log, const std::string& name) {
    log.Record(sdk::AnalyticsKind::Track, name, "{}", "2026-12-24T10:00:00+08:00");
  }
  std::string Cursor() const {
    auto read = eng::ReadFile((folder / "upload_cursor").string());
    return read.ok() ? std::string(read.text()) : "<none>";
  }

  fs::path folder;
  Wire wire;
};

TEST_F(AnalyticsTrim, ALogThatNeverDrainsLosesOnlyWhatWasAnswered) {
  sdk::AnalyticsLog log(folder);
  for (const char* e : {"e1", "e2", "e3", "e4", "e5"}) Record(log, e);
  auto uploader = Uploader(log, /*trimBytes=*/1);

  uploader->Update(0);  // the first batch goes out ...
  Record(log, "e6");    // ... and the game records on meanwhile
  uploader->Update(0.1);
  EXPECT_EQ(EventsOnDisk(log.path()), (Lines{"e1", "e2", "e3", "e4", "e5", "e6"}));

  wire.answer = 500;  // not answered for: nothing leaves the log
  uploader->Update(0.2);
  EXPECT_EQ(EventsOnDisk(log.path()), (Lines{"e1", "e2", "e3", "e4", "e5", "e6"}));
  EXPECT_EQ(Cursor(), "<none>");

  wire.answer = std::nullopt;
  uploader->Update(10);  // the retry
  wire.answer = 200;
  uploader->Update(10.1);
  EXPECT_EQ(EventsOnDisk(log.path()), (Lines{"e3", "e4", "e5", "e6"}));
  EXPECT_EQ(Cursor(), "0\n");
  EXPECT_EQ(uploader->cursor(), 0u);

  Record(log, "e7");  // recording goes on into the trimmed log
  EXPECT_EQ(EventsOnDisk(log.path()), (Lines{"e3", "e4", "e5", "e6", "e7"}));
  for (double t = 11; t < 20 && fs::file_size(log.path()) > 0; t += 0.1) uploader->Update(t);
  EXPECT_EQ(fs::file_size(log.path()), 0u);
  EXPECT_EQ(EventsSent(wire), (Lines{"e1", "e2", "e1", "e2", "e3", "e4", "e5", "e6", "e7"}));

  struct stat st {};
  ASSERT_EQ(::stat(log.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AnalyticsTrim, ACursorLeftPastTheLogIsDroppedBeforeTheRunRecords) {
  // A run that trimmed the log and died before its cursor followed.
  fs::create_directories(folder);
  ASSERT_TRUE(eng::WriteFileAtomic((folder / "upload_cursor").string(), std::string("400\n")));
  sdk::AnalyticsLog log(folder);
  auto uploader = Uploader(log, 1 << 20);
  // Enough new events to pass the old cursor before the first upload.
  Lines recorded;
  for (int i = 0; i < 8; ++i) {
    recorded.push_back("new" + std::to_string(i));
    Record(log, recorded.back());
  }
  ASSERT_GT(fs::file_size(log.path()), 400u);
  wire.answer = 200;
  for (double t = 0; t < 5 && fs::file_size(log.path()) > 0; t += 0.1) uploader->Update(t);
  EXPECT_EQ(EventsSent(wire), recorded);
}

TEST_F(AnalyticsTrim, ABatchRefusedForGoodIsKeptAsideAndTheLogMovesOn) {
  sdk::AnalyticsLog log(folder);
  for (const char* e : {"bad1", "bad2", "good"}) Record(log, e);
  auto uploader = Uploader(log, 1 << 20);
  wire.answer = 400;
  uploader->Update(0);
  uploader->Update(0.1);
  EXPECT_EQ(EventsOnDisk(uploader->setAsidePath()), (Lines{"bad1", "bad2"}));
  EXPECT_EQ(uploader->recordsSetAside(), 2u);
  EXPECT_EQ(uploader->consecutiveFailures(), 0);
  wire.answer = 200;
  for (double t = 0.2; t < 5 && fs::file_size(log.path()) > 0; t += 0.1) uploader->Update(t);
  EXPECT_EQ(EventsSent(wire), (Lines{"bad1", "bad2", "good"}));  // the refused pair went once
  EXPECT_EQ(uploader->recordsUploaded(), 1u);
  struct stat st {};
  ASSERT_EQ(::stat(uploader->setAsidePath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
