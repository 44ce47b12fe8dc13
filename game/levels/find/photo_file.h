#pragma once
// Photo files on disk. Names come from the game clock's local date and time, zero-padded
// ("20260111010203"), so different moments never share a name; a second photo of the same second
// gets a suffix instead of replacing the first. Files are written whole or not at all.
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/datetime.h"

namespace photo_file {

// "yyyyMMddHHmmss" of `at`.
std::string PhotoName(const eng::DateTime& at);
// PhotoName of the game clock's now.
std::string PhotoNameNow();

struct Saved {
  bool ok = false;
  std::string path;   // the file written (or found holding the same picture)
  std::string error;  // why not, when !ok
};

// Writes `bytes` as <folder>/<name>.png, making the folder when missing. When that file holds
// another picture, tries <name>_2.png, <name>_3.png, ...; a file already holding exactly these
// bytes is kept as it is. The write goes through a temporary file renamed into place, so a failure
// leaves no partial photo behind.
Saved SavePhoto(const std::string& folder, const std::string& name, std::span<const uint8_t> bytes);

}  // namespace photo_file
