#pragma once
// Whole-file reads and crash-safe whole-file writes for everything the game keeps on disk.
//
// Write policy. A file is replaced by writing a temporary file in the same folder, flushing it and
// renaming it over the old one, so a reader (or the next start after a crash) sees either the old
// or the new content, never a mixture. With `sync` (the default) the temporary file is fsync'ed
// before the rename and the folder after it, which extends that promise to power loss and kernel
// crashes. The game writes only on player actions and about once a minute for timers, so the
// cost is worth paying (bench/platform_file_io.cpp, 50 KB on ext4 on a virtual disk: about
// 0.2-0.5 ms without fsync, 1-11 ms with it; nearly all of it waiting, not CPU). Pass
// sync = false for scratch files, or where a stall of a few milliseconds matters more.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct WriteOptions {
  bool sync = true;
  // WriteFileKeepingBackup only: false leaves the backup as it is (for a burst of writes between
  // two synced ones, so the backup stays the last content that reached the disk).
  bool rotateBackup = true;
};

// True on success; otherwise false and `error` (if given) says what failed. The old file is left
// untouched on failure.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes,
                     WriteOptions options = {}, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, std::string_view text, WriteOptions options = {},
                     std::string* error = nullptr);

// Replaces `path` like WriteFileAtomic and keeps the content it replaces as `backup` (a file
// that was never written leaves the backup alone). Made for files rewritten after nearly every
// player action: the new content is written into a spare file beside `path` ("<path>.next",
// reused from save to save) and swapped in with atomic exchanges, so no file is created, linked
// or freed per write, and at every moment `path` holds either the old or the new content. The
// spare may hold anything, including a torn write after a kill; it is never read back.
// Without `sync` a power cut may leave `path` damaged (the spare's blocks are reused in place);
// the backup is there for that. Where the file system cannot exchange names it falls back to a
// hard link (or copy) for the backup and WriteFileAtomic.
bool WriteFileKeepingBackup(const std::string& path, const std::string& backup,
                            std::string_view text, WriteOptions options = {},
                            std::string* error = nullptr);

// Flushes a file written without `sync`, and its folder, to the disk.
bool SyncFile(const std::string& path, std::string* error = nullptr);

inline constexpr uint64_t kNoReadLimit = ~uint64_t{0};

enum class ReadStatus {
  Ok,
  Missing,     // nothing at that path
  Unreadable,  // something is there but could not be read (permissions, a folder, I/O error)
  TooLarge,    // larger than the reader's limit; nothing of it was read
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::vector<uint8_t> bytes;
  std::string error;  // set unless Ok

  bool ok() const { return status == ReadStatus::Ok; }
  std::string_view text() const {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
  }
};

// Reads the whole file. One larger than `maxBytes` is refused as TooLarge before any of it is
// read, so an oversized (damaged or planted) file cannot fill memory.
ReadResult ReadFile(const std::string& path, uint64_t maxBytes = kNoReadLimit);

// Creates a folder and its missing parents. True if it exists afterwards.
bool MakeFolders(const std::string& path, std::string* error = nullptr);

// Deletes temporary files that WriteFileAtomic left beside `path` when the process died before
// renaming them. Only safe while no other process writes that file (the data-folder lock).
// Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);
// The same for every file under `folder` and its sub-folders (the whole data folder at start, so
// a write cut short by a kill leaves nothing behind for good, whoever made it).
int RemoveStaleTemporariesUnder(const std::string& folder);

// Renames `path` to a name beside it that is not taken yet ("<path>.<tag>", then
// "<path>.<tag>.1", ...). Returns the new path, or empty on failure.
std::string MoveAside(const std::string& path, std::string_view tag);

}  // namespace eng
