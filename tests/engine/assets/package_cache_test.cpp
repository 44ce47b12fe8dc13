#include "engine/assets/package_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(size_t n, uint8_t seed) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed + i * 7);
  return out;
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Overwrite(const std::string& path, std::streamoff at, char byte) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(at);
  f.put(byte);
}

const std::string kA = "https://host/resource/pkg/1", kB = "https://host/resource/pkg/2",
                  kC = "https://host/resource/pkg/3";

TEST(PackageCache, KeepsPackagesAcrossRunsAndReadsThemBackExactly) {
  testutil::TempDir dir;
  {
    PackageCache cache(dir / "packages", 1 << 20);
    EXPECT_FALSE(cache.Load(kA));
    ASSERT_TRUE(cache.Store(kA, Bytes(5000, 1)));
    ASSERT_TRUE(cache.Store(kB, Bytes(3000, 2)));
    EXPECT_TRUE(cache.Holds(kA, Bytes(5000, 1)));
    EXPECT_FALSE(cache.Holds(kA, Bytes(5000, 9)));
  }
  PackageCache reopened(dir / "packages", 1 << 20);
  EXPECT_EQ(reopened.Load(kA), Bytes(5000, 1));
  EXPECT_EQ(reopened.Load(kB), Bytes(3000, 2));
  EXPECT_EQ(reopened.totalBytes(), 8000u);
  // Replacing a package leaves one copy of it.
  ASSERT_TRUE(reopened.Store(kA, Bytes(100, 3)));
  EXPECT_EQ(reopened.Load(kA), Bytes(100, 3));
  EXPECT_EQ(FilesIn(dir / "packages").size(), 3u);  // two packages and the index
}

// Every way a kept copy can go bad on disk is caught before the bytes are used; the bad copy is
// deleted so that the next download replaces it, and the good ones stay.
TEST(PackageCache, ADamagedCopyIsNeverHandedOutAndIsDeleted) {
  struct Damage {
    const char* what;
    std::function<void(const std::string& file)> apply;
  } cases[] = {
      {"one byte changed", [](const std::string& f) { Overwrite(f, 1234, 'x'); }},
      {"cut short", [](const std::string& f) { fs::resize_file(f, 100); }},
      {"grown", [](const std::string& f) { std::ofstream(f, std::ios::app) << "tail"; }},
      {"deleted", [](const std::string& f) { fs::remove(f); }},
  };
  for (const Damage& d : cases) {
    testutil::TempDir dir;
    std::string file;
    {
      PackageCache cache(dir / "packages", 1 << 20);
      ASSERT_TRUE(cache.Store(kA, Bytes(5000, 1)));
      ASSERT_TRUE(cache.Store(kB, Bytes(3000, 2)));
      file = dir / ("packages/" + cache.entries().at(kA).file);
    }
    d.apply(file);
    PackageCache cache(dir / "packages", 1 << 20);
    EXPECT_FALSE(cache.Load(kA)) << d.what;
    EXPECT_FALSE(cache.Has(kA)) << d.what;
    EXPECT_EQ(cache.Load(kB), Bytes(3000, 2)) << d.what;
    EXPECT_FALSE(fs::exists(file)) << d.what;
    // And the index on disk agrees.
    PackageCache again(dir / "packages", 1 << 20);
    EXPECT_FALSE(again.Has(kA)) << d.what;
    EXPECT_TRUE(again.Has(kB)) << d.what;
  }
}

TEST(PackageCache, ADamagedIndexEmptiesTheCacheAndLeftoversOfAKillAreCleared) {
  for (const char* index : {"not json", R"({"version":1,"packages":{"x":{"file":3}}})",
                            R"({"version":2,"packages":{}})", ""}) {
    testutil::TempDir dir;
    {
      PackageCache cache(dir / "packages", 1 << 20);
      ASSERT_TRUE(cache.Store(kA, Bytes(5000, 1)));
    }
    std::ofstream(dir / "packages/index.json", std::ios::trunc) << index;
    PackageCache cache(dir / "packages", 1 << 20);
    EXPECT_FALSE(cache.Load(kA)) << index;
    EXPECT_EQ(FilesIn(dir / "packages"), std::vector<std::string>{}) << index;
  }
  // A kill during a write leaves temporaries; someone else's file is left alone.
  testutil::TempDir dir;
  std::string leftover, index, mine;
  {
    PackageCache cache(dir / "packages", 1 << 20);
    ASSERT_TRUE(cache.Store(kA, Bytes(5000, 1)));
    leftover = dir / ("packages/" + cache.entries().at(kA).file + ".tmp.999.0");
    std::ofstream(leftover) << "half";
    index = dir / "packages/index.json.tmp.999.1";
    std::ofstream(index) << "{";
    mine = dir / "packages/README.txt";
    std::ofstream(mine) << "notes";
  }
  PackageCache cache(dir / "packages", 1 << 20);
  EXPECT_EQ(cache.Load(kA), Bytes(5000, 1));
  EXPECT_FALSE(fs::exists(leftover));
  EXPECT_FALSE(fs::exists(index));
  EXPECT_TRUE(fs::exists(mine));
}

TEST(PackageCache, StaysWithinItsCapByEvictingTheLeastRecentlyPlayed) {
  testutil::TempDir dir;
  {
    PackageCache cache(dir / "packages", 10000);
    ASSERT_TRUE(cache.Store(kA, Bytes(4000, 1)));
    ASSERT_TRUE(cache.Store(kB, Bytes(4000, 2)));
    cache.MarkPlayed(kA);  // A is now the more recent one
    ASSERT_TRUE(cache.Store(kC, Bytes(4000, 3)));
    EXPECT_TRUE(cache.Has(kA));
    EXPECT_FALSE(cache.Has(kB));
    EXPECT_TRUE(cache.Has(kC));
    EXPECT_LE(cache.totalBytes(), 10000u);
  }
  // The order of play survives a restart.
  {
    PackageCache reopened(dir / "packages", 10000);
    reopened.MarkPlayed(kA);
    ASSERT_TRUE(reopened.Store(kB, Bytes(4000, 2)));
    EXPECT_TRUE(reopened.Has(kA));
    EXPECT_FALSE(reopened.Has(kC));
  }
  // One package larger than the whole cap is not kept, and evicts nothing.
  PackageCache reopened(dir / "packages", 10000);
  EXPECT_FALSE(reopened.Store(kC, Bytes(10001, 4)));
  EXPECT_FALSE(reopened.Has(kC));
  EXPECT_TRUE(reopened.Has(kA) && reopened.Has(kB));
  uint64_t onDisk = 0;
  for (auto& e : fs::directory_iterator(dir / "packages"))
    if (e.path().filename() != PackageCache::kIndexName) onDisk += fs::file_size(e.path());
  EXPECT_EQ(onDisk, 8000u);
  // A cap of nothing keeps nothing.
  PackageCache none(dir / "other", 0);
  EXPECT_FALSE(none.Store(kA, Bytes(10, 1)));
  EXPECT_EQ(FilesIn(dir / "other"), std::vector<std::string>{});
}

}  // namespace
}  // namespace eng
