// Decodes arbitrary bytes as a picture. Level pictures arrive from the network inside packages,
// so a damaged or hostile PNG or JPEG must give a picture or a clean refusal: no crash, no hang,
// no allocation beyond what the size limit allows.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/log.h"
#include "engine/render/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  if (auto img = eng::DecodeImage(std::span<const uint8_t>(data, size))) {
    // A picture that decodes is exactly as big as it says.
    if (img->rgba.size() != size_t(img->width) * size_t(img->height) * 4) __builtin_trap();
  }
  return 0;
}
