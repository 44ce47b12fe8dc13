/*
 * Checks a picture name, turns it into a path under the data folder and writes the bytes there; a
 * bad name or a file error is logged and comes back as false.
 */
#include "game/services/share_file.h"

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "game/base/game_platform.h"

bool IsPlainPictureName(std::string_view picName) {
  // The limit counts bytes: a 200-byte name passes and becomes 204 bytes with ".png", a 201-byte
  // name fails.
  if (picName.empty() || picName.size() > 200 || picName == "." || picName == "..") return false;
  for (char c : picName)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::string SharePicturePath(std::string_view picName) {
  return GameDataFolder() + "/savePath/" + std::string(picName) + ".png";
}

bool WriteSharePicture(std::string_view picName, std::span<const uint8_t> bytes) {
  if (!IsPlainPictureName(picName)) {
    eng::LogError("ShareAndroid: unusable picture name; share abandoned");
    return false;
  }
  std::string error;
  // The folder must exist before the file can be written; when making it fails, the write is
  // skipped and error keeps that first reason.
  if (!eng::MakeFolders(GameDataFolder() + "/savePath", &error) ||
      !eng::WriteFileAtomic(SharePicturePath(picName), bytes, {.sync = false}, &error)) {
    eng::LogError("ShareAndroid: could not write the picture (" + error + "); share abandoned");
    return false;
  }
  return true;
}
