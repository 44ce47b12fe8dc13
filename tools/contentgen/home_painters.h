// Painters of the home: floors with their walls, furniture pieces and the area lock marker, in
// the flat, softly shaded style of the level pictures, sized by the caller. Coordinates are
// canvas pixels; every painter leaves the canvas transparent around the piece.
#pragma once

#include <string>

#include "canvas.h"
#include "emoji_art.h"

namespace cg::home {

struct Style {
  Color main, accent;
  Color wall, trim;   // floors only
  std::string floor;  // floor pattern: planks, herring, checker, deck, carpet
  std::string emoji;  // an emoji the painter places (painting subject, flowers, fire), or empty
  bool worn = false;  // the old piece a locked slot shows
};

// Paints piece `painter` on a w x h canvas; false when the painter is unknown or its emoji is
// missing from the artwork.
bool PaintPiece(const std::string& painter, Canvas& c, const Style& s, const EmojiArt& art);

}  // namespace cg::home
