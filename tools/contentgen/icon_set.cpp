/*
 * Loads a JSON icon set with its code point table and turns an icon name into a standalone SVG
 * document. Parse fills three maps, for plain bodies, aliases and code point keys, and the const
 * methods then only read them. NameFor leads from code points to a name, and Resolve follows a
 * name through the aliases to a body, gathering box, flips and turns on the way. Box and Document
 * both build on Resolve, so an unknown name ends as nullopt in either.
 */
#include "icon_set.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "files.h"

namespace cg {

namespace {

using nlohmann::json;

// A missing key and a value that is not a number both give nullopt, so the caller can tell "not
// set" from 0 and fall back or inherit.
std::optional<float> Number(const json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return it->get<float>();
}

std::string Num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", double(v));
  return buf;
}

bool IsVariationSelector(uint32_t cp) {
  return cp == 0xFE0E || cp == 0xFE0F;
}

// Both the table keys and the lookups pass through here, so they match whatever the case,
// separators or variation selectors of the input: {0x1F3C3, 0x200D} gives "1f3c3-200d".
std::string SequenceKey(const std::vector<uint32_t>& cps) {
  std::string key;
  for (uint32_t cp : cps) {
    if (IsVariationSelector(cp)) continue;
    char buf[12];
    std::snprintf(buf, sizeof buf, "%s%x", key.empty() ? "" : "-", unsigned(cp));
    key += buf;
  }
  return key;
}

}  // namespace

// Reads one code point per round, skipping runs of separators. One bad group empties the whole
// result, so a caller never gets half a sequence.
std::vector<uint32_t> ParseCodepoints(const std::string& text) {
  auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  auto separator = [](char c) { return c == ' ' || c == '-' || c == ',' || c == '_'; };
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    if (separator(text[i])) {
      ++i;
      continue;
    }
    if ((text[i] == 'U' || text[i] == 'u') && i + 1 < text.size() && text[i + 1] == '+') i += 2;
    uint32_t cp = 0;
    // Seven hex digits are 28 bits, so cp cannot overflow. An eighth digit ends the loop and is
    // then refused below as a non-separator.
    size_t digits = 0;
    for (; i < text.size() && hex(text[i]) >= 0 && digits < 7; ++i, ++digits)
      cp = cp * 16 + uint32_t(hex(text[i]));
    if (digits == 0 || cp > 0x10FFFF || (i < text.size() && !separator(text[i]))) return {};
    out.push_back(cp);
  }
  return out;
}

std::unique_ptr<IconSet> IconSet::Load(const std::string& iconsJson, const std::string& charsJson) {
  auto icons = ReadText(iconsJson);
  if (!icons) {
    std::fprintf(stderr, "contentgen: cannot read the emoji artwork %s\n", iconsJson.c_str());
    return nullptr;
  }
  // Starts as an empty string, not nullopt, so that *chars is valid below when no table path is
  // given; Parse takes empty text as "no table".
  std::optional<std::string> chars = std::string();
  if (!charsJson.empty() && !(chars = ReadText(charsJson))) {
    std::fprintf(stderr, "contentgen: cannot read the emoji artwork %s\n", charsJson.c_str());
    return nullptr;
  }
  std::string error;
  auto set = Parse(*icons, *chars, &error);
  if (!set) std::fprintf(stderr, "contentgen: %s: %s\n", iconsJson.c_str(), error.c_str());
  return set;
}

std::unique_ptr<IconSet> IconSet::Parse(const std::string& iconsText, const std::string& charsText,
                                        std::string* error) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which fails the
  // is_object test. That test must come first, because indexing an array by a string key throws.
  json j = json::parse(iconsText.data(), iconsText.data() + iconsText.size(), nullptr, false);
  if (!j.is_object() || !j["icons"].is_object()) {
    *error = "not an icon set (no \"icons\" object)";
    return nullptr;
  }
  std::unique_ptr<IconSet> set(new IconSet());
  const IconBox defaults{Number(j, "left").value_or(0), Number(j, "top").value_or(0),
                         Number(j, "width").value_or(16), Number(j, "height").value_or(16)};
  // Measures stay optional here, so that Resolve can tell an alias that sets its own box from one
  // that inherits it.
  auto readAlias = [](const json& v, Alias* a) {
    a->left = Number(v, "left"), a->top = Number(v, "top");
    a->width = Number(v, "width"), a->height = Number(v, "height");
    a->hFlip = v.value("hFlip", false);
    a->vFlip = v.value("vFlip", false);
    // Brings any count of quarter turns into 0..3, negative ones too: -1 gives (-1 + 4) % 4 = 3,
    // and 5 gives 1.
    a->rotate = ((v.value("rotate", 0) % 4) + 4) % 4;
  };
  for (const auto& [name, v] : j["icons"].items()) {
    if (!v.is_object() || !v["body"].is_string()) {
      *error = "icon " + name + " has no body";
      return nullptr;
    }
    Alias own;
    readAlias(v, &own);
    Icon icon{v["body"].get<std::string>(),
              {own.left.value_or(defaults.left), own.top.value_or(defaults.top),
               own.width.value_or(defaults.width), own.height.value_or(defaults.height)}};
    set->icons_[name] = std::move(icon);
    // An icon that flips or turns itself is kept as an alias of its plain body.
    if (own.hFlip || own.vFlip || own.rotate) {
      // Resolve takes flips and turns from aliases only, so the body moves to a private key and
      // the public name becomes the alias. The control character keeps that key apart from
      // ordinary icon names.
      own.parent = name + "\x01plain";
      set->icons_[own.parent] = set->icons_[name];
      set->icons_.erase(name);
      set->aliases_[name] = own;
    }
  }
  if (j.contains("aliases") && j["aliases"].is_object()) {
    for (const auto& [name, v] : j["aliases"].items()) {
      Alias a;
      if (!v.is_object() || !v["parent"].is_string()) {
        *error = "alias " + name + " has no parent";
        return nullptr;
      }
      a.parent = v["parent"].get<std::string>();
      readAlias(v, &a);
      // The parent is not looked up here, so aliases may come in any order; one whose parent does
      // not exist makes Resolve return nullopt.
      set->aliases_[name] = a;
    }
  }
  if (!charsText.empty()) {
    json c = json::parse(charsText, nullptr, false);
    if (!c.is_object()) {
      *error = "the code point table is not a JSON object";
      return nullptr;
    }
    for (const auto& [codes, name] : c.items())
      if (name.is_string())
        set->byCodepoints_[SequenceKey(ParseCodepoints(codes))] = name.get<std::string>();
  }
  return set;
}

