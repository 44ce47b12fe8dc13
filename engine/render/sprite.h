#pragma once
// Pictures as the engine holds them: decoded pixels (Image), a picture the renderer can upload
// (Texture) and a rectangle of a texture placed in the world or on the UI (Sprite).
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
// The size a PNG or JPEG states in its header, without decoding it; false for anything else.
// DecodeImage gives a picture of this size or none.
bool PictureSize(std::span<const uint8_t> bytes, int* width, int* height);

// A picture the renderer uploads lazily, keyed by `id` (unique for the life of the process) and
// re-uploaded when `version` changes. The pixels are shared and never change in place.
class Texture {
 public:
  explicit Texture(std::shared_ptr<const Image> image);
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  uint64_t id() const { return id_; }
  uint32_t version() const { return version_; }
  // nullptr once released; the renderer then draws nothing for it.
  const std::shared_ptr<const Image>& image() const { return image_; }
  int width() const { return image_ ? image_->width : 0; }
  int height() const { return image_ ? image_->height : 0; }

  void SetImage(std::shared_ptr<const Image> image);
  // Drops the pixels, e.g. when the package the picture came from is unloaded while something
  // still points at the sprite.
  void Release() { SetImage(nullptr); }

 private:
  uint64_t id_;
  uint32_t version_ = 1;
  std::shared_ptr<const Image> image_;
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
