#pragma once
// The render device on an SDL_Renderer (GPU, or the software renderer for a window or an offscreen
// surface). Triangles go out through SDL_RenderGeometry; pictures are uploaded on first use, kept
// per texture id, updated when their version changes (only the changed part for glyph pages) and
// freed once the texture has died. The game screen may sit inside a larger output (letterbox).
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/backend/scaled_copy_cache.h"
#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;
struct SDL_Surface;

namespace eng {

class SdlRenderDevice : public RenderDevice {
 public:
  explicit SdlRenderDevice(SDL_Renderer* renderer) : SdlRenderDevice(renderer, std::nullopt) {}
  // `scaledCopyLimits`: nullopt follows the screen's size (ScaledCopyCache::Limits::ForScreen).
  SdlRenderDevice(SDL_Renderer* renderer, std::optional<ScaledCopyCache::Limits> scaledCopyLimits);
  ~SdlRenderDevice() override;

  // Where the game screen lies in the renderer's output, output pixels (y down).
  void SetScreenRect(const RectInt& r) { screen_ = r; }
  const RectInt& screenRect() const { return screen_; }

  int width() const override { return screen_.width; }
  int height() const override { return screen_.height; }
  void BeginFrame(std::optional<Color> clear) override;
  void ClearRect(const RectInt& area, Color color) override;
  void DrawTriangles(const TextureRef& texture, std::span<const Vertex> vertices,
                     std::span<const int> indices, const RectInt* clip) override;
  void EndFrame() override;
  std::optional<Image> ReadPixels(const RectInt& area) override;
  void Prepare(const std::shared_ptr<const Texture>& texture, int width, int height) override;

  // Frees every upload (e.g. before the renderer goes away).
  void DropTextures();
  size_t textureCount() const { return cache_.size(); }
  // Software renderer: pre-scaled copies of pictures drawn at a steady size (on by default; the
  // frame's DrawStats count them). Off: every scaled copy is stretched by SDL at each draw.
  void SetScaledCopiesEnabled(bool on);
  // Software renderer on a plain surface (not a window): that surface, so translucent fills can
  // be blended into it directly (see blend_fill.h). Null, or off: SDL fills them.
  void SetTargetSurface(SDL_Surface* surface) { target_ = surface; }
  void SetFastFillsEnabled(bool on) { fastFillsOn_ = on; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;  // 0: made ahead (Prepare), not filled yet
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully covers what is below
    std::weak_ptr<const void> life;
  };
  SDL_Texture* Upload(const TextureRef& ref);
  SDL_Texture* Create(int width, int height, bool linear);
  // Writes RGBA pixels into part `r` of a texture, in the texture's own format.
  void Fill(SDL_Texture* texture, const SDL_Rect& r, const uint8_t* rgba, int pitch);
  void SetClip(const RectInt* clip);
  // Software renderer: unrotated, evenly tinted quads go out as plain copies (SDL's software
  // geometry path is far slower for them), scaled or mirrored ones from the pre-scaled copies
  // where they hold one; the rest as triangles, in the same order.
  void DrawSoftware(const TextureRef& ref, SDL_Texture* tex, bool opaque, std::span<const Vertex> v,
                    std::span<const int> idx);
  // Draws an unrotated quad from its pre-scaled copy; false: there is none yet.
  bool CopyScaled(const TextureRef& ref, const SDL_Rect& src, const SDL_FRect& dst, int flip,
                  const Vertex& tint, bool opaque);
  void Geometry(SDL_Texture* tex, std::span<const Vertex> v, std::span<const int> idx);
  // An untextured, evenly coloured quad blended straight into the target; false: SDL fills it.
  bool FillDirect(const SDL_FRect& dst, const Vertex& colour);

  SDL_Renderer* renderer_;
  bool software_ = false;
  // Of every upload; the software renderer's can be locked (streaming), for the scaled copies.
  uint32_t format_ = 0;
  RectInt screen_{};
  std::vector<int> pending_;  // triangle indices waiting between copies
  std::unordered_map<uint64_t, Entry> cache_;
  bool clipOn_ = false;
  RectInt clip_{};
  ScaledCopyCache scaled_;
  bool scaledOn_ = true;
  SDL_Surface* target_ = nullptr;
  bool fastFillsOn_ = true;
  bool scaledLimitsFollowScreen_ = false;
  int scaledLimitsW_ = 0, scaledLimitsH_ = 0;  // the screen they were set for
};

}  // namespace eng
