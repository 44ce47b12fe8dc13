// File helpers: every output goes through WriteFileIfChanged so an unchanged result keeps its
// time stamp and nothing downstream rebuilds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cg {

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path);
std::optional<std::string> ReadText(const std::string& path);
// Creates parent folders; writes atomically; leaves an identical file alone. False on failure.
bool WriteFileIfChanged(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteTextIfChanged(const std::string& path, const std::string& text);

}  // namespace cg
