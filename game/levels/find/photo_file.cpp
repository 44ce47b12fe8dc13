/*
 * Names photos by time and stores them without overwriting a different picture. Saving probes
 * candidate names in turn until it finds the same bytes or a free name.
 */
#include "game/levels/find/photo_file.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/app.h"
#include "engine/platform/file_io.h"

namespace photo_file {

namespace {

constexpr int kMaxSuffix = 999;

}  // namespace

std::string PhotoName(const eng::DateTime& at) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", at.Year(), at.Month(), at.Day(),
                at.Hour(), at.Minute(), at.Second());
  return text;
}

std::string PhotoNameNow() {
  eng::App* app = eng::App::Current();
  return app ? PhotoName(app->clock().Now()) : PhotoName(eng::DateTime{});
}

Saved SavePhoto(const std::string& folder, const std::string& name,
                std::span<const uint8_t> bytes) {
  Saved out;
  if (bytes.empty()) {
    out.error = "no picture";
    return out;
  }
  if (!eng::MakeFolders(folder, &out.error)) return out;
  // The first try has no suffix, so the names run "x.png", "x_2.png" up to "x_999.png".
  for (int n = 1; n <= kMaxSuffix; ++n) {
    const std::string path =
        folder + "/" + name + (n == 1 ? std::string() : "_" + std::to_string(n)) + ".png";
    eng::ReadResult existing = eng::ReadFile(path);
    if (existing.status == eng::ReadStatus::Ok) {
      // Saving the same picture twice succeeds with the existing path and writes nothing.
      if (std::equal(existing.bytes.begin(), existing.bytes.end(), bytes.begin(), bytes.end())) {
        out.ok = true;
        out.path = path;
        return out;
      }
      continue;
    }
    // A file that exists but can't be read is skipped like a taken name; only a missing one is
    // written.
    if (existing.status != eng::ReadStatus::Missing) continue;
    out.ok = eng::WriteFileAtomic(path, bytes, {.sync = true}, &out.error);
    if (out.ok) out.path = path;
    return out;
  }
  out.error = "too many photos named " + name;
  return out;
}

}  // namespace photo_file
