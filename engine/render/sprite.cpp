#include "engine/render/sprite.h"

#include <png.h>
#include <setjmp.h>
#include <stdio.h>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {

std::atomic<uint64_t> nextTextureId{1};

bool IsPng(std::span<const uint8_t> b) {
  return b.size() >= 8 && png_sig_cmp(b.data(), 0, 8) == 0;
}
bool IsJpeg(std::span<const uint8_t> b) {
  return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// The decoders allocate the whole picture as soon as they have read its header, so the size is
// checked first: a damaged or hostile header must not reserve gigabytes.
bool PngSize(std::span<const uint8_t> b, int* w, int* h) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, b.data(), b.size())) return false;
  *w = static_cast<int>(std::min<png_uint_32>(img.width, INT32_MAX));
  *h = static_cast<int>(std::min<png_uint_32>(img.height, INT32_MAX));
  png_image_free(&img);
  return true;
}

// Walks the JPEG marker segments to the frame header (SOFn), which holds the size.
bool JpegSize(std::span<const uint8_t> b, int* w, int* h) {
  size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return false;
    uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    size_t len = (static_cast<size_t>(b[i + 2]) << 8) | b[i + 3];
    if (len < 2) return false;
    bool sof =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      if (i + 9 > b.size()) return false;
      *h = (b[i + 5] << 8) | b[i + 6];
      *w = (b[i + 7] << 8) | b[i + 8];
      return true;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan data before any frame
    i += 2 + len;
  }
  return false;
}

// Both decoders write straight into the picture's own buffer in R, G, B, A order: big pictures
// (a level's backdrop is 2160x3840) are never converted or copied after decoding.
std::string DecodePng(std::span<const uint8_t> b, Image* out) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, b.data(), b.size())) return img.message;
  img.format = PNG_FORMAT_RGBA;
  out->width = static_cast<int>(img.width);
  out->height = static_cast<int>(img.height);
  out->rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, out->rgba.data(), 0, nullptr)) {
    std::string why = img.message;
    png_image_free(&img);
    return why;
  }
  return {};
}

// libjpeg reports fatal errors through a callback that must not return; it jumps back to the
// decoder, which owns nothing that needs destroying between the jump's two ends.
struct JpegError {
  jpeg_error_mgr mgr;
  jmp_buf back;
  char message[JMSG_LENGTH_MAX];
};

void JpegFail(j_common_ptr info) {
  auto* e = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, e->message);
  longjmp(e->back, 1);
}

void JpegQuiet(j_common_ptr, int) {}  // warnings (a damaged but readable stream) are not fatal

// A progressive stream can hold any number of scans, each a full pass over the picture; a
// hostile one with thousands would keep the decoder busy for minutes.
constexpr int kMaxJpegScans = 100;
void JpegProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    auto* e = reinterpret_cast<JpegError*>(info->err);
    std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
    longjmp(e->back, 1);
  }
}

bool DecodeJpegRows(jpeg_decompress_struct* d, std::span<const uint8_t> b, Image* out) {
  jpeg_mem_src(d, b.data(), static_cast<unsigned long>(b.size()));
  if (jpeg_read_header(d, TRUE) != JPEG_HEADER_OK) return false;
  d->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(d);
  if (d->output_width > unsigned(kMaxImageSide) || d->output_height > unsigned(kMaxImageSide))
    return false;
  out->width = static_cast<int>(d->output_width);
  out->height = static_cast<int>(d->output_height);
  const size_t row = static_cast<size_t>(out->width) * 4;
  out->rgba.resize(row * static_cast<size_t>(out->height));
  while (d->output_scanline < d->output_height) {
    JSAMPROW rows[8];
    JDIMENSION n = std::min<JDIMENSION>(8, d->output_height - d->output_scanline);
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = out->rgba.data() + row * (d->output_scanline + i);
    jpeg_read_scanlines(d, rows, n);
  }
  jpeg_finish_decompress(d);
  return true;
}

std::string DecodeJpeg(std::span<const uint8_t> b, Image* out) {
  jpeg_decompress_struct d;
  JpegError error;
  jpeg_progress_mgr progress;
  d.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegFail;
  error.mgr.emit_message = JpegQuiet;
  error.message[0] = '\0';
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&d);
    *out = Image{};
    return error.message;
  }
  jpeg_create_decompress(&d);
  progress.progress_monitor = JpegProgress;
  d.progress = &progress;
  bool ok = DecodeJpegRows(&d, b, out);
  jpeg_destroy_decompress(&d);
  return ok ? std::string() : std::string("no JPEG header, or a frame out of range");
}

}  // namespace

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes) {
  int w = 0, h = 0;
  const bool png = IsPng(bytes);
  bool known = png ? PngSize(bytes, &w, &h) : IsJpeg(bytes) ? JpegSize(bytes, &w, &h) : false;
  if (!known) {
    LogWarning("Picture is not a readable PNG or JPEG");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    LogWarning("Picture size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
    return std::nullopt;
  }
  Image img;
  std::string error = png ? DecodePng(bytes, &img) : DecodeJpeg(bytes, &img);
  if (!error.empty()) {
    LogWarning("Picture could not be decoded: " + error);
    return std::nullopt;
  }
  return img;
}

Texture::Texture(std::shared_ptr<const Image> image)
    : id_(nextTextureId.fetch_add(1)), image_(std::move(image)) {}

void Texture::SetImage(std::shared_ptr<const Image> image) {
  image_ = std::move(image);
  ++version_;
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, image.width, image.height};
  sprite->texture = std::make_shared<Texture>(std::make_shared<const Image>(std::move(image)));
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace eng
