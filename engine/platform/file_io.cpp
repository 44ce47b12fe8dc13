#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/log.h"

namespace eng {

namespace {

std::string Errno(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::string FolderOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool WriteAllAt(int fd, const char* data, size_t size) {
  off_t at = 0;
  while (size > 0) {
    ssize_t n = ::pwrite(fd, data, size, at);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Keeps the file about to be replaced as `backup` the slow way: the old backup goes, then a hard
// link (no copy, and the live file stays in place throughout) or, where links are not supported,
// a copy. Until the link is made only the backup is missing, never the live file.
bool LinkBackup(const std::string& path, const std::string& backup, std::string* why) {
  std::error_code ec;
  std::filesystem::remove(backup, ec);
  ec.clear();
  std::filesystem::create_hard_link(path, backup, ec);
  if (ec == std::errc::no_such_file_or_directory) return true;  // nothing to keep yet
  if (ec) {
    ec.clear();
    std::filesystem::copy_file(path, backup, std::filesystem::copy_options::overwrite_existing, ec);
  }
  if (ec) *why = ec.message();
  return !ec;
}

// Opens the spare for writing in place: a regular file that is not linked anywhere else (a copy
// left by the link fallback or by hand must never be written through), created if missing.
int OpenSpare(const std::string& spare) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = ::open(spare.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno != ELOOP) return -1;
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) return fd;
    if (fd >= 0) ::close(fd);
    if (::unlink(spare.c_str()) != 0) return -1;
  }
  return -1;
}

bool Exchange(const std::string& a, const std::string& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

bool WriteFileKeepingBackup(const std::string& path, const std::string& backup,
                            std::string_view text, WriteOptions options, std::string* error) {
  // Exchanging names would happily move a folder about; only regular files take part.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    SetError(error, path + " is not a regular file");
    return false;
  }
  const bool backupInTheWay = ::lstat(backup.c_str(), &st) == 0 && !S_ISREG(st.st_mode);

  const std::string spare = path + ".next";
  int fd = OpenSpare(spare);
  if (fd < 0) {
    SetError(error, Errno("cannot open", spare));
    return false;
  }
  bool ok = WriteAllAt(fd, text.data(), text.size());
  if (!ok) SetError(error, Errno("cannot write", spare));
  // Only a shorter content leaves old bytes behind; an equal or longer one covers them.
  if (ok && (::fstat(fd, &st) != 0 ||
             (st.st_size > off_t(text.size()) && ::ftruncate(fd, off_t(text.size())) != 0))) {
    SetError(error, Errno("cannot size", spare));
    ok = false;
  }
  if (ok && options.sync && ::fdatasync(fd) != 0) {
    SetError(error, Errno("cannot sync", spare));
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, Errno("cannot close", spare));
    ok = false;
  }
  if (!ok) return false;

