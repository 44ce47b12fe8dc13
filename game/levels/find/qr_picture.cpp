/*
 * Encodes text with libqrencode and paints it into an RGBA buffer that starts out white and
 * opaque, so only the dark modules need drawing.
 */
#include "game/levels/find/qr_picture.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace qr_picture {

std::optional<eng::Image> Make(std::string_view text, int scale) {
  if (text.empty() || scale < 1) return std::nullopt;
  // A string_view need not end in a NUL, which the C call relies on.
  const std::string owned(text);
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(owned.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) return std::nullopt;
  const int modules = code->width;
  // A code 25 modules wide at scale 8 gives (25 + 8) * 8 = 264 pixels a side.
  const int side = (modules + 2 * kQuietModules) * scale;
  eng::Image image;
  image.width = side;
  image.height = side;
  image.rgba.assign(static_cast<size_t>(side) * side * 4, 255);
  for (int my = 0; my < modules; ++my)
    for (int mx = 0; mx < modules; ++mx) {
      // Only the lowest bit tells dark from light; libqrencode keeps other flags in the higher
      // bits.
      if (!(code->data[my * modules + mx] & 1)) continue;
      for (int py = 0; py < scale; ++py)
        for (int px = 0; px < scale; ++px) {
          const int x = (mx + kQuietModules) * scale + px;
          const int y = (my + kQuietModules) * scale + py;
          uint8_t* p = &image.rgba[(static_cast<size_t>(y) * side + x) * 4];
          p[0] = p[1] = p[2] = 0;
        }
    }
  return image;
}

}  // namespace qr_picture
