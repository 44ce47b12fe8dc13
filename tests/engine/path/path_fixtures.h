#pragma once
// Grids drawn as text for the path tests: one string per row, the first the top row; '#' and
// lower-case letters are blocked, anything else walkable. Letters mark places the test asks for
// by name (a lower-case one: a place inside an obstacle).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/path/grid_graph.h"
#include "engine/world/box_collider2d.h"

namespace eng::testing {

// The object layer furniture stands on in the path tests (named "Furniture" by the fixtures).
constexpr int kFurnitureLayer = 8;

// A box collider of `size` centred at `centre`, on an object of that layer.
inline BoxCollider2D* Box(const std::string& name, Vec2 centre, Vec2 size, int layer) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition({centre.x, centre.y, 0});
  go->SetLayer(layer);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  return box;
}

struct DrawnGrid {
  GridGraph graph;
  std::vector<std::string> rows;

  // Nodes of side 1 with the lower-left corner at the origin: node (x, y) is centred on
  // (x + 0.5, y + 0.5).
  explicit DrawnGrid(std::vector<std::string> drawing, std::string name = "drawn")
      : graph(Settings(drawing, std::move(name))), rows(std::move(drawing)) {
    graph.Scan();
    for (int y = 0; y < graph.height(); ++y)
      for (int x = 0; x < graph.width(); ++x)
        if (Blocked(Char(x, y))) graph.SetWalkable(graph.Index(x, y), false);
  }
  static bool Blocked(char c) { return c == '#' || (c >= 'a' && c <= 'z'); }
  char Char(int x, int y) const {
    const std::string& row = rows[rows.size() - 1 - static_cast<size_t>(y)];
    return static_cast<size_t>(x) < row.size() ? row[static_cast<size_t>(x)] : '.';
  }
  // The node drawn as `c`.
  int Node(char c) const {
    for (int y = 0; y < graph.height(); ++y)
      for (int x = 0; x < graph.width(); ++x)
        if (Char(x, y) == c) return graph.Index(x, y);
    return -1;
  }
  Vec2 At(char c) const { return graph.NodeCenter(Node(c)); }

  static GridGraphSettings Settings(const std::vector<std::string>& rows, std::string name) {
    GridGraphSettings s;
    s.name = std::move(name);
    s.height = static_cast<int>(rows.size());
    for (const auto& r : rows) s.width = std::max(s.width, static_cast<int>(r.size()));
    s.nodeSize = 1;
    s.needsGround = false;
    return s;
  }
};

}  // namespace eng::testing
