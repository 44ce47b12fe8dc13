// Puzzle levels from content/puzzle/levels.json: a composed picture (a painted scene with emoji
// objects) cut either along its objects (each object a loose piece, the scene behind them the
// background with the objects' faint silhouettes) or into jigsaw tiles with round tabs (the
// background a faded copy of the picture with the tile outlines).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "emoji_art.h"

namespace cg {

struct PuzzleLevelOutput {
  int number = 0;
  std::string layoutText;
  // Picture name (without ".png") and its bytes, every piece plus "GameTips": PNG for the
  // pieces (they need alpha), JPEG under the same name for the opaque backgrounds and the hint
  // picture, which the game decodes several times faster.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
  std::vector<uint8_t> thumbnailPng;
  Canvas finished;  // the whole picture as it looks completed
};

// Builds one level from its recipe object (a member of "levels", or "test"). `error` says why
// when the recipe cannot be built (unknown emoji or scene, bad cut).
bool BuildPuzzleLevel(const std::string& recipeJson, int pictureW, int pictureH,
                      const EmojiArt& art, PuzzleLevelOutput* out, std::string* error);

// Writes every level's package under <out>/resource/Hollowcase/AssetBundle-Android/Storage/,
// the built-in test level under <out>/assets/storage/ and the thumbnails. Returns the number of
// levels written or -1.
int GeneratePuzzles(const std::string& sourceDir, const std::string& outDir, const EmojiArt& art,
                    const std::string& previewDir);

}  // namespace cg
