// Writes a level package in the engine's bundle format: a zip archive whose entry names are
// asset paths, PNG entries stored (they are compressed already and open faster that way), text
// entries deflated, every entry with the same fixed time stamp so identical input gives
// identical bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cg {

struct BundleEntry {
  std::string name;
  std::vector<uint8_t> bytes;
};

// Writes atomically (temporary file, then rename). False with a message on failure.
bool WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries);

}  // namespace cg
