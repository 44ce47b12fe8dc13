#include "sdk/analytics_log.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sdk/analytics_uploader.h"

namespace {

std::filesystem::path Fresh(const char* name) {
  auto dir = std::filesystem::temp_directory_path() /
             (std::string("mossgate-") + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

std::vector<std::string> FileLines(const std::filesystem::path& p) {
  std::vector<std::string> out;
  std::ifstream in(p);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

TEST(AnalyticsRecord, OneLineWithFieldsInOrderAndTheGamesPropertiesKept) {
  nlohmann::ordered_json none = nlohmann::ordered_json::object();
  sdk::AnalyticsRecordInput in{sdk::AnalyticsKind::Track,    "ShowAD",
                               R"({"ad_type":"Prop_Find"})", "2026-01-05T10:00:00.0000000+08:00",
                               "abcdef0123456789",           "e1"};
  EXPECT_EQ(
      sdk::BuildAnalyticsRecord(in, none),
      R"({"time":"2026-01-05T10:00:00.0000000+08:00","distinct_id":"abcdef0123456789",)"
      R"("event_id":"e1","type":"track","event":"ShowAD","properties":{"ad_type":"Prop_Find"}})");

  in.eventName = "Exit_puzzleLevel";
  in.propertiesText = "null";
  EXPECT_NE(sdk::BuildAnalyticsRecord(in, none).find(R"("properties":null})"), std::string::npos);

  // Text that is not an object is kept verbatim, never dropped.
  in.propertiesText = "{broken";
  auto line = nlohmann::json::parse(sdk::BuildAnalyticsRecord(in, none));
  EXPECT_TRUE(line["properties"].is_null());
  EXPECT_EQ(line["properties_text"], "{broken");

  // Super properties ride along with track events; the event's own value wins.
  nlohmann::ordered_json super = {{"channel", "desktop"}, {"ad_type", "x"}};
  in.propertiesText = R"({"ad_type":"Cat_Food"})";
  EXPECT_NE(sdk::BuildAnalyticsRecord(in, super).find(
                R"("properties":{"channel":"desktop","ad_type":"Cat_Food"})"),
            std::string::npos);
}

TEST(AnalyticsLogFile, AppendsDurableLinesKeepsTheInstallIdAndMendsATornLine) {
  auto dir = Fresh("analytics-log");
  std::string id;
  {
    sdk::AnalyticsLog log(dir);
    ASSERT_TRUE(log.ok());
    id = log.distinctId();
    EXPECT_GE(id.size(), 8u);
    log.Record(sdk::AnalyticsKind::Track, "enter_level", R"({"level_name":"look_3"})", "t1");
    log.Record(sdk::AnalyticsKind::UserAdd, "coins", R"({"num":5})", "t2");
    // Written at once (before any sync), so a crash now would keep both.
    auto lines = FileLines(log.path());
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "enter_level");
    EXPECT_EQ(first["properties"]["level_name"], "look_3");
    EXPECT_EQ(first["distinct_id"], id);
    EXPECT_EQ(nlohmann::json::parse(lines[1])["type"], "user_add");
    EXPECT_NE(first["event_id"], nlohmann::json::parse(lines[1])["event_id"]);
    log.Sync();
  }
  // A kill in the middle of a write leaves half a line.
  {
    std::ofstream torn(dir / "events.jsonl", std::ios::app);
    torn << R"({"time":"t3","eve)";
  }
  {
    sdk::AnalyticsLog log(dir);
    EXPECT_EQ(log.distinctId(), id);  // same install, same id
    log.Record(sdk::AnalyticsKind::Track, "photograph", "{}", "t4");
  }
  auto lines = FileLines(dir / "events.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FALSE(nlohmann::json::accept(lines[2]));
  EXPECT_EQ(nlohmann::json::parse(lines[3])["event"], "photograph");
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Damage the next run can find in the log: each case is the log's bytes and the records an
// upload batch must carry. Whatever is left out is still consumed, up to the last line end.
TEST(AnalyticsUploadReader, SendsOnlyWholeValidLinesOfADamagedLog) {
  using namespace std::string_literals;
  const std::string a = R"({"event":"a"})", b = R"({"event":"b"})";
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> records;
    size_t consumed;
  } cases[] = {
      {"clean", a + "\n" + b + "\n", {a, b}, 28},
      {"torn last line waits", a + "\n" + R"({"eve)", {a}, 14},
      {"torn line in the middle", a + "\n{\"ev\n" + b + "\n", {a, b}, 33},
      {"zeros after a record (a power cut)", a + std::string(6, '\0') + "\n" + b + "\n", {b}, 34},
      {"a line of zeros", std::string(9, '\0') + "\n" + a + "\n", {a}, 24},
      {"empty lines", "\n\n" + a + "\n", {a}, 16},
      {"not an object but JSON", "42\n" + a + "\n", {"42", a}, 17},
  };
  auto dir =
      std::filesystem::temp_directory_path() / ("mossgate-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(dir / "events.jsonl", std::ios::binary | std::ios::trunc) << c.bytes;
    sdk::UploadBatch batch = sdk::ReadUploadBatch(dir / "events.jsonl", 0, 100, 1 << 20);
    EXPECT_EQ(batch.endOffset, c.consumed);
    ASSERT_EQ(batch.records, c.records.size());
    auto body = nlohmann::json::parse(batch.body);  // the collector must be able to read it
    ASSERT_EQ(body.size(), c.records.size());
    for (size_t i = 0; i < c.records.size(); ++i)
      EXPECT_EQ(body[i], nlohmann::json::parse(c.records[i]));
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
