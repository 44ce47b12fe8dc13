#pragma once
// A fresh folder under $TMPDIR (or /tmp) for one benchmark, removed with everything in it when
// the benchmark is done. When no folder can be made the benchmark stops there: carrying on in
// some existing folder would have that folder deleted at the end.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

struct BenchFolder {
  std::string path;

  explicit BenchFolder(const char* tag = "bench") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string("mossgate-") + tag + "-XXXXXX"))
            .string();
    if (!::mkdtemp(pattern.data())) {
      std::fprintf(stderr, "cannot make a folder %s: %s\n", pattern.c_str(), std::strerror(errno));
      std::exit(1);
    }
    path = pattern;
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
};