  if (Exchange(spare, path)) {
    if (!options.rotateBackup) return true;
    // The spare now holds the replaced content: it becomes the backup, and the old backup the
    // next spare. Failing that, the new content is in place all the same.
    const bool kept =
        !backupInTheWay && (Exchange(spare, backup) ||
                            (errno == ENOENT && ::rename(spare.c_str(), backup.c_str()) == 0));
    if (!kept)
      LogWarning(backupInTheWay ? "cannot keep the backup: " + backup + " is not a regular file"
                                : Errno("cannot keep the backup", backup));
  } else if (errno == ENOENT) {
    // First write: nothing to replace, nothing to keep.
    if (::rename(spare.c_str(), path.c_str()) != 0) {
      SetError(error, Errno("cannot replace", path));
      return false;
    }
  } else if (errno == EINVAL || errno == ENOSYS) {
    // No exchanging renames on this file system.
    ::unlink(spare.c_str());
    std::string why;
    if (options.rotateBackup && (backupInTheWay || !LinkBackup(path, backup, &why)))
      LogWarning("cannot keep the backup " + backup + (why.empty() ? "" : ": " + why));
    return WriteFileAtomic(path, text, options, error);
  } else {
    SetError(error, Errno("cannot replace", path));
    return false;
  }
  if (options.sync && !SyncFolder(FolderOf(path))) {
    // The new content is in place; only its survival of a power cut is in doubt.
    SetError(error, Errno("cannot sync the folder of", path));
    return false;
  }
  return true;
}

bool SyncFile(const std::string& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, Errno("cannot open", path));
    return false;
  }
  bool ok = ::fdatasync(fd) == 0;
  if (!ok) SetError(error, Errno("cannot sync", path));
  ::close(fd);
  if (ok && !SyncFolder(FolderOf(path))) {
    SetError(error, Errno("cannot sync the folder of", path));
    ok = false;
  }
  return ok;
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes, WriteOptions options,
                     std::string* error) {
  static std::atomic<unsigned> counter{0};
  std::string temp =
      path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetError(error, Errno("cannot create", temp));
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  if (!ok) SetError(error, Errno("cannot write", temp));
  if (ok && options.sync && ::fsync(fd) != 0) {
    SetError(error, Errno("cannot sync", temp));
    ok = false;
  }
  // close() reports delayed write errors (e.g. a full disk on network file systems).
  if (::close(fd) != 0 && ok) {
    SetError(error, Errno("cannot close", temp));
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    SetError(error, Errno("cannot replace", path));
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (options.sync && !SyncFolder(FolderOf(path))) {
    // The new content is in place; only its survival of a power cut is in doubt.
    SetError(error, Errno("cannot sync the folder of", path));
    return false;
  }
  return true;
}

bool WriteFileAtomic(const std::string& path, std::string_view text, WriteOptions options,
                     std::string* error) {
  return WriteFileAtomic(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
      options, error);
}

ReadResult ReadFile(const std::string& path, uint64_t maxBytes) {
  ReadResult r;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    r.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Unreadable;
    r.error = Errno("cannot open", path);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.status = ReadStatus::Unreadable;
    r.error = S_ISDIR(st.st_mode) ? path + " is a folder" : path + " is not a regular file";
    ::close(fd);
    return r;
  }
  if (static_cast<uint64_t>(st.st_size) > maxBytes) {
    r.status = ReadStatus::TooLarge;
    r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
    ::close(fd);
    return r;
  }
  r.bytes.reserve(static_cast<size_t>(st.st_size));
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.status = ReadStatus::Unreadable;
      r.error = Errno("cannot read", path);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (r.bytes.size() + static_cast<uint64_t>(n) > maxBytes) {
      r.status = ReadStatus::TooLarge;
      r.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    r.bytes.insert(r.bytes.end(), buffer, buffer + n);
  }
  ::close(fd);
  r.status = ReadStatus::Ok;
  return r;
}

bool MakeFolders(const std::string& path, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (std::filesystem::is_directory(path)) return true;
  SetError(error, "cannot create the folder " + path + ": " +
                      (ec ? ec.message() : std::string("a file is in the way")));
  return false;
}

int RemoveStaleTemporaries(const std::string& path) {
  std::string folder = FolderOf(path);
  std::string prefix = path.substr(path.find_last_of('/') + 1) + ".tmp.";
  int removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

namespace {

// "<name>.tmp.<pid>.<counter>", as WriteFileAtomic names its temporary files.
bool IsTemporaryName(const std::string& name) {
  auto at = name.rfind(".tmp.");
  if (at == std::string::npos || at == 0) return false;
  std::string_view rest = std::string_view(name).substr(at + 5);
  auto dot = rest.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == rest.size()) return false;
  auto digits = [](std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  return digits(rest.substr(0, dot)) && digits(rest.substr(dot + 1));
}

}  // namespace

int RemoveStaleTemporariesUnder(const std::string& folder) {
  int removed = 0;
  std::error_code ec;
  auto options = std::filesystem::directory_options::skip_permission_denied;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, options, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it.depth() > 4) it.disable_recursion_pending();
    if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
    if (IsTemporaryName(it->path().filename().string()) && ::unlink(it->path().c_str()) == 0)
      ++removed;
  }
  return removed;
}

std::string MoveAside(const std::string& path, std::string_view tag) {
  std::string base = path + "." + std::string(tag);
  for (int i = 0; i < 1000; ++i) {
    std::string target = i == 0 ? base : base + "." + std::to_string(i);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
      return target;
    if (errno == EEXIST) continue;
    if (errno == EINVAL || errno == ENOSYS) {
      // A file system without no-replace renames; we hold the data-folder lock, so check-then-act
      // is safe enough here.
      struct stat st {};
      if (::lstat(target.c_str(), &st) == 0) continue;
      if (::rename(path.c_str(), target.c_str()) == 0) return target;
    }
    return {};
  }
  return {};
}

}  // namespace eng
