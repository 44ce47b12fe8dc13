#pragma once
// The picture handed to the SDK's share sheet: <data folder>/savePath/<picName>.png.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// A plain file name: not empty, no folder separators or NUL, not "." or "..", at most 200 bytes.
bool IsPlainPictureName(std::string_view picName);
std::string SharePicturePath(std::string_view picName);
// Replaces the file as a whole (a shorter picture never keeps the tail of a longer one). False,
// with a log line, when the name is not plain or the file cannot be written.
bool WriteSharePicture(std::string_view picName, std::span<const uint8_t> bytes);
