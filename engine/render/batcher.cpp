/*
 * Both Add methods go through Use, then append their vertices and shift their indices by the
 * number already stored. Pending triangles belong to the current texture_ and clip_, so either one
 * is replaced only after a flush.
 */
#include "engine/render/batcher.h"

namespace eng {

void Batcher::SetClip(const std::optional<RectInt>& clip) {
  if (clip == clip_) return;
  Flush();
  clip_ = clip;
}

void Batcher::Use(const TextureRef& texture) {
  // The version counts too: the same texture with a new version starts a new batch.
  if (texture.id() == texture_.id() && texture.version() == texture_.version()) return;
  Flush();
  texture_ = texture;
}

void Batcher::AddQuad(const TextureRef& texture, const Vertex quad[4]) {
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), quad, quad + 4);
  // Two triangles sharing the 0-2 diagonal: the software renderer recognises this shape as an
  // axis-aligned copy when the quad is unrotated.
  const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  indices_.insert(indices_.end(), idx, idx + 6);
}

void Batcher::AddMesh(const TextureRef& texture, const Vertex* vertices, int vertexCount,
                      const int* indices, int indexCount) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  Use(texture);
  int base = static_cast<int>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
  // With 4 vertices pending, mesh index 2 becomes 6.
  for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

void Batcher::Flush() {
  // Without a device the triangles are dropped and not counted.
  if (!indices_.empty() && device_) {
    device_->DrawTriangles(texture_, vertices_, indices_, clip_ ? &*clip_ : nullptr);
    ++flushes_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace eng
