/*
 * Builds a zip archive in a memory buffer and returns its bytes. WriteBundle adds the entries in
 * the order given, closes the archive, which is when libzip writes it out, and then reads the
 * buffer back into a vector. Failures go through Fail, which logs the reason and gives nullopt.
 */
#include "engine/assets/bundle_writer.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr time_t kEntryTime = 1704067200;  // 2024-01-01 00:00:00 UTC

// Compares the lowercased text from the last dot on: "a/Map.PNG" gives ".png" and is stored, while
// a name without a dot is deflated.
bool IsPicture(const std::string& name) {
  auto dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

std::optional<std::vector<uint8_t>> Fail(std::string why) {
  LogError("Bundle not written: " + why);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> WriteBundle(const std::vector<BundleEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!out) return Fail(zip_error_strerror(&error));
  zip_t* archive = zip_open_from_source(out, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(out);
    return Fail(zip_error_strerror(&error));
  }
  // Closing or discarding the archive gives up its own reference to the buffer; this adds ours,
  // which each path below must free once.
  zip_source_keep(out);  // we read the result from it after closing the archive
  auto abandon = [&](std::string why) {
    zip_discard(archive);
    zip_source_free(out);
    return Fail(std::move(why));
  };
  for (const auto& e : entries) {
    // libzip frees the copy when it is done with it.
    void* copy = std::malloc(std::max<size_t>(e.bytes.size(), 1));
    if (!copy) return abandon("out of memory");
    if (!e.bytes.empty()) std::memcpy(copy, e.bytes.data(), e.bytes.size());
    // The last argument hands the copy to the source, so it is freed by hand only when no source
    // was made.
    zip_source_t* data = zip_source_buffer(archive, copy, e.bytes.size(), 1);
    if (!data) {
      std::free(copy);
      return abandon(zip_strerror(archive));
    }
    // Takes over the source only on success; after a refusal it is still ours to free.
    zip_int64_t index = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(data);
      return abandon(e.name + ": " + zip_strerror(archive));
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, i, IsPicture(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_mtime(archive, i, kEntryTime, 0);
  }
  // A failed close leaves the archive open, so it still has to be discarded.
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(out);
    return Fail(why);
  }
  std::vector<uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
    bytes.resize(static_cast<size_t>(st.size));
    zip_int64_t n = zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    if (n != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
  }
  zip_source_free(out);
  if (bytes.empty()) return Fail("cannot read the written archive back");
  return bytes;
}

}  // namespace eng
