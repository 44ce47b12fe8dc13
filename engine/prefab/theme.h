#pragma once
// The look shared by every screen: named colours (one ink for all dark text), font sizes and
// common sprites. Prefabs refer to them as "@name" ("color": "@ink", "size": "@title",
// "sprite": "@panel"); whoever owns the data fills the theme at start-up.
//
// File format (JSON):
//   {"colors":    {"ink": "#5C3A21", "dim": "#0000008C"},
//    "fontSizes": {"title": 52},
//    "sprites":   {"panel": "Assets/ProjectRes/UI/panel.png"}}
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/hex_color.h"
#include "engine/core/math.h"
#include "engine/prefab/prefab_error.h"

namespace eng {

class Theme {
 public:
  void SetColor(std::string name, Color c) { colors_[std::move(name)] = c; }
  void SetFontSize(std::string name, int size) { fontSizes_[std::move(name)] = size; }
  void SetSprite(std::string name, std::string address) {
    sprites_[std::move(name)] = std::move(address);
  }
  std::optional<Color> color(std::string_view name) const;
  std::optional<int> fontSize(std::string_view name) const;
  // The sprite's address.
  std::optional<std::string> sprite(std::string_view name) const;

  // Adds the file's entries (later files override earlier names). Every bad entry is reported and
  // skipped; returns whether there were none.
  bool Load(const PrefabJson& doc, const std::string& file, PrefabErrors* errors);
  void Clear();
  size_t size() const { return colors_.size() + fontSizes_.size() + sprites_.size(); }

 private:
  std::unordered_map<std::string, Color> colors_;
  std::unordered_map<std::string, int> fontSizes_;
  std::unordered_map<std::string, std::string> sprites_;
};

}  // namespace eng
