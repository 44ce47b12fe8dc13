#pragma once
// Geometry of one UI graphic in its own local space (UI units, y up), split into parts by texture.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace eng {

struct UiVertex {
  Vec2 pos;
  Color color;
  Vec2 uv;
  // The vertex colour stands in for the graphic's colour (alpha and widget tint still apply):
  // coloured parts of a marked-up text.
  bool ownColor = false;
};

struct UiMesh {
  struct Part {
    TextureRef texture;
    int firstIndex = 0;
    int indexCount = 0;
  };
  std::vector<UiVertex> vertices;
  std::vector<int> indices;
  std::vector<Part> parts;

  void Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
  }
  // Starts a part that draws with `texture` (merges with the current part when it is the same).
  void UseTexture(const TextureRef& texture);
  // Corners bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UiVertex q[4]);
  void AddTriangle(int a, int b, int c);
  int AddVertex(const UiVertex& v) {
    vertices.push_back(v);
    return static_cast<int>(vertices.size()) - 1;
  }
};

}  // namespace eng
