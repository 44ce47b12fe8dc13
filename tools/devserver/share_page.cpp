/*
 * Draws a QR code as a grey PNG in memory and serves it beside a small landing page. The picture
 * is made once, when the routes are added, and its handler keeps its own copy of the bytes, so
 * requests repeat no drawing.
 */
#include "share_page.h"

#include <png.h>
#include <qrencode.h>

#include <memory>
#include <vector>

namespace devserver {

std::string QrPng(const std::string& text, int scale) {
  if (text.empty()) return {};
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M), &QRcode_free);
  if (!code) return {};
  // Four light modules of margin on each side let scanners find the code. A 21-module code at
  // scale 8 gives (21 + 8) * 8 = 232 pixels a side.
  constexpr int kQuiet = 4;
  const int modules = code->width;
  const int side = (modules + 2 * kQuiet) * scale;
  std::vector<uint8_t> grey(static_cast<size_t>(side) * side, 255);
  // The buffer starts white, so only dark modules are painted. Bit 0 of a libqrencode byte is the
  // colour; the other bits are flags and must be masked off.
  for (int y = 0; y < modules; ++y)
    for (int x = 0; x < modules; ++x)
      if (code->data[y * modules + x] & 1)
        for (int py = 0; py < scale; ++py)
          for (int px = 0; px < scale; ++px)
            grey[static_cast<size_t>((y + kQuiet) * scale + py) * side + (x + kQuiet) * scale +
                 px] = 0;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_GRAY;
  png_alloc_size_t size = 0;
  // With a null buffer libpng only reports the size needed; the second call writes the bytes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, grey.data(), 0, nullptr)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, grey.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

void AddSharePage(httplib::Server& server, const std::string& link) {
  const std::string png = QrPng(link, 8);
  server.Get("/share/qr.png", [png](const httplib::Request&, httplib::Response& res) {
    if (png.empty()) {
      res.status = 500;
      res.set_content("no QR code for the share link\n", "text/plain");
      return;
    }
    res.set_content(png, "image/png");
  });
  server.Get("/share", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(
        "<!doctype html><meta charset=\"utf-8\"><title>Mossgate</title><p>一起来玩吧</p>\n",
        "text/html; charset=utf-8");
  });
}

}  // namespace devserver
