#pragma once
// The level packages the content ships, for the benchmarks that pick the heaviest one to enter.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace level_packages {

// The folder the loopback resource server serves the packages from.
inline std::string Folder() {
  return std::string(MOSSGATE_CONTENT_DIR) + "/resource/Hollowcase/AssetBundle-Android";
}

// The find level whose package (named by its number) is the largest.
inline int LargestFindLevel() {
  int best = 0;
  uintmax_t size = 0;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(Folder(), ec)) {
    int n = std::atoi(e.path().filename().c_str());
    if (n > 0 && e.file_size() > size) {
      size = e.file_size();
      best = n;
    }
  }
  return best;
}

// The n from 0 to `last` whose package "<kind>n" (below Folder(), as "Storage/storage") is the
// largest.
inline int Largest(const std::string& kind, int last) {
  int best = 0;
  uintmax_t size = 0;
  for (int n = 0; n <= last; ++n) {
    std::error_code ec;
    uintmax_t s = std::filesystem::file_size(
        std::filesystem::path(Folder()) / (kind + std::to_string(n)), ec);
    if (!ec && s > size) size = s, best = n;
  }
  return best;
}

}  // namespace level_packages
