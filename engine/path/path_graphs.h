#pragma once
// The App's path-finding set-up: grid graphs by name, in the order they were added (index 0 is
// the first), each with a search that movers and one-off queries share. Made on first use and
// gone with the App, so each test starts clean.
//
//   eng::GridGraphSettings s;
//   s.name = "floor";
//   s.origin = {-8, -6};              // lower-left corner, world units
//   s.width = 64;                     // nodes
//   s.height = 48;
//   s.nodeSize = 0.25f;
//   s.obstacleLayers = {"Furniture"};
//   eng::PathGraphs::Get()->AddGridGraph(s);
//   eng::PathGraphs::Get()->ScanAll();   // after the world's colliders are in place
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/app.h"
#include "engine/path/grid_graph.h"
#include "engine/path/grid_path_search.h"

namespace eng {

class PathGraphs : public System {
 public:
  // The current App's set-up, made on first use; nullptr without an App.
  static PathGraphs* Get();
  // Like Get, but never makes one.
  static PathGraphs* Find();

  // Adds a graph, or gives the graph of that name new settings (used from its next scan).
  GridGraph& AddGridGraph(GridGraphSettings settings);
  GridGraph* graph(std::string_view name);
  GridGraph* graph(int index);
  // The graph a mover names: by name, or the first one for an empty name.
  GridGraph* Resolve(std::string_view name);
  int count() const { return static_cast<int>(graphs_.size()); }
  std::vector<std::string> names() const;

  // Rescans every graph, in order: each graph's version goes up by one.
  void ScanAll();
  // Full scans so far.
  uint32_t scanCount() const { return scans_; }

  // The shared search over a graph of this set-up; nullptr for a graph made elsewhere.
  GridPathSearch* SearchFor(const GridGraph& graph);

 private:
  struct Entry {
    explicit Entry(GridGraphSettings s) : graph(std::move(s)), search(graph) {}
    GridGraph graph;
    GridPathSearch search;
  };
  std::vector<std::unique_ptr<Entry>> graphs_;
  uint32_t scans_ = 0;
};

}  // namespace eng