std::string IconSet::NameFor(const std::vector<uint32_t>& cps) const {
  auto it = byCodepoints_.find(SequenceKey(cps));
  return it == byCodepoints_.end() ? std::string() : it->second;
}

// Walks from the name towards a body. An alias with width 20 and one turn, over an alias with
// three turns and hFlip, resolves to width 20, hFlip and (1 + 3) % 4 = 0 turns.
std::optional<IconSet::Resolved> IconSet::Resolve(const std::string& name) const {
  Resolved r;
  std::optional<float> left, top, width, height;
  std::string at = name;
  // Chains are short; the bound only stops an alias loop in broken data.
  for (int depth = 0; depth < 16; ++depth) {
    // Icons are tried before aliases, so a plain icon wins over an alias of the same name.
    if (auto icon = icons_.find(at); icon != icons_.end()) {
      // Points into icons_, so a Resolved must not outlive the set.
      r.icon = &icon->second;
      const IconBox& b = icon->second.box;
      r.box = {left.value_or(b.left), top.value_or(b.top), width.value_or(b.width),
               height.value_or(b.height)};
      return r;
    }
    auto alias = aliases_.find(at);
    if (alias == aliases_.end()) return std::nullopt;
    const Alias& a = alias->second;
    // The nearest alias that sets a measure wins; flips and turns add up along the chain.
    if (!left) left = a.left;
    if (!top) top = a.top;
    if (!width) width = a.width;
    if (!height) height = a.height;
    r.hFlip ^= a.hFlip;
    r.vFlip ^= a.vFlip;
    r.rotate = (r.rotate + a.rotate) % 4;
    at = a.parent;
  }
  // Sixteen names were looked up without meeting a body, so the chain is treated like an unknown
  // name.
  return std::nullopt;
}

std::optional<IconBox> IconSet::Box(const std::string& name) const {
  auto r = Resolve(name);
  if (!r) return std::nullopt;
  IconBox b = r->box;
  // An odd number of quarter turns swaps width and height about the same centre: 0 0 40 20 has its
  // centre at 20 10 and becomes 10 -10 20 40. Flips and half turns leave the box as it is.
  if (r->rotate % 2) {
    float cx = b.left + b.width / 2, cy = b.top + b.height / 2;
    b = {cx - b.height / 2, cy - b.width / 2, b.height, b.width};
  }
  return b;
}

std::optional<std::string> IconSet::Document(const std::string& name,
                                             const std::optional<IconBox>& view,
                                             const std::string& around) const {
  auto r = Resolve(name);
  if (!r) return std::nullopt;
  const IconBox& b = r->box;
  // Box cannot be empty here, since Resolve has already found the same name.
  IconBox v = view ? *view : *Box(name);
  // Flips mirror the body inside its own box, then the turn goes about the box centre.
  std::string transform = around.empty() ? "" : around + " ";
  // SVG applies a transform list from right to left, so the order of these appends matters: the
  // flips written last act first, then the turn, then `around`.
  if (r->rotate)
    transform += "rotate(" + Num(90.f * r->rotate) + " " + Num(b.left + b.width / 2) + " " +
                 Num(b.top + b.height / 2) + ") ";
  // Maps x to 2 * left + width - x, which keeps the body inside its box: with left 0 and width 16,
  // x = 3 goes to 13.
  if (r->hFlip) transform += "translate(" + Num(2 * b.left + b.width) + " 0) scale(-1 1) ";
  if (r->vFlip) transform += "translate(0 " + Num(2 * b.top + b.height) + ") scale(1 -1) ";
  std::string doc =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"" +
      Num(v.left) + " " + Num(v.top) + " " + Num(v.width) + " " + Num(v.height) + "\" width=\"" +
      Num(v.width) + "\" height=\"" + Num(v.height) + "\" preserveAspectRatio=\"none\">";
  if (transform.empty()) {
    doc += r->icon->body;
  } else {
    // Each part above ends in a space, so exactly one is left over at the end.
    transform.pop_back();
    doc += "<g transform=\"" + transform + "\">" + r->icon->body + "</g>";
  }
  return doc + "</svg>";
}

}  // namespace cg
