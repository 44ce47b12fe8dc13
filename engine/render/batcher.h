#pragma once
// Gathers consecutive triangles that share a texture and clip into one device call. The frame
// renderer feeds it in draw order; a change of texture or clip, or End(), flushes.
#include <optional>
#include <vector>

#include "engine/render/render_device.h"

namespace eng {

class Batcher {
 public:
  explicit Batcher(RenderDevice* device = nullptr) : device_(device) {}
  void SetDevice(RenderDevice* device) { device_ = device; }

  void SetClip(const std::optional<RectInt>& clip);
  // Four vertices in order bottom-left, top-left, top-right, bottom-right (any winding works).
  void AddQuad(const TextureRef& texture, const Vertex quad[4]);
  // Vertices plus indices into them (0-based for this mesh).
  void AddMesh(const TextureRef& texture, const Vertex* vertices, int vertexCount,
               const int* indices, int indexCount);
  void Flush();

  int flushes() const { return flushes_; }

 private:
  void Use(const TextureRef& texture);

  RenderDevice* device_;
  TextureRef texture_;
  std::optional<RectInt> clip_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int flushes_ = 0;
};

}  // namespace eng
