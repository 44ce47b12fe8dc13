// The authored object table (content/find/objects.json): every emoji object a level may use,
// with its Chinese piece name, its look-alike group and the scenes it belongs in.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "emoji_font.h"

namespace cg {

struct ObjectDef {
  uint32_t codepoint = 0;
  std::string name;
  std::string group;
  std::vector<std::string> themes;
  const Canvas* glyph = nullptr;  // owned by the font's cache
};

struct Catalog {
  std::vector<ObjectDef> objects;
  // Indexes of the objects that belong in `theme`.
  std::vector<int> ForTheme(const std::string& theme) const;
};

// Reads and checks the table (unique names and code points, known themes, glyph present) and
// loads every glyph. Prints what is wrong and returns nullopt on any error.
std::optional<Catalog> LoadCatalog(const std::string& path, EmojiFont& font);

}  // namespace cg
