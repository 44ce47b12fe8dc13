#pragma once
// Packages kept on disk so that a level which has been played once still opens when its server
// cannot be reached. One folder holds one file per package and an index ("index.json") naming,
// for every package, its address, size, SHA-256 and when it was last played.
//
// Nothing is trusted without checking: a kept package is read back only if its size and checksum
// match the index; one that does not is deleted and reported as absent, so it is fetched again.
// A damaged index empties the folder. The folder never grows past its cap: storing a package
// evicts the least recently played ones first (never the one being stored; a package larger than
// the whole cap is not kept at all).
//
// Writes are atomic but not synced: a power cut can at worst lose or damage a kept package, which
// the checksum then catches. Only one process may use a folder (it lives in the data folder,
// which is locked).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class PackageCache {
 public:
  struct Entry {
    std::string file;     // file name inside the folder
    uint64_t size = 0;    // bytes
    std::string sha256;   // lowercase hexadecimal
    uint64_t played = 0;  // order of last use: higher is more recent
  };

  static constexpr const char* kIndexName = "index.json";
  // An index beyond this is not ours.
  static constexpr uint64_t kMaxIndexBytes = uint64_t{4} << 20;

  // Opens (creating if needed) the cache in `folder`, tidying it: files the index does not name
  // (a write cut short by a kill, a stray copy) are deleted, and so are entries whose file is
  // missing or has the wrong size.
  PackageCache(std::string folder, uint64_t capBytes);

  // Whether a package is kept for `key` (not yet verified).
  bool Has(const std::string& key) const { return entries_.count(key) != 0; }
  // The kept bytes for `key` after checking their size and checksum; nullopt when none is kept
  // or the kept copy was damaged (it is then deleted).
  std::optional<std::vector<uint8_t>> Load(const std::string& key);
  // Keeps `bytes` for `key` (replacing an older copy), evicting the least recently played
  // packages until everything fits the cap. Counts as played. False when it is not kept.
  bool Store(const std::string& key, std::span<const uint8_t> bytes);
  // Marks `key` as just played.
  void MarkPlayed(const std::string& key);
  void Drop(const std::string& key);

  uint64_t totalBytes() const;
  uint64_t capBytes() const { return cap_; }
  const std::string& folder() const { return folder_; }
  const std::map<std::string, Entry>& entries() const { return entries_; }
  // Whether the kept copy of `key` already holds exactly these bytes.
  bool Holds(const std::string& key, std::span<const uint8_t> bytes) const;

 private:
  void ReadIndex();
  bool WriteIndex();
  void Tidy();
  void RemoveFile(const std::string& file);
  std::string FileFor(const std::string& key) const;

  std::string folder_;
  uint64_t cap_;
  uint64_t clock_ = 0;
  std::map<std::string, Entry> entries_;
};

}  // namespace eng
