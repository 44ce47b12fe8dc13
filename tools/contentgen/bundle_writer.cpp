/*
 * Collects the entries in a temporary zip next to the target and renames it over the target once
 * libzip has closed it without error, so a failed write leaves an earlier package untouched.
 * Adding an entry only registers its bytes; zip_close reads, compresses and writes them, which is
 * why the caller's entries must stay alive and unchanged through the whole call.
 */
#include "bundle_writer.h"

#include <zip.h>

#include <cstdio>
#include <filesystem>

namespace cg {

namespace {
// 2020-01-01 00:00:00; libzip turns it into a DOS time through localtime, so main() pins TZ.
constexpr time_t kEntryTime = 1577836800;

bool EndsWith(const std::string& s, const char* suffix) {
  std::string t(suffix);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

bool WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::string tmp = path + ".tmp";
  std::filesystem::remove(tmp);
  int err = 0;
  zip_t* za = zip_open(tmp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    std::fprintf(stderr, "contentgen: cannot create %s (libzip error %d)\n", tmp.c_str(), err);
    return false;
  }
  for (const BundleEntry& e : entries) {
    zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    zip_int64_t idx = src ? zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      // A successful zip_file_add takes over the source, so it is freed here only when the add
      // failed.
      if (src) zip_source_free(src);
      std::fprintf(stderr, "contentgen: cannot add %s: %s\n", e.name.c_str(), zip_strerror(za));
      zip_discard(za);
      return false;
    }
    bool png = EndsWith(e.name, ".png");
    zip_set_file_compression(za, zip_uint64_t(idx), png ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             png ? 0 : 9);
    zip_file_set_mtime(za, zip_uint64_t(idx), kEntryTime, 0);
  }
  if (zip_close(za) != 0) {
    std::fprintf(stderr, "contentgen: cannot write %s: %s\n", tmp.c_str(), zip_strerror(za));
    // A failed zip_close leaves the archive open, so it still has to be discarded.
    zip_discard(za);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::fprintf(stderr, "contentgen: cannot move %s into place: %s\n", tmp.c_str(),
                 ec.message().c_str());
    return false;
  }
  return true;
}

}  // namespace cg
