/*
 * Keeps packages as files in one folder, described by a JSON index that entries_ mirrors in
 * memory. Opening reads the index and then tidies the folder to match it; from then on lookups go
 * by entries_, and a change to it is followed by a rewrite of the index. Recency is a counter,
 * clock_, not a time: storing or marking a package takes the next value, and eviction picks the
 * lowest.
 */
#include "engine/assets/package_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/crypto.h"
#include "engine/platform/file_io.h"

namespace eng {

namespace {

std::string Checksum(std::span<const uint8_t> bytes) {
  return HexLower(Sha256(bytes));
}

bool IsOurFileName(const std::string& name) {
  // Package files are named by a hexadecimal digest of their key: nothing else can be meant.
  if (name.size() != 32) return false;
  for (char c : name)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

// The index must be read before tidying, because Tidy deletes package files that entries_ does not
// name.
PackageCache::PackageCache(std::string folder, uint64_t capBytes)
    : folder_(std::move(folder)), cap_(capBytes) {
  std::string error;
  if (!MakeFolders(folder_, &error)) LogWarning("Package cache: " + error);
  ReadIndex();
  Tidy();
}

std::string PackageCache::FileFor(const std::string& key) const {
  return Md5Hex(key);
}

// Accepts the index as a whole or not at all: one bad entry discards those already read. A missing
// index is no error and just leaves the cache empty, as in a new folder.
void PackageCache::ReadIndex() {
  entries_.clear();
  const std::string path = folder_ + "/" + kIndexName;
  ReadResult r = ReadFile(path, kMaxIndexBytes);
  if (r.status == ReadStatus::Missing) return;
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object and
  // so fails the check below, as does the null of a failed read.
  nlohmann::json index = r.ok() ? nlohmann::json::parse(r.text(), nullptr, false) : nullptr;
  bool good = index.is_object() && index.value("version", 0) == 1 && index.contains("packages") &&
              index["packages"].is_object();
  if (good) {
    for (auto& [key, e] : index["packages"].items()) {
      if (!e.is_object() || !e["file"].is_string() || !e["size"].is_number_unsigned() ||
          !e["sha256"].is_string() || !e["played"].is_number_unsigned()) {
        good = false;
        break;
      }
      Entry entry{e["file"].get<std::string>(), e["size"].get<uint64_t>(),
                  e["sha256"].get<std::string>(), e["played"].get<uint64_t>()};
      // The file name must be the one derived from the key. Names are joined to the folder for
      // reading and deleting, so no other path may come in through the index.
      if (entry.file != FileFor(key)) {
        good = false;
        break;
      }
      // Resumes the counter at the highest value seen: after entries played at 3 and 7, the next
      // use gets 8 and ranks as the most recent.
      clock_ = std::max(clock_, entry.played);
      entries_[key] = std::move(entry);
    }
  }
  if (!good) {
    // Without a trustworthy index nothing in the folder can be vouched for.
    LogWarning("Package cache: the index " + path + " is damaged; the kept packages are dropped");
    entries_.clear();
    clock_ = 0;
    ::unlink(path.c_str());
  }
}

// Works in two passes: first entries without a regular file of the right size go, then files
// without an entry. The second pass relies on the first having settled which names are known.
void PackageCache::Tidy() {
  std::error_code ec;
  bool changed = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    struct stat st {};
    std::string path = folder_ + "/" + it->second.file;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
        static_cast<uint64_t>(st.st_size) != it->second.size) {
      LogWarning("Package cache: dropping " + it->first + " (its file is missing or cut short)");
      RemoveFile(it->second.file);
      it = entries_.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  std::vector<std::string> known;
  for (auto& [key, e] : entries_) known.push_back(e.file);
  for (auto it = std::filesystem::directory_iterator(folder_, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name == kIndexName) continue;
    if (std::find(known.begin(), known.end(), name) != known.end()) continue;
    // Only our own package files and the temporaries of our atomic writes are removed; anything
    // else someone put here is left alone.
    std::string stem = name.substr(0, name.find('.'));
    // The stem ends at the first dot, so a digest name with any suffix is removed as well as the
    // bare one.
    if (IsOurFileName(stem) || name.starts_with(std::string(kIndexName) + ".tmp."))
      ::unlink(it->path().c_str());
  }
  // Deleting stray files leaves the index as it was; only dropped entries need a rewrite.
  if (changed) WriteIndex();
}

bool PackageCache::WriteIndex() {
  nlohmann::json packages = nlohmann::json::object();
  for (auto& [key, e] : entries_)
    packages[key] = {
        {"file", e.file}, {"size", e.size}, {"sha256", e.sha256}, {"played", e.played}};
  nlohmann::json index = {{"version", 1}, {"packages", std::move(packages)}};
  std::string error;
  if (!WriteFileAtomic(folder_ + "/" + kIndexName, index.dump(), {.sync = false}, &error)) {
    LogWarning("Package cache: " + error);
    return false;
  }
  return true;
}

void PackageCache::RemoveFile(const std::string& file) {
  ::unlink((folder_ + "/" + file).c_str());
}

std::optional<std::vector<uint8_t>> PackageCache::Load(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  ReadResult r = ReadFile(folder_ + "/" + it->second.file, it->second.size);
  // The cheap checks come first, so the digest is computed only for a file of the expected size.
  if (r.ok() && r.bytes.size() == it->second.size && Checksum(r.bytes) == it->second.sha256)
    return std::move(r.bytes);
  LogWarning("Package cache: the kept copy of " + key + " is damaged; dropped");
  Drop(key);
  return std::nullopt;
}

// Answers from the index alone, without reading the kept file, and hashes `bytes` only when the
// sizes agree.
bool PackageCache::Holds(const std::string& key, std::span<const uint8_t> bytes) const {
  auto it = entries_.find(key);
  return it != entries_.end() && it->second.size == bytes.size() &&
         it->second.sha256 == Checksum(bytes);
}

bool PackageCache::Store(const std::string& key, std::span<const uint8_t> bytes) {
  if (bytes.size() > cap_) {
    LogInfo("Package cache: " + key + " is larger than the whole cache; not kept");
    // An older, smaller copy under this key goes too, since it no longer matches what was to be
    // stored.
    Drop(key);
    return false;
  }
  // Room first, so the folder never holds more than the cap, not even for a moment.
  uint64_t others = totalBytes() - (Has(key) ? entries_[key].size : 0);
  // A copy being replaced is not counted in `others`. With a cap of 100, packages of 50 (played 1)
  // and 40 (played 2) and 30 to store, 120 is too much; evicting the 50 leaves 70, and the loop
  // ends.
  while (others + bytes.size() > cap_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->first != key &&
          (oldest == entries_.end() || it->second.played < oldest->second.played))
        oldest = it;
    if (oldest == entries_.end()) break;
    LogInfo("Package cache: evicting " + oldest->first + " (least recently played)");
    others -= oldest->second.size;
    RemoveFile(oldest->second.file);
    entries_.erase(oldest);
  }
  Entry entry{FileFor(key), bytes.size(), Checksum(bytes), ++clock_};
  std::string error;
  if (!WriteFileAtomic(folder_ + "/" + entry.file, bytes, {.sync = false}, &error)) {
    LogWarning("Package cache: " + error);
    // The index is rewritten even though nothing was stored, because the evictions above may have
    // removed files it still names.
    entries_.erase(key);
    WriteIndex();
    return false;
  }
  entries_[key] = std::move(entry);
  return WriteIndex();
}

void PackageCache::MarkPlayed(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  // Taking the next counter value moves the entry behind all others in eviction order; saving it
  // lets that order survive a restart.
  it->second.played = ++clock_;
  WriteIndex();
}

void PackageCache::Drop(const std::string& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return;
  RemoveFile(it->second.file);
  entries_.erase(it);
  WriteIndex();
}

// Adds up the sizes recorded in the index, not those on disk; leftovers and the index itself do
// not count.
uint64_t PackageCache::totalBytes() const {
  uint64_t total = 0;
  for (auto& [key, e] : entries_) total += e.size;
  return total;
}

}  // namespace eng
