#pragma once
// A stable identifier for this installation: 32 lowercase hexadecimal characters.
//
// It is kept in the data folder ("device_id") the first time it is asked for, so it follows the
// player's data rather than the machine (records encrypted with it stay readable after a move).
// The first value is derived from /etc/machine-id, hashed with the game's name so the raw machine
// id never leaves the machine, or random when there is no machine id.
#include <string>

namespace eng {

class DataFolder;

std::string DeviceIdentifier(const DataFolder& folder);

// The derivation alone, for tests: `machineIdPath` may be missing or empty.
std::string DeriveDeviceIdentifier(const std::string& machineIdPath);

}  // namespace eng
