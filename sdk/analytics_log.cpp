/*
 * Appends analytics records to events.jsonl, one JSON object per line, and keeps an install id in
 * a file beside it. The constructor settles the id, opens the log and closes off a torn last line;
 * Record then builds a record and hands it to Append. Appended bytes are forced to storage by
 * Sync, which dirty_ spares when nothing was written, and DropPrefix cuts records from the front.
 * An fd_ below 0 means there is no open log, and Append and Sync then return without doing
 * anything.
 */
#include "sdk/analytics_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace sdk {

std::string_view AnalyticsKindName(AnalyticsKind kind) {
  switch (kind) {
    case AnalyticsKind::Track:
      return "track";
    case AnalyticsKind::UserSet:
      return "user_set";
    case AnalyticsKind::UserSetOnce:
      return "user_setOnce";
    case AnalyticsKind::UserAdd:
      return "user_add";
    case AnalyticsKind::SuperProperties:
      return "super_properties";
  }
  // Reached only with a value outside the enumerators, which is then written as a track record.
  return "track";
}

std::string BuildAnalyticsRecord(const AnalyticsRecordInput& in,
                                 const OrderedJson& superProperties) {
  OrderedJson record = OrderedJson::object();
  record["time"] = in.time;
  record["distinct_id"] = in.distinctId;
  record["event_id"] = in.eventId;
  record["type"] = AnalyticsKindName(in.kind);
  record["event"] = in.eventName;
  // Parsed without exceptions, so bad text gives a discarded value. Only an object or null is
  // usable: for "[1]", "abc" or an empty text the properties become null and the raw text is kept
  // under "properties_text".
  OrderedJson props = OrderedJson::parse(in.propertiesText, nullptr, false);
  bool usable = !props.is_discarded() && (props.is_object() || props.is_null());
  if (!usable) props = nullptr;
  if (in.kind == AnalyticsKind::Track && superProperties.is_object() && !superProperties.empty()) {
    // Super properties go with every event; the event's own values win.
    OrderedJson merged = superProperties;
    // Copied over the super properties key by key: with a = 1 and b = 2 there and b = 3 in the
    // event, the record carries a = 1 and b = 3. Without an event object the super properties go
    // alone.
    if (props.is_object())
      for (auto it = props.begin(); it != props.end(); ++it) merged[it.key()] = it.value();
    props = std::move(merged);
  }
  record["properties"] = std::move(props);
  if (!usable) record["properties_text"] = in.propertiesText;
  // Compact output keeps the record on one line, as JSON escapes line breaks inside strings.
  // Invalid UTF-8 is replaced, where the default handler would throw.
  return record.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

namespace {

// One word gives 16 digits, lowest four bits first, so two words make an id of 32 characters.
std::string RandomHex(std::mt19937_64& rng, int words) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (int w = 0; w < words; ++w) {
    uint64_t v = rng();
    for (int i = 0; i < 16; ++i) out.push_back(kHex[(v >> (i * 4)) & 0xf]);
  }
  return out;
}

std::mt19937_64 SeededRng() {
  std::random_device device;
  // Four device values are mixed in, because a single 32-bit seed would allow only about four
  // billion different sequences of ids.
  std::seed_seq seq{device(), device(), device(), device()};
  return std::mt19937_64(seq);
}

// Accepts 8 to 64 letters, digits or hyphens. The 32 hex digits made here pass, while an empty,
// overlong or garbled file leads to a new id.
bool PlausibleId(const std::string& id) {
  if (id.size() < 8 || id.size() > 64) return false;
  for (char c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

}  // namespace

// path_ and its initialiser use folder_, and members are initialised in the order the class
// declares them, so folder_ has to stay declared before path_.
AnalyticsLog::AnalyticsLog(std::filesystem::path folder)
    : folder_(std::move(folder)), path_(folder_ / "events.jsonl"), ids_(SeededRng()) {
  std::error_code ec;
  // The error code overload does not throw for a folder that cannot be made; the failure shows
  // below, when the id is stored and the log is opened.
  std::filesystem::create_directories(folder_, ec);

  auto idPath = folder_ / "distinct_id";
  if (auto read = eng::ReadFile(idPath.string()); read.ok()) {
    distinctId_ = std::string(read.text());
    // The id is stored with a line break after it, which PlausibleId would reject.
    while (!distinctId_.empty() && std::isspace(static_cast<unsigned char>(distinctId_.back())))
      distinctId_.pop_back();
  }
  if (!PlausibleId(distinctId_)) {
    // If storing fails, the new id still serves this run, but it will not be there at the next
    // start.
    distinctId_ = RandomHex(ids_, 2);
    if (!eng::WriteFileAtomic(idPath.string(), distinctId_ + "\n"))
      eng::LogWarning("Analytics: could not store the install id in " + idPath.string());
  }

  eng::RemoveStaleTemporaries(path_.string());  // a kill while the log was being trimmed
  if (!OpenForAppend()) return;
  // A line torn by a kill mid-write is closed off so the next record starts on its own line.
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && st.st_size > 0) {
    // fd_ is write-only, so the last byte is read through a second descriptor. If that fails, last
    // stays a line break and nothing is added.
    int rfd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    char last = '\n';
    if (rfd >= 0) {
      if (::pread(rfd, &last, 1, st.st_size - 1) != 1) last = '\n';
      ::close(rfd);
    }
    if (last != '\n') Append("");
  }
}

bool AnalyticsLog::OpenForAppend() {
  // What the player did is theirs alone: owner-only, like the saves.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    eng::LogError("Analytics: cannot open " + path_.string() + ": " + std::strerror(errno));
    return false;
  }
  ::fchmod(fd_, 0600);  // a log made by an older build was readable by everyone
  return true;
}

