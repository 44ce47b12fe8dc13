#pragma once
// The desktop SDK's analytics store: every event is one JSON line appended to a log in the data
// folder. Durability: each line goes to the file with one write(2) as it is recorded, so a crash
// of the game loses nothing already recorded; the file is fdatasync'ed once at the end of every
// frame that recorded something, so a power cut loses at most that frame. A line torn by a kill
// mid-write is closed off with a newline on the next open, and readers skip lines that do not
// parse.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace sdk {

using OrderedJson = nlohmann::ordered_json;

// What the game sent, as the analytics service would classify it.
enum class AnalyticsKind { Track, UserSet, UserSetOnce, UserAdd, SuperProperties };
std::string_view AnalyticsKindName(AnalyticsKind kind);

struct AnalyticsRecordInput {
  AnalyticsKind kind = AnalyticsKind::Track;
  std::string_view eventName;       // the event, or the property for a user add
  std::string_view propertiesText;  // the JSON text the game passed
  std::string time;                 // ISO 8601 with offset
  std::string_view distinctId;
  std::string_view eventId;  // unique per record, so a collector can drop repeats
};

// One log line (without the newline): {"time","distinct_id","event_id","type","event",
// "properties"}. Properties text that is not a JSON object or null is kept verbatim under
// "properties_text" with "properties": null, so nothing the game sent is lost.
std::string BuildAnalyticsRecord(const AnalyticsRecordInput& in,
                                 const OrderedJson& superProperties);

class AnalyticsLog {
 public:
  // Opens (creating) <folder>/events.jsonl and the install's distinct id in <folder>/distinct_id.
  explicit AnalyticsLog(std::filesystem::path folder);
  ~AnalyticsLog();
  AnalyticsLog(const AnalyticsLog&) = delete;
  AnalyticsLog& operator=(const AnalyticsLog&) = delete;

  bool ok() const { return fd_ >= 0; }
  const std::string& distinctId() const { return distinctId_; }
  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Records one call of the game; `time` is the game clock's ISO 8601 text.
  void Record(AnalyticsKind kind, std::string_view eventName, std::string_view propertiesText,
              std::string time);
  // Makes what was appended since the last sync durable (end of frame).
  void Sync();
  // Removes the first `bytes` of the log (a prefix the collector has answered for, ending at a
  // line end); later records keep being appended after what remains. False when the log is
  // left as it was.
  bool DropPrefix(uint64_t bytes);
  uint64_t recordsWritten() const { return written_; }

 private:
  void Append(const std::string& line);
  bool OpenForAppend();
  std::string NewEventId();

  std::filesystem::path folder_;
  std::filesystem::path path_;
  std::string distinctId_;
  int fd_ = -1;
  bool dirty_ = false;
  uint64_t written_ = 0;
  OrderedJson superProperties_ = OrderedJson::object();
  std::mt19937_64 ids_;
};

}  // namespace sdk
