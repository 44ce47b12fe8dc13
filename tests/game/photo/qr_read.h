#pragma once
// Reads the QR codes in a picture with zbar, the way a phone's camera app would.
#include <zbar.h>

#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace photo_test {

// The texts of every QR code found in `image` (RGBA, top row first).
inline std::vector<std::string> ReadQrCodes(const eng::Image& image) {
  using namespace zbar;  // the C interface, which zbar.h puts in its namespace under C++
  std::vector<uint8_t> grey(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < grey.size(); ++i) {
    const uint8_t* p = &image.rgba[i * 4];
    grey[i] = static_cast<uint8_t>((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
  }
  zbar_image_scanner_t* scanner = zbar_image_scanner_create();
  zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
  zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
  zbar_image_t* zimage = zbar_image_create();
  zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
  zbar_image_set_size(zimage, static_cast<unsigned>(image.width),
                      static_cast<unsigned>(image.height));
  zbar_image_set_data(zimage, grey.data(), grey.size(), nullptr);
  std::vector<std::string> texts;
  if (zbar_scan_image(scanner, zimage) > 0)
    for (const zbar_symbol_t* s = zbar_image_first_symbol(zimage); s; s = zbar_symbol_next(s))
      texts.emplace_back(zbar_symbol_get_data(s), zbar_symbol_get_data_length(s));
  zbar_image_destroy(zimage);
  zbar_image_scanner_destroy(scanner);
  return texts;
}

}  // namespace photo_test
