#include "engine/render/sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <atomic>
#include <cstring>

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

}  // namespace

std::optional<Image> DecodeImage(std::span<const uint8_t> bytes) {
  int w = 0, h = 0;
  bool known = IsPng(bytes)    ? PngSize(bytes, &w, &h)
               : IsJpeg(bytes) ? JpegSize(bytes, &w, &h)
                               : false;
  if (!known) {
    LogWarning("Picture is not a readable PNG or JPEG");
    return std::nullopt;
  }
  if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
    LogWarning("Picture size " + std::to_string(w) + "x" + std::to_string(h) + " is out of range");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    LogWarning(std::string("Picture could not be decoded: ") + IMG_GetError());
    return std::nullopt;
  }
  // RGBA32 is R, G, B, A in memory order whatever the machine's byte order.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    LogWarning(std::string("Picture could not be converted: ") + SDL_GetError());
    return std::nullopt;
  }
  Image img;
  img.width = rgba->w;
  img.height = rgba->h;
  size_t row = static_cast<size_t>(img.width) * 4;
  img.rgba.resize(row * static_cast<size_t>(img.height));
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = 0; y < img.height; ++y)
    std::memcpy(img.rgba.data() + row * static_cast<size_t>(y),
                src + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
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
