/*
 * Hands out texture ids, tracks changes to dynamic textures, resolves what a TextureRef points at,
 * and records draw calls for the null device, whose list and counters start afresh with each
 * BeginFrame.
 */
#include "engine/render/render_device.h"

#include <algorithm>
#include <atomic>

#include "engine/render/sprite.h"

namespace eng {

uint64_t NewTextureId() {
  // High range, away from the ids eng::Texture hands out.
  static std::atomic<uint64_t> next{1ull << 48};
  return next++;
}

// Grows the pending area to the bounding box of both: 4x4 at (0,0) plus 2x2 at (10,2) gives 12x4
// at (0,0).
void DynamicTexture::AddDirty(const RectInt& r) {
  if (dirty.width == 0 || dirty.height == 0) {
    dirty = r;
  } else {
    // Far edges are taken first, because width and height count from the old x and y.
    int x1 = std::max(dirty.x + dirty.width, r.x + r.width);
    int y1 = std::max(dirty.y + dirty.height, r.y + r.height);
    dirty.x = std::min(dirty.x, r.x);
    dirty.y = std::min(dirty.y, r.y);
    dirty.width = x1 - dirty.x;
    dirty.height = y1 - dirty.y;
  }
  ++version;
}

uint64_t TextureRef::id() const {
  if (texture) return texture->id();
  if (dynamic) return dynamic->id;
  return 0;
}
uint32_t TextureRef::version() const {
  if (texture) return texture->version();
  if (dynamic) return dynamic->version;
  return 0;
}
const Image* TextureRef::image() const {
  if (texture) return texture->image().get();
  if (dynamic) return &dynamic->image;
  return nullptr;
}

void NullRenderDevice::BeginFrame(std::optional<Color> clear) {
  // Without a colour, lastClear() keeps the earlier one.
  if (clear) clear_ = *clear;
  calls_.clear();
  stats_ = {};
}

void NullRenderDevice::DrawTriangles(const TextureRef& texture, std::span<const Vertex> vertices,
                                     std::span<const int> indices, const RectInt* clip) {
  Call c;
  c.textureId = texture.id();
  // Copied, as the spans only borrow the caller's arrays.
  c.vertices.assign(vertices.begin(), vertices.end());
  c.indices.assign(indices.begin(), indices.end());
  if (clip) c.clip = *clip;
  calls_.push_back(std::move(c));
  stats_.drawCalls++;
  stats_.triangles += static_cast<int>(indices.size() / 3);
}

std::optional<Image> NullRenderDevice::ReadPixels(const RectInt&) {
  return std::nullopt;
}

}  // namespace eng
