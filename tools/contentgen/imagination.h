// Imagination levels from content/imagination/levels.json: a band of a painted room (the wide
// background the level camera pans over) with mechanisms placed on it — a cupboard that opens on
// a tap, a curtain that slides aside, a crooked frame that swings and drops what hid behind it, a
// chest whose lock opens when its key is dragged onto it, things seen only through the lens, and
// plain things to spot. Each mechanism hides one target.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "emoji_art.h"

namespace cg {

struct ImaginationLevelOutput {
  int number = 0;
  std::string levelText;  // the item list, the tips entry first
  // Picture name (without ".png") and its bytes; "GameTips" is the hint picture.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> pictures;
};

// Builds one level from its recipe (a member of "levels"). `error` says why it cannot be built.
bool BuildImaginationLevel(const std::string& recipeJson, int bgW, int bgH, int bandTop,
                           const EmojiArt& art, ImaginationLevelOutput* out, std::string* error);

// Writes every level's package under <out>/resource/Hollowcase/AssetBundle-Android/Imagination/
// and the built-in copy of the "test" level as assets/Config/level<n>.json with its pictures in
// assets/imagination/. Returns the number of levels written or -1.
int GenerateImagination(const std::string& sourceDir, const std::string& outDir,
                        const EmojiArt& art);

}  // namespace cg
