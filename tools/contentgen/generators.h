// The generator's parts, each writing its share of the content folder.
#pragma once

#include <string>
#include <vector>

#include "emoji_art.h"

namespace cg {

// UI sprites under <assets>/Assets/ProjectRes/UI/. Returns the number of files or -1.
int GenerateUiSprites(const std::string& assetsDir, const EmojiArt& emoji);

// The home's floors, furniture and markers under <assets>/Assets/ProjectRes/Home/, painted for
// the sprites the home records in <source>/data/home.json name. Returns the number of files or -1.
int GenerateHomeSprites(const std::string& sourceDir, const std::string& assetsDir,
                        const EmojiArt& emoji);

// The imagination levels' thumbnails, Assets/ProjectRes/Level/Imagination_<n>.png under
// <assets>. Returns the number of files or -1.
int GenerateImaginationThumbnails(const std::string& assetsDir, const EmojiArt& emoji);

// Music loops and effects under <assets>/Audio/. Returns the number of files or -1.
int GenerateSounds(const std::string& assetsDir, int threads);

// Copies and checks the Config/ text assets. Returns the number of files or -1.
int CopyConfig(const std::string& sourceDir, const std::string& assetsDir, int levelCount);

}  // namespace cg
