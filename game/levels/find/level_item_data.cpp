/*
 * Turns layout text into level pieces in two stages. The parser walks down to the piece table,
 * then hands each entry's attribute object to the item constructor, which converts the four
 * numbers through the helpers below. The first problem ends the walk with a fresh result holding
 * only an error, so pieces already gathered are dropped.
 */
#include "game/levels/find/level_item_data.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Numeric text as a finite 32-bit float, surrounding blanks allowed.
std::optional<float> FloatFromText(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  // Blank text is refused, whereas a missing attribute counts as 0.
  if (text.empty()) return std::nullopt;
  std::string copy(text);
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(copy.c_str(), &end);
  // The end pointer must reach the last character, so "12px" fails while " 12 " passes once
  // trimmed. errno is cleared beforehand because strtod sets it only on a range error.
  if (end != copy.c_str() + copy.size() || errno == ERANGE) return std::nullopt;
  // strtod also accepts "nan" and "inf", and 1e39 is a valid double; all are stopped here, before
  // the narrowing cast.
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(value);
}

// A present attribute read as a 32-bit float: numbers and numeric text both count.
std::optional<float> Attribute(const Json& attributes, const char* key, bool* present) {
  auto it = attributes.find(key);
  *present = it != attributes.end();
  if (!*present) return 0.0f;
  if (it->is_number()) {
    double value = it->get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
      return std::nullopt;
    return static_cast<float>(value);
  }
  if (it->is_string()) return FloatFromText(it->get_ref<const std::string&>());
  // A present null, boolean, array or object is an error, not a 0.
  return std::nullopt;
}

LayoutParseResult Fail(std::string why) {
  LayoutParseResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

LevelItemData::LevelItemData(const Json& attributes, std::string name, int /*layoutNumber*/,
                             bool* ok)
    : Name(std::move(name)) {
  bool good = attributes.is_object();
  struct Field {
    const char* key;
    float* out;
  } fields[] = {{"x", &pos_x}, {"y", &pos_y}, {"width", &width}, {"height", &height}};
  // Fields are stored one by one, so a failure at "width" leaves x and y already set; callers must
  // drop the item when ok is false.
  for (const Field& f : fields) {
    if (!good) break;
    bool present = false;
    std::optional<float> v = Attribute(attributes, f.key, &present);
    if (!v) {
      good = false;
      break;
    }
    *f.out = *v;
  }
  if (ok) *ok = good;
}

LayoutParseResult ParseLevelLayout(std::string_view text) {
  // With exceptions off, malformed text comes back as a discarded value, which must be tested
  // before anything else.
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Fail("the layout is not JSON");
  if (!root.is_object()) return Fail("the layout is not a JSON object");
  auto skins = root.find("skins");
  if (skins == root.end() || !skins->is_object()) return Fail("no \"skins\" object");
  auto table = skins->find("default");
  if (table == skins->end() || !table->is_object()) return Fail("no \"skins\"/\"default\" object");

  LayoutParseResult result;
  bool hasBackdrop = false;
  // ordered_json iterates in insertion order, which keeps the pieces in file order.
  for (auto entry = table->begin(); entry != table->end(); ++entry) {
    const std::string& name = entry.key();
    const Json& value = entry.value();
    if (!value.is_object()) return Fail("entry \"" + name + "\" is not an object");
    // Exactly one member makes begin() below both valid and unambiguous.
    if (value.size() != 1)
      return Fail("entry \"" + name + "\" holds " + std::to_string(value.size()) +
                  " members, not exactly one");
    const Json& attributes = value.begin().value();
    if (!attributes.is_object())
      return Fail("the attachment of entry \"" + name + "\" is not an object");
    bool ok = false;
    auto item = std::make_shared<LevelItemData>(attributes, name, 0, &ok);
    if (!ok) return Fail("entry \"" + name + "\" has an attribute that is not a number");
    hasBackdrop = hasBackdrop || name == kBackdropName;
    result.items.push_back(std::move(item));
  }
  if (!hasBackdrop) return Fail("no \"backdrop\" entry");
  // The backdrop is known to be present here, so a size of 1 means it stands alone.
  if (result.items.size() < 2) return Fail("no hidden item besides the backdrop");
  return result;
}
