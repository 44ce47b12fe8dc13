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
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/cpu_count.h"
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
// hostile one with thousands would keep the decoder busy for minutes. The monitor runs every few
// rows, so it is also where a decode that is no longer wanted stops.
constexpr int kMaxJpegScans = 100;
struct JpegProgressMgr {
  jpeg_progress_mgr mgr;  // first, so libjpeg's pointer is this one's
  const std::atomic<bool>* cancel = nullptr;
};

void JpegProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  auto* e = reinterpret_cast<JpegError*>(info->err);
  if (d->is_decompressor && d->input_scan_number > kMaxJpegScans) {
    std::snprintf(e->message, sizeof e->message, "more than %d scans", kMaxJpegScans);
    longjmp(e->back, 1);
  }
  const auto* progress = reinterpret_cast<const JpegProgressMgr*>(info->progress);
  if (progress->cancel && progress->cancel->load(std::memory_order_relaxed)) {
    std::snprintf(e->message, sizeof e->message, "cancelled");
    longjmp(e->back, 1);
  }
}

// Rows [y0, y1) of the picture into `out`, whose size the caller has set. The rows above y0 are
// entropy-decoded and thrown away (jpeg_skip_scanlines), which costs well under half of decoding
// them, so several of these on their own threads share out one big picture.
// `reduction` (1, 2, 4 or 8) divides the picture's size in the transform.
bool DecodeJpegRows(jpeg_decompress_struct* d, std::span<const uint8_t> b, Image* out, int y0,
                    int y1, int reduction) {
  jpeg_mem_src(d, b.data(), static_cast<unsigned long>(b.size()));
  if (jpeg_read_header(d, TRUE) != JPEG_HEADER_OK) return false;
  d->out_color_space = JCS_EXT_RGBA;
  d->scale_num = 1;
  d->scale_denom = static_cast<unsigned int>(reduction);
  jpeg_start_decompress(d);
  if (static_cast<int>(d->output_width) != out->width ||
      static_cast<int>(d->output_height) != out->height)
    return false;
  const size_t row = static_cast<size_t>(out->width) * 4;
  if (y0 > 0 && jpeg_skip_scanlines(d, static_cast<JDIMENSION>(y0)) != static_cast<JDIMENSION>(y0))
    return false;
  const JDIMENSION end = static_cast<JDIMENSION>(y1);
  while (d->output_scanline < end) {
    JSAMPROW rows[8];
    JDIMENSION n = std::min<JDIMENSION>(8, end - d->output_scanline);
    for (JDIMENSION i = 0; i < n; ++i) rows[i] = out->rgba.data() + row * (d->output_scanline + i);
    if (jpeg_read_scanlines(d, rows, n) == 0) return false;
  }
  // The last band reads to the end of the stream; the others stop where their rows end.
  if (end == d->output_height)
    jpeg_finish_decompress(d);
  else
    jpeg_abort_decompress(d);
  return true;
}

// One band on its own decoder; an empty string when it decoded.
std::string DecodeJpegBand(std::span<const uint8_t> b, Image* out, int y0, int y1, int reduction,
                           const std::atomic<bool>* cancel) {
  jpeg_decompress_struct d;
  JpegError error;
  JpegProgressMgr progress;
  progress.cancel = cancel;
  d.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegFail;
  error.mgr.emit_message = JpegQuiet;
  error.message[0] = '\0';
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&d);
    return error.message[0] ? error.message : "damaged JPEG stream";
  }
  jpeg_create_decompress(&d);
  progress.mgr.progress_monitor = JpegProgress;
  d.progress = &progress.mgr;
  bool ok = DecodeJpegRows(&d, b, out, y0, y1, reduction);
  jpeg_destroy_decompress(&d);
  return ok ? std::string() : std::string("no JPEG header, or a frame out of range");
}

// Whether the stream is one sequential scan (bands can skip ahead cheaply) and the height of its
// row groups (a band must start on one).
struct JpegLayout {
  bool sequential = false;
  int groupRows = 8;
};

JpegLayout ReadJpegLayout(std::span<const uint8_t> b) {
  jpeg_decompress_struct d;
  JpegError error;
  d.err = jpeg_std_error(&error.mgr);
  error.mgr.error_exit = JpegFail;
  error.mgr.emit_message = JpegQuiet;
  JpegLayout layout;
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&d);
    return {};
  }
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, b.data(), static_cast<unsigned long>(b.size()));
  if (jpeg_read_header(&d, TRUE) == JPEG_HEADER_OK) {
    layout.sequential = !jpeg_has_multiple_scans(&d);
    layout.groupRows = std::max(1, d.max_v_samp_factor) * DCTSIZE;
  }
  jpeg_destroy_decompress(&d);
  return layout;
}

