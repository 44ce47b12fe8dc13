// Reads a level package for the tests: through the engine's bundle reader where the engine has
// one, and always through libzip for what only the raw archive shows (entry storage, times).
#pragma once

#include <zip.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RawEntry {
  std::string name;
  std::vector<uint8_t> bytes;
  uint16_t method = 0;
  time_t mtime = 0;
};

inline std::optional<std::vector<RawEntry>> ReadRawZip(const std::vector<uint8_t>& bytes) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (!src) return std::nullopt;
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (!za) {
    zip_source_free(src);
    return std::nullopt;
  }
  std::vector<RawEntry> out;
  zip_int64_t n = zip_get_num_entries(za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_index(za, zip_uint64_t(i), 0, &st);
    RawEntry e{st.name, std::vector<uint8_t>(st.size), st.comp_method, st.mtime};
    zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
    if (!f || zip_fread(f, e.bytes.data(), st.size) != zip_int64_t(st.size)) {
      if (f) zip_fclose(f);
      zip_close(za);
      return std::nullopt;
    }
    zip_fclose(f);
    out.push_back(std::move(e));
  }
  zip_close(za);
  return out;
}
