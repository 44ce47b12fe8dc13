/*
 * Paints a grid graph's walkability into an opaque RGBA image, one filled square per node, and
 * only reads the graph.
 */
#include "engine/path/grid_graph_picture.h"

#include <algorithm>

#include "engine/path/grid_graph.h"

namespace eng {

Image DrawGridGraph(const GridGraph& graph, int pixelsPerNode) {
  const int k = std::clamp(pixelsPerNode, 1, 64);
  Image img;
  img.width = graph.width() * k;
  img.height = graph.height() * k;
  // The fill of 255 settles every pixel's alpha, as the loops below write only the three colour
  // bytes.
  img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
  for (int y = 0; y < graph.height(); ++y)
    for (int x = 0; x < graph.width(); ++x) {
      bool open = graph.IsWalkable(x, y);
      const uint8_t r = open ? 170 : 70, g = open ? 220 : 45, b = open ? 140 : 45;
      for (int py = 0; py < k; ++py) {
        // Flips the rows, since node row 0 is the lowest: with height 3 and k = 4, y = 0 starts at
        // image row (3 - 1 - 0) * 4 = 8.
        int row = (graph.height() - 1 - y) * k + py;
        for (int px = 0; px < k; ++px) {
          // A darker line on each node's left and top edge when the squares are big enough.
          bool edge = k >= 4 && (px == 0 || py == 0);
          uint8_t* p = &img.rgba[(static_cast<size_t>(row) * img.width + x * k + px) * 4];
          p[0] = static_cast<uint8_t>(edge ? r * 7 / 8 : r);
          p[1] = static_cast<uint8_t>(edge ? g * 7 / 8 : g);
          p[2] = static_cast<uint8_t>(edge ? b * 7 / 8 : b);
        }
      }
    }
  return img;
}

}  // namespace eng
