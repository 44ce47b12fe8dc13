#pragma once
// One piece of a puzzle level as its layout file places it, and the reader of that layout file.
//
// Layout file (JSON, UTF-8), the one path that is read:
//   { "skins": { "default": { "<piece>": { "<attachment>": { "x": .., "y": .., "width": ..,
//                                                               "height": .. } }, ... } } }
// x and y are the piece's place in the piece container's local units (origin at the container's
// pivot, y up); width and height are kept but unused, as a piece shows at its picture's size.
// Names say what a piece is: "_bg" a background (drawn from the start; the pieces before it in
// the file go into it once placed), "_show" a piece drawn in place from the start, anything else
// a loose piece the player drags into place.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PuzzleItemData {
 public:
  std::string Name;
  float pos_x = 0;
  float pos_y = 0;
  float width = 0;
  float height = 0;
  // 100 for the first piece in the file, one less for each after it.
  int orderLayer = 0;

  bool IsBackground() const { return IsBackgroundName(Name); }
  bool IsShown() const { return IsShownName(Name); }
  bool IsLoose() const { return !IsBackground() && !IsShown(); }
  static bool IsBackgroundName(std::string_view name) {
    return name.find("_bg") != std::string_view::npos;
  }
  static bool IsShownName(std::string_view name) {
    return name.find("_show") != std::string_view::npos;
  }
};

using PuzzleLayout = std::vector<std::shared_ptr<PuzzleItemData>>;

struct PuzzleLayoutResult {
  PuzzleLayout items;
  // Why the text is not a playable layout; empty when it is. Meant for the log.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads layout text by the rules above, in file order. Anything outside the format (not JSON, no
// "skins"/"default" object, an entry that is not an object holding exactly one attribute
// object, an attribute that is neither a number nor numeric text, a piece named twice) gives an
// error and no pieces; so does a layout without a loose piece, since it could never be won.
PuzzleLayoutResult ParsePuzzleLayout(std::string_view text);
