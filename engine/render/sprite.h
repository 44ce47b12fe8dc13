#pragma once
// Pictures as the engine holds them: decoded pixels (Image), a picture the renderer can upload
// (Texture) and a rectangle of a texture placed in the world or on the UI (Sprite).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/pixel_buffer.h"

namespace eng {

// 8-bit RGBA, straight (not premultiplied) alpha, top row first, rows packed (width * 4 bytes).
struct Image {
  int width = 0, height = 0;
  PixelBuffer rgba;  // sized without zeroing: see pixel_buffer.h
  // Every pixel's alpha is 255 (a decoded JPEG): the software renderer copies such a picture
  // instead of blending it. Whoever makes pixels transparent must clear it.
  bool opaque = false;

  bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes PNG or JPEG bytes. nullopt (and one log line) for anything else, for damaged data and
// for pictures larger than kMaxImageSide on a side.
// A big sequential JPEG (a level backdrop) is shared out in bands among up to `threads`
// decoders (0: one per usable processor, at most 3), with the same pixels as one decoder gives.
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, int threads = 0);
inline constexpr int kMaxImageSide = 8192;

struct PixelSize {
  int width = 0, height = 0;
};

struct DecodeOptions {
  int threads = 0;  // as for DecodeImage
  // A JPEG bigger than this on both sides is decoded at 1/2, 1/4 or 1/8 of its size, the
  // smallest that is still at least this big (libjpeg scales in the transform, several times
  // faster than a full decode). 0 x 0: full size. PNGs are always decoded at full size.
  int minWidth = 0, minHeight = 0;
  // Set from another thread, it stops a JPEG decode within a few rows: nullopt, no log line.
  const std::atomic<bool>* cancel = nullptr;
};
std::optional<Image> DecodeImage(std::span<const uint8_t> bytes, const DecodeOptions& options);
// The divisor (1, 2, 4 or 8) a `width` x `height` JPEG is decoded at for that least size, and
// the size it gives: each side divided, rounded up.
int JpegReduction(int width, int height, int minWidth, int minHeight);
inline int ReducedSide(int side, int reduction) {
  return (side + reduction - 1) / reduction;
}
// The size DecodeImage gives for these bytes and options, read from the header without
// decoding; false for anything that is not a PNG or JPEG.
bool DecodedSize(std::span<const uint8_t> bytes, const DecodeOptions& options, int* width,
                 int* height);
// The size a PNG or JPEG states in its header, without decoding it; false for anything else.
// DecodeImage gives a picture of this size or none.
bool PictureSize(std::span<const uint8_t> bytes, int* width, int* height);

// A picture the renderer uploads lazily, keyed by `id` (unique for the life of the process) and
// re-uploaded when `version` changes. The pixels are shared and never change in place.
//
// width() x height() is the picture's own size, in which sprite rects and pixels-per-unit are
// measured. The image may hold fewer pixels for a while (a reduced first decode of a big JPEG,
// see SetReducedImage): drawing samples it by texture coordinates, so it shows at the same size
// and place, only softer, until the full picture replaces it.
class Texture {
 public:
  explicit Texture(std::shared_ptr<const Image> image);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  // nullptr once released; the renderer then draws nothing for it.
  const std::shared_ptr<const Image>& image() const { return image_; }
  int width() const { return image_ ? width_ : 0; }
  int height() const { return image_ ? height_ : 0; }
  // The image holds fewer pixels than the picture's size.
  bool reduced() const { return image_ && (image_->width != width_ || image_->height != height_); }

  // The full picture: its size is the image's.
  void SetImage(std::shared_ptr<const Image> image);
  // A smaller stand-in for a `width` x `height` picture.
  void SetReducedImage(std::shared_ptr<const Image> image, int width, int height);
  // Drops the pixels, e.g. when the package the picture came from is unloaded while something
  // still points at the sprite.
  void Release() { SetImage(nullptr); }

 private:
  uint64_t id_;
  uint32_t version_ = 1;
  std::shared_ptr<const Image> image_;
  int width_ = 0, height_ = 0;
};

struct Sprite {
  std::shared_ptr<Texture> texture;
  RectInt rect;               // pixels inside the texture, x/y from the top-left corner
  Vec2 pivot{0.5f, 0.5f};     // 0..1 across the rect, (0,0) the lower-left corner
  float pixelsPerUnit = 100;  // texture pixels per world unit
  std::string name;

  // Size in world units.
  Vec2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

  // A sprite covering the whole of `image`.
  static std::shared_ptr<Sprite> FromImage(Image image, std::string name);
  // A sprite covering the whole of the picture `texture` holds.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, std::string name);
};

}  // namespace eng
