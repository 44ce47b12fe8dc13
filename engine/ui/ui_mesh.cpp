/*
 * Appends geometry so that each part covers one unbroken run of indices, with new triangles
 * counted in the last part.
 */
#include "engine/ui/ui_mesh.h"

namespace eng {

void UiMesh::UseTexture(const TextureRef& texture) {
  if (!parts.empty() && parts.back().texture.id() == texture.id()) return;
  Part p;
  p.texture = texture;
  p.firstIndex = static_cast<int>(indices.size());
  parts.push_back(std::move(p));
}

void UiMesh::AddTriangle(int a, int b, int c) {
  // Triangles added before a texture was chosen get a part with an empty one.
  if (parts.empty()) UseTexture({});
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
  parts.back().indexCount += 3;
}

void UiMesh::AddQuad(const UiVertex q[4]) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), q, q + 4);
  AddTriangle(base, base + 1, base + 2);
  AddTriangle(base, base + 2, base + 3);
}

}  // namespace eng
