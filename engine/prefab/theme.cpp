/*
 * Holds three separate name tables, for colours, font sizes and sprite addresses, and fills them
 * from a parsed JSON document. Load checks each entry on its own and stores the good ones through
 * the setters, so valid names stay in the theme even when it returns false.
 */
#include "engine/prefab/theme.h"

namespace eng {

namespace {

// Returns a copy of the stored value, so the result stays valid when the theme is cleared or
// loaded again. An unknown name gives nullopt.
template <class Map>
auto Lookup(const Map& map, std::string_view name) -> std::optional<typename Map::mapped_type> {
  auto it = map.find(std::string(name));
  if (it == map.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<Color> Theme::color(std::string_view name) const {
  return Lookup(colors_, name);
}
std::optional<int> Theme::fontSize(std::string_view name) const {
  return Lookup(fontSizes_, name);
}
std::optional<std::string> Theme::sprite(std::string_view name) const {
  return Lookup(sprites_, name);
}

void Theme::Clear() {
  colors_.clear();
  fontSizes_.clear();
  sprites_.clear();
}

bool Theme::Load(const PrefabJson& doc, const std::string& file, PrefabErrors* errors) {
  PrefabErrors local;
  PrefabErrors& out = errors ? *errors : local;
  const size_t before = out.size();
  auto fail = [&](std::string path, std::string message) {
    out.push_back({file, std::move(path), std::move(message)});
  };
  if (!doc.is_object()) {
    // The empty path is the JSON pointer of the document as a whole.
    fail("", "a theme is a JSON object");
    return false;
  }
  for (auto& [section, body] : doc.items()) {
    const std::string where = "/" + section;
    // An unknown section is reported once, at "/" plus its name, and its contents are not
    // examined. The branches below rely on this filter: whatever is neither "colors" nor
    // "fontSizes" must be "sprites".
    if (section != "colors" && section != "fontSizes" && section != "sprites") {
      fail(where, "unknown section (colors, fontSizes, sprites)");
      continue;
    }
    if (!body.is_object()) {
      fail(where, "expected an object of names");
      continue;
    }
    for (auto& [name, value] : body.items()) {
      const std::string at = where + "/" + name;
      if (section == "colors") {
        std::optional<Color> c =
            value.is_string() ? ParseHexColor(value.get<std::string>()) : std::nullopt;
        if (c)
          SetColor(name, *c);
        else
          fail(at, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      } else if (section == "fontSizes") {
        // The type test comes first because get<int> throws on a string. 52 is accepted; 0, -4 and
        // 52.0 are refused.
        if (value.is_number_integer() && value.get<int>() > 0)
          SetFontSize(name, value.get<int>());
        else
          fail(at, "expected a positive whole font size");
      } else if (value.is_string() && !value.get<std::string>().empty()) {
        SetSprite(name, value.get<std::string>());
      } else {
        fail(at, "expected a sprite address");
      }
    }
  }
  return out.size() == before;
}

}  // namespace eng
