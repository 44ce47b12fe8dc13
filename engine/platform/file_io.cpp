#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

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

}  // namespace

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

ReadResult ReadFile(const std::string& path) {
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
