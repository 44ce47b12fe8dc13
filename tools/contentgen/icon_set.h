// An icon set in the Iconify JSON layout, the form the vector emoji artwork ships in: one SVG
// body per icon on a shared box, aliases that point at a parent (possibly flipped or turned),
// and a table from emoji code point sequences to icon names.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cg {

// A rectangle in the icon's own units.
struct IconBox {
  float left = 0, top = 0, width = 0, height = 0;
};

class IconSet {
 public:
  // Reads `iconsJson` (the icon set) and, when not empty, `charsJson` (code points -> names).
  // nullptr with a message on stderr when either cannot be read or is not an icon set.
  static std::unique_ptr<IconSet> Load(const std::string& iconsJson, const std::string& charsJson);
  // For tests and tools: the set from JSON text already in memory.
  static std::unique_ptr<IconSet> Parse(const std::string& iconsText, const std::string& charsText,
                                        std::string* error);

  bool Has(const std::string& name) const { return Resolve(name).has_value(); }
  size_t size() const { return icons_.size() + aliases_.size(); }
  // The icon drawn for a sequence of code points (variation selectors ignored, so "2764 FE0F"
  // and "2764" both give "red-heart"); empty when the set has none.
  std::string NameFor(const std::vector<uint32_t>& codepoints) const;
  // The icon's box once aliases and turns are resolved; nullopt for an unknown name.
  std::optional<IconBox> Box(const std::string& name) const;
  // A standalone SVG document of the icon whose viewBox is `view` (the icon's box when omitted),
  // stretched over whatever viewport it is drawn into, with `around` (an SVG transform list in
  // icon units) applied to the whole picture. nullopt for an unknown name.
  std::optional<std::string> Document(const std::string& name,
                                      const std::optional<IconBox>& view = std::nullopt,
                                      const std::string& around = "") const;

 private:
  struct Icon {
    std::string body;
    IconBox box;
  };
  struct Alias {
    std::string parent;
    std::optional<float> left, top, width, height;
    bool hFlip = false, vFlip = false;
    int rotate = 0;  // quarter turns clockwise
  };
  // An icon with the transformations its alias chain adds up to.
  struct Resolved {
    const Icon* icon = nullptr;
    IconBox box;  // the box of the untransformed body
    bool hFlip = false, vFlip = false;
    int rotate = 0;
  };
  std::optional<Resolved> Resolve(const std::string& name) const;

  std::map<std::string, Icon> icons_;
  std::map<std::string, Alias> aliases_;
  std::map<std::string, std::string> byCodepoints_;  // "1f3c3-200d-27a1" -> name
};

// "1F3C3 200D 27A1", "1f3c3-200d-27a1" or "U+1F3C3" as code points; empty when malformed.
std::vector<uint32_t> ParseCodepoints(const std::string& text);

}  // namespace cg
