// The authored object table (content/find/objects.json): every emoji object a level may use,
// with its Chinese piece name, its look-alike group and the scenes it belongs in. Objects are
// drawn from the vector emoji artwork.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "emoji_art.h"

namespace cg {

struct ObjectDef {
  std::string emoji;  // as written: code points ("1F34E") or an artwork name
  std::string art;    // the artwork's name for it
  std::string name;
  std::string group;
  std::vector<std::string> themes;
  IconBox visible;  // where its pixels lie, in the artwork's units
};

struct Catalog {
  std::vector<ObjectDef> objects;
  const EmojiArt* art = nullptr;  // what the objects are drawn from
  // Indexes of the objects that belong in `theme`.
  std::vector<int> ForTheme(const std::string& theme) const;
};

// Reads and checks the table (unique names and pictures, known themes, artwork present) and
// measures every picture. An object names its emoji by "cp" (code points) or "emoji" (an artwork
// name). Prints what is wrong and returns nullopt on any error.
std::optional<Catalog> LoadCatalog(const std::string& path, const EmojiArt& art);

}  // namespace cg