// Removes the given number of bytes from the front of the log. They must end at a line break, as
// nothing here looks for one, or the remaining log would begin in mid-record. Of 1000 bytes,
// dropping 300 copies the other 700 and dropping all 1000 takes the truncating path; 1001 is
// refused.
bool AnalyticsLog::DropPrefix(uint64_t bytes) {
  if (fd_ < 0 || bytes == 0) return bytes == 0;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || bytes > static_cast<uint64_t>(st.st_size)) return false;
  if (bytes == static_cast<uint64_t>(st.st_size)) {
    // Everything was answered for: the file is emptied in place, and O_APPEND writes on at 0.
    if (::ftruncate(fd_, 0) != 0) return false;
    ::fdatasync(fd_);
    dirty_ = false;
    return true;
  }
  // The rest is copied into a new file that replaces the log in one rename.
  std::string rest(static_cast<size_t>(st.st_size - bytes), '\0');
  int rfd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (rfd < 0) return false;
  size_t got = 0;
  while (got < rest.size()) {
    // pread may deliver less than asked, so the loop continues at bytes + got. An interrupted call
    // is repeated; an error or an early end leaves got short, and the log is then left as it was.
    ssize_t n = ::pread(rfd, rest.data() + got, rest.size() - got, static_cast<off_t>(bytes + got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(rfd);
  if (got != rest.size()) return false;
  // After the rename fd_ still points at the replaced file, so it has to be closed and the path
  // opened again, or later records would go into a file that no longer has a name.
  if (!eng::WriteFileAtomic(path_.string(), rest)) return false;
  ::close(fd_);
  dirty_ = false;
  OpenForAppend();  // on failure the log is trimmed but records nothing more (logged)
  return true;
}

AnalyticsLog::~AnalyticsLog() {
  if (fd_ >= 0) {
    Sync();
    ::close(fd_);
  }
}

std::string AnalyticsLog::NewEventId() {
  return RandomHex(ids_, 2);
}

void AnalyticsLog::Record(AnalyticsKind kind, std::string_view eventName,
                          std::string_view propertiesText, std::string time) {
  std::string eventId = NewEventId();
  AnalyticsRecordInput in{kind, eventName, propertiesText, std::move(time), distinctId_, eventId};
  // The new values are merged into the set in memory for later Track records. This record itself
  // carries only what was passed in, since BuildAnalyticsRecord adds super properties to Track
  // alone.
  if (kind == AnalyticsKind::SuperProperties) {
    OrderedJson props = OrderedJson::parse(propertiesText, nullptr, false);
    if (!props.is_discarded() && props.is_object())
      for (auto it = props.begin(); it != props.end(); ++it)
        superProperties_[it.key()] = it.value();
  }
  Append(BuildAnalyticsRecord(in, superProperties_));
  ++written_;
}

void AnalyticsLog::Append(const std::string& line) {
  if (fd_ < 0) return;
  std::string buffer = line + "\n";
  // One write per line; O_APPEND keeps concurrent appenders from interleaving inside it.
  const char* p = buffer.data();
  size_t left = buffer.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      eng::LogError("Analytics: write to " + path_.string() + " failed: " + std::strerror(errno));
      return;
    }
    // write may take only part of the line, so the rest is sent from where it stopped.
    p += n;
    left -= static_cast<size_t>(n);
  }
  dirty_ = true;
}

void AnalyticsLog::Sync() {
  if (fd_ < 0 || !dirty_) return;
  ::fdatasync(fd_);
  dirty_ = false;
}

}  // namespace sdk
