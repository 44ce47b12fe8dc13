#pragma once
// One piece of a find level as its layout file places it, and the reader of that layout file.
//
// Layout file (JSON, UTF-8), the one path that is read:
//   { "skins": { "default": { "<piece>": { "<attachment>": { "x": .., "y": .., "width": ..,
//                                                               "height": .. } }, ... } } }
// Entries keep their file order: it fixes the target strip and the drawing order. The piece
// called "backdrop" is the level picture; every other piece is a hidden item.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelItemData {
 public:
  LevelItemData() = default;
  // From an entry's attribute object. `layoutNumber` is accepted and ignored, as the layout
  // format carries no use for it. A missing attribute reads as 0; `ok` turns false when a
  // present one is not a number (or numeric text) that fits a 32-bit float.
  LevelItemData(const nlohmann::ordered_json& attributes, std::string name, int layoutNumber,
                bool* ok = nullptr);

  std::string Name;
  float pos_x = 0;   // UI units from the piece container's origin, x to the right
  float pos_y = 0;   // UI units, y upwards
  float width = 0;   // kept, never used: a piece shows at its picture's own size
  float height = 0;  // kept, never used
  int orderLayer = 0;
};

// The layout table in file order; names are unique because they are object keys.
using LevelLayout = std::vector<std::shared_ptr<LevelItemData>>;

struct LayoutParseResult {
  LevelLayout items;
  // Why the file breaks the format; empty when it parsed. Meant for the log.
  std::string error;
  bool ok() const { return error.empty(); }
};

// Reads layout text by the rules above. A file outside the format (not JSON, no "skins" or
// "default" object, an entry that is not an object or does not hold exactly one member, an
// attribute that is not a number) stops the read and gives an error and no items. A layout that
// parses but has no "backdrop" or no hidden item is refused too: such a level can never be won.
LayoutParseResult ParseLevelLayout(std::string_view text);

inline constexpr const char* kBackdropName = "backdrop";
