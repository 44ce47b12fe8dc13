/*
 * Parses an SVG held in memory, has librsvg draw it on a cairo image surface, then repacks the
 * pixels into a Canvas. An exit without a picture returns an empty Canvas and writes the reason to
 * the caller's string, if there is one.
 */
#include "svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace cg {

namespace {

// Takes ownership of err, so the message is copied out before the free.
void Fail(std::string* error, GError* err, const char* fallback) {
  if (error) *error = err && err->message ? err->message : fallback;
  if (err) g_error_free(err);
}

}  // namespace

Canvas RasteriseSvg(const std::string& svg, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "empty size";
    return {};
  }
  GError* err = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &err);
  if (!handle) {
    Fail(error, err, "not an SVG document");
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &err);
  cairo_destroy(cr);
  g_object_unref(handle);
  Canvas out;
  // Cairo surfaces keep their error state, so this one check after drawing also covers a surface
  // that could not be created.
  if (!drawn || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    Fail(error, err, "the document did not draw");
  } else {
    cairo_surface_flush(surface);
    out = Canvas(width, height);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // Cairo's pixels are premultiplied 0xAARRGGBB words, our layout is premultiplied R, G, B, A.
    for (int y = 0; y < height; ++y) {
      // The stride counts bytes, so it is applied before the cast to words.
      const uint32_t* src = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
      uint8_t* dst = out.Row(y);
      for (int x = 0; x < width; ++x) {
        uint32_t p = src[x];
        // For example, 0x80402010 becomes R 0x40, G 0x20, B 0x10, A 0x80.
        dst[x * 4 + 0] = uint8_t(p >> 16);
        dst[x * 4 + 1] = uint8_t(p >> 8);
        dst[x * 4 + 2] = uint8_t(p);
        dst[x * 4 + 3] = uint8_t(p >> 24);
      }
    }
  }
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace cg
