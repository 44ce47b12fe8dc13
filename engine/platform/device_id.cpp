/*
 * Returns the device id stored in the data folder, or makes one and tries to store it. A stored
 * value of the wrong shape is moved aside and replaced, so callers get 32 lowercase hexadecimal
 * digits either way. An id that could not be stored is still returned.
 */
#include "engine/platform/device_id.h"

#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/crypto.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"

namespace eng {

namespace {

constexpr const char* kFileName = "device_id";
// An id is 33 bytes with its line break; anything much larger is not one.
constexpr uint64_t kMaxIdFileBytes = 4096;

// Accepts just the form HexLower writes; upper-case digits are refused.
bool LooksLikeId(std::string_view s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) {
           return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
         });
}

std::string Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  return std::string(s);
}

std::string RandomId() {
  std::array<uint8_t, 16> bytes{};
  // A failed or short getrandom may leave part of the array zero, so all 16 bytes are drawn again.
  if (::getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    std::random_device rd;
    for (auto& b : bytes) b = static_cast<uint8_t>(rd());
  }
  return HexLower(bytes);
}

}  // namespace

std::string DeriveDeviceIdentifier(const std::string& machineIdPath) {
  ReadResult machine = ReadFile(machineIdPath, kMaxIdFileBytes);
  std::string id = machine.ok() ? Trim(machine.text()) : std::string();
  // Reached for a missing, oversized or blank file alike; a second call then gives a different id.
  if (id.empty()) return RandomId();
  return Md5Hex("mossgate:" + id);
}

std::string DeviceIdentifier(const DataFolder& folder) {
  std::string path = folder.File(kFileName);
  ReadResult stored = ReadFile(path, kMaxIdFileBytes);
  // An oversized file comes back with no bytes, so it could never pass as an id; it enters this
  // branch to be moved aside.
  if (stored.ok() || stored.status == ReadStatus::TooLarge) {
    std::string id = Trim(stored.text());
    if (stored.ok() && LooksLikeId(id)) return id;
    LogWarning("Stored device id in " + path + " is malformed; making a new one");
    MoveAside(path, "malformed");
  }
  std::string id = DeriveDeviceIdentifier("/etc/machine-id");
  std::string error;
  if (!WriteFileAtomic(path, id + "\n", {}, &error))
    LogWarning("Device id not stored (" + error + "); it may change at the next start");
  return id;
}

}  // namespace eng
