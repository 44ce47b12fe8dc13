#pragma once
// Writes asset bundles (see asset_bundle.h) in memory: pictures stored as they are (they are
// compressed already, and stored entries open faster), everything else deflated, every entry
// dated the same so equal inputs give equal bytes. For tools, tests and benchmarks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

struct BundleEntry {
  std::string name;  // full asset path inside the bundle, '/'-separated
  std::vector<uint8_t> bytes;
};

// nullopt (logged) if libzip refuses an entry, e.g. a duplicate name.
std::optional<std::vector<uint8_t>> WriteBundle(const std::vector<BundleEntry>& entries);

}  // namespace eng
