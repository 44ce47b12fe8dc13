/*
 * Turns layout text into a list of pieces in file order, or into an error with no pieces. A
 * callback watches the member names while the JSON is read, since repeated names are gone from the
 * finished tree; the tree is then checked level by level and its entries are copied into items.
 * Every failure returns a fresh result, so pieces gathered before it are dropped.
 */
#include "game/levels/puzzle/puzzle_item_data.h"

#include <nlohmann/json.hpp>
#include <set>

#include "game/levels/find/level_item_data.h"

namespace {

using Json = nlohmann::ordered_json;

PuzzleLayoutResult Fail(std::string why) {
  PuzzleLayoutResult r;
  r.error = std::move(why);
  return r;
}

}  // namespace

PuzzleLayoutResult ParsePuzzleLayout(std::string_view text) {
  // The JSON reader keeps the last of two equal member names; a piece named twice would silently
  // lose one of its places, so names are watched while reading.
  std::string keyAt[4];
  std::set<std::string> pieces;
  std::string duplicate;
  int skinsSeen = 0, defaultSeen = 0;
  Json::parser_callback_t watch = [&](int depth, Json::parse_event_t event, Json& parsed) {
    // Depths 1 to 3 are the root's members, the skins and the piece names; deeper names, such as
    // attributes, are not checked for repeats.
    if (event != Json::parse_event_t::key || depth < 1 || depth > 3) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    // keyAt holds the path to the current name, so a depth 3 name counts as a piece only under
    // "skins" and "default".
    keyAt[depth] = key;
    if (depth == 1 && key == "skins") ++skinsSeen;
    if (depth == 2 && keyAt[1] == "skins" && key == "default") ++defaultSeen;
    if (depth == 3 && keyAt[1] == "skins" && keyAt[2] == "default" && !pieces.insert(key).second &&
        duplicate.empty())
      duplicate = key;
    return true;
  };
  // With exceptions off, malformed text yields a discarded value, which the next line tests.
  Json root = Json::parse(text.begin(), text.end(), watch, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Fail("the layout is not JSON");
  if (!root.is_object()) return Fail("the layout is not a JSON object");
  if (skinsSeen > 1 || defaultSeen > 1) return Fail("\"skins\" or \"default\" given twice");
  if (!duplicate.empty()) return Fail("piece \"" + duplicate + "\" is named twice");
  auto skins = root.find("skins");
  if (skins == root.end() || !skins->is_object()) return Fail("no \"skins\" object");
  auto table = skins->find("default");
  if (table == skins->end() || !table->is_object()) return Fail("no \"skins\"/\"default\" object");

  PuzzleLayoutResult result;
  int order = 100;
  bool loose = false;
  for (auto entry = table->begin(); entry != table->end(); ++entry) {
    const std::string& name = entry.key();
    const Json& value = entry.value();
    if (!value.is_object() || value.size() != 1)
      return Fail("piece \"" + name + "\" does not hold exactly one attribute object");
    const Json& attributes = value.begin().value();
    if (!attributes.is_object()) return Fail("the attributes of \"" + name + "\" are no object");
    // The attribute rules are the find levels': a number or numeric text, missing reads as 0.
    bool ok = false;
    LevelItemData read(attributes, name, 0, &ok);
    if (!ok) return Fail("piece \"" + name + "\" has an attribute that is not a number");
    auto item = std::make_shared<PuzzleItemData>();
    item->Name = name;
    item->pos_x = read.pos_x;
    item->pos_y = read.pos_y;
    item->width = read.width;
    item->height = read.height;
    // The first piece gets 100 and the third 98, so earlier pieces have the higher order and
    // PuzzleItem::Fill places them after later ones.
    item->orderLayer = order--;
    loose = loose || item->IsLoose();
    result.items.push_back(std::move(item));
  }
  if (!loose) return Fail("no loose piece: the level could never be won");
  return result;
}
