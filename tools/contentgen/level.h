// One find level: the drawn scene with its decoys (the backdrop), the hidden items as separate
// pictures, the layout file and the package that holds them.
#pragma once

#include <string>
#include <vector>

#include "catalog.h"

namespace cg {

struct Difficulty {
  int items = 6;
  float itemSize = 200;  // longest side of an item, pixels (= UI units)
  float rotation = 0;    // largest item tilt, degrees
  float decoySize[2] = {150, 230};
  float spacing = 1.1f;   // gap between loose objects relative to their size; < 1 overlaps
  float lookAlike = 0;    // share of decoys drawn from the items' look-alike groups
  float cover = 0;        // chance that an item is partly hidden behind a decoy
  float coverMax = 0.3f;  // largest hidden share of an item's visible pixels
};

struct LevelRecipe {
  int number = 1;
  std::string theme;
  Difficulty difficulty;
  uint64_t seed = 1;
  int width = 2160, height = 3840;
};

struct PlacedItem {
  std::string name;
  RectI rect;  // in backdrop pixels, top-left origin
  float coveredShare = 0;
};

struct LevelOutput {
  std::vector<uint8_t> package;  // zip bytes are written by the caller from `entries`
  std::string layoutJson;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> entries;  // asset name -> bytes
  std::vector<uint8_t> thumbnailPng;
  std::vector<uint8_t> previewPng;  // only when asked for
  std::vector<PlacedItem> items;
  int decoys = 0;
};

LevelOutput BuildLevel(const LevelRecipe& recipe, const Catalog& catalog, bool preview);

// Piece position in layout units: pivot at the centre, origin at the backdrop centre, y up.
struct LayoutPos {
  float x, y;
};
LayoutPos ToLayout(const RectI& r, int backdropW, int backdropH);

}  // namespace cg