// Band edges for `threads` decoders finishing together: each band after the first also pays for
// skipping the rows above it, at kSkipCost of decoding them.
std::vector<int> BandEdges(int height, int threads, int groupRows) {
  constexpr double kSkipCost = 0.45;
  std::vector<double> share(static_cast<size_t>(threads));
  double sum = 0, above = 0;
  for (double& s : share) {
    s = 1.0 - kSkipCost * above;
    above += s;
    sum += s;
  }
  std::vector<int> edges{0};
  double at = 0;
  for (int i = 0; i + 1 < threads; ++i) {
    at += share[static_cast<size_t>(i)] / sum * height;
    int edge = static_cast<int>(at) / groupRows * groupRows;
    if (edge > edges.back()) edges.push_back(edge);
  }
  edges.push_back(height);
  return edges;
}

// Pictures this tall and larger are shared out among threads; smaller ones are not worth a
// thread's start-up.
constexpr int kBandMinRows = 512;
constexpr int kMaxBands = 3;

// A reduced decode is one decoder: what is left of the work is mostly reading the entropy-coded
// stream, which a band below the first would have to read through as well to skip its rows.
std::string DecodeJpeg(std::span<const uint8_t> b, int width, int height, int reduction,
                       int threads, const std::atomic<bool>* cancel, Image* out) {
  width = ReducedSide(width, reduction);
  height = ReducedSide(height, reduction);
  out->width = width;
  out->height = height;
  out->rgba.resize(static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
  int bands = threads > 0 ? threads : std::min(kMaxBands, static_cast<int>(UsableCores()));
  if (reduction > 1) bands = 1;
  JpegLayout layout;
  if (height >= kBandMinRows && bands > 1) layout = ReadJpegLayout(b);
  if (!layout.sequential) bands = 1;
  std::vector<int> edges = BandEdges(height, bands, layout.groupRows);
  std::vector<std::string> errors(edges.size() - 1);
  std::vector<std::thread> helpers;
  for (size_t i = 1; i + 1 < edges.size(); ++i) {
    auto band = [&, i] {
      errors[i] = DecodeJpegBand(b, out, edges[i], edges[i + 1], reduction, cancel);
    };
    try {
      helpers.emplace_back(band);
    } catch (const std::system_error&) {
      band();  // no thread to be had: this one does the band
    }
  }
  errors[0] = DecodeJpegBand(b, out, edges[0], edges[1], reduction, cancel);
  for (auto& t : helpers) t.join();
  for (const std::string& e : errors)
    if (!e.empty()) {
      *out = Image{};
      return e;
    }
  out->opaque = true;
  return {};
}

}  // namespace

bool PictureSize(std::span<const uint8_t> bytes, int* width, int* height) {
  *width = *height = 0;
  if (IsPng(bytes)) return PngSize(bytes, width, height);
  return IsJpeg(bytes) && JpegSize(bytes, width, height);
}

int JpegReduction(int width, int height, int minWidth, int minHeight) {
  if (minWidth <= 0 && minHeight <= 0) return 1;
  for (int reduction : {8, 4, 2})
    if (ReducedSide(width, reduction) >= minWidth && ReducedSide(height, reduction) >= minHeight)
      return reduction;
  return 1;
}

bool DecodedSize(std::span<const uint8_t> bytes, const DecodeOptions& options, int* width,
                 int* height) {
  if (!PictureSize(bytes, width, height)) return false;
  if (IsJpeg(bytes)) {
    const int reduction = JpegReduction(*width, *height, options.minWidth, options.minHeight);
    *width = ReducedSide(*width, reduction);
    *height = ReducedSide(*height, reduction);
  }
  return true;
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, int threads) {
  return DecodeImage(bytes, DecodeOptions{.threads = threads});
}

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, const DecodeOptions& options) {
  int w = 0, h = 0;
  const bool png = IsPng(bytes);
  if (!PictureSize(bytes, &w, &h)) {
    LogWarning("Picture is not a readable PNG or JPEG");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    LogWarning("Picture size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
    return std::nullopt;
  }
  Image img;
  std::string error =
      png ? DecodePng(bytes, &img)
          : DecodeJpeg(bytes, w, h, JpegReduction(w, h, options.minWidth, options.minHeight),
                       options.threads, options.cancel, &img);
  if (!error.empty()) {
    if (options.cancel && options.cancel->load()) return std::nullopt;  // nobody wants it now
    LogWarning("Picture could not be decoded: " + error);
    return std::nullopt;
  }
  return img;
}

Texture::Texture(std::shared_ptr<const Image> image)
    : id_(nextTextureId.fetch_add(1)),
      image_(std::move(image)),
      width_(image_ ? image_->width : 0),
      height_(image_ ? image_->height : 0) {}

void Texture::SetImage(std::shared_ptr<const Image> image) {
  const int w = image ? image->width : 0, h = image ? image->height : 0;
  SetReducedImage(std::move(image), w, h);
}

void Texture::SetReducedImage(std::shared_ptr<const Image> image, int width, int height) {
  image_ = std::move(image);
  width_ = width;
  height_ = height;
  ++version_;
}

std::shared_ptr<Sprite> Sprite::FromImage(Image image, std::string name) {
  return FromTexture(std::make_shared<Texture>(std::make_shared<const Image>(std::move(image))),
                     std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, std::string name) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, texture->width(), texture->height()};
  sprite->texture = std::move(texture);
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace eng
