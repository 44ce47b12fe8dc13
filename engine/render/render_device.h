#pragma once
// The draw interface under the frame renderer. Everything reaches a device as indexed, textured,
// tinted triangles in device pixels (origin at the top-left of the game screen, y down), with an
// optional clip rectangle. Two devices exist: the SDL_Renderer one (GPU or software) and a null
// one that records the calls for tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace eng {

// Same layout as SDL_Vertex, so a batch goes to SDL without copying.
struct Vertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};
static_assert(sizeof(Vertex) == 20);

class Texture;

// Pixels the engine changes in place (glyph atlas pages): a new `version` uploads again, only the
// `dirty` part when one is set. The device empties `dirty` after uploading it.
struct DynamicTexture {
  Image image;
  uint64_t id = 0;
  uint32_t version = 1;
  RectInt dirty{};
  void AddDirty(const RectInt& r);
};

// What a draw call samples: an engine Texture, a dynamic texture, or nothing (solid colour). The
// device keeps its upload while the texture lives and frees it after.
struct TextureRef {
  std::shared_ptr<const Texture> texture;
  std::shared_ptr<DynamicTexture> dynamic;
  bool linear = true;  // bilinear filtering; false for pixel-exact copies

  uint64_t id() const;  // 0: none
  uint32_t version() const;
  const Image* image() const;  // nullptr: nothing to draw (a released texture)
};

// Picks ids for pictures that are not eng::Texture (glyph atlas pages, captured frames).
uint64_t NewTextureId();

struct DrawStats {
  int drawCalls = 0;
  int triangles = 0;
  int uploads = 0;       // textures created or updated this frame
  int liveTextures = 0;  // uploads held at the end of the frame
  // Pre-scaled copies (software renderer) held at the end of the frame, and their bytes.
  int scaledCopies = 0;
  size_t scaledCopyBytes = 0;
};

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Pixel size of the game screen (inside any letterbox).
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Starts a frame; fills the screen with `clear` unless nullopt (a camera clears it anyway).
  virtual void BeginFrame(std::optional<Color> clear) = 0;
  // Clears part of the screen (a camera's viewport), device pixels.
  virtual void ClearRect(const RectInt& area, Color color) = 0;
  // `clip`: device pixels, nullptr for none.
  virtual void DrawTriangles(const TextureRef& texture, std::span<const Vertex> vertices,
                             std::span<const int> indices, const RectInt* clip) = 0;
  virtual void EndFrame() = 0;
  // Reads back what has been drawn this frame, device pixels; nullopt where the device has no
  // pixels. RGBA, top row first.
  virtual std::optional<Image> ReadPixels(const RectInt& area) = 0;
  // Makes the device's own copy of a picture that is still being decoded, `width` x `height`,
  // so that fetching its memory from the system overlaps the decoding and the first draw only
  // fills it. Main thread only; a device that uploads nothing ignores it.
  virtual void Prepare(const std::shared_ptr<const Texture>& texture, int width, int height) {
    (void)texture;
    (void)width;
    (void)height;
  }

  const DrawStats& stats() const { return stats_; }

 protected:
  DrawStats stats_;
};

// Records every call; draws nothing. ReadPixels gives nothing.
class NullRenderDevice : public RenderDevice {
 public:
  struct Call {
    uint64_t textureId = 0;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<RectInt> clip;
  };
  explicit NullRenderDevice(int width = 1080, int height = 1920) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

  void BeginFrame(std::optional<Color> clear) override;
  void ClearRect(const RectInt&, Color) override {}
  void DrawTriangles(const TextureRef& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, const RectInt* clip) override;
  void EndFrame() override {}
  std::optional<Image> ReadPixels(const RectInt&) override;

  // Calls of the last frame.
  const std::vector<Call>& calls() const { return calls_; }
  Color lastClear() const { return clear_; }

 private:
  int width_, height_;
  Color clear_{};
  std::vector<Call> calls_;
};

inline uint8_t ToByte(float v) {
  return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace eng
