/*
 * Turns level-file text into checked item entries and back again. ParseGameItemList fills each
 * entry through a Reader, then CheckGameItemList tests the rules that span entries;
 * ParseImaginationLevel adds the target rules on top. The first problem ends the work and returns
 * a result that holds only an error, so test ok() before using the entries. WriteGameItemList
 * repeats the member names the parser reads, so the two have to change together.
 */
#include "game/levels/imagination/game_item_data.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Copies the members of one JSON object into typed fields. It only borrows the object, which must
// outlive it. An absent or null member leaves its field at the default, and a member of the wrong
// kind is reported through error.
struct Reader {
  const Json& object;
  std::string error;

  const Json* Member(const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
  }
  void Fail(const char* key, const char* want) {
    // Reading continues after a failure, so only the first one is kept for the message.
    if (error.empty()) error = std::string("\"") + key + "\" is not " + want;
  }
  void Read(const char* key, std::string& out) {
    if (const Json* v = Member(key)) {
      if (v->is_string())
        out = v->get<std::string>();
      else
        Fail(key, "text");
    }
  }
  void Read(const char* key, bool& out) {
    if (const Json* v = Member(key)) {
      if (v->is_boolean())
        out = v->get<bool>();
      else
        Fail(key, "true or false");
    }
  }
  void Read(const char* key, int& out) {
    if (const Json* v = Member(key)) {
      // The range is tested as long long before narrowing, so 5000000000 is refused instead of
      // wrapping. 3.0 is refused too, because JSON text with a fraction is held as a float.
      if (v->is_number_integer() && v->get<long long>() >= -1000000 &&
          v->get<long long>() <= 1000000)
        out = v->get<int>();
      else
        Fail(key, "a whole number");
    }
  }
  void Read(const char* key, V3Data& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (!v->is_object()) return Fail(key, "an object of x, y, z");
    float* parts[] = {&out.x, &out.y, &out.z};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
      auto it = v->find(names[i]);
      // An absent part keeps its default, so {"x": 2} reads as (2, 0, 0). A part that is null is
      // refused, unlike a member that is null.
      if (it == v->end()) continue;
      const double d = it->is_number() ? it->get<double>() : NAN;
      // The second test catches numbers that fit a double but not a float, such as 1e300.
      if (!std::isfinite(d) || !std::isfinite(static_cast<float>(d)))
        return Fail(key, "an object of finite numbers x, y, z");
      *parts[i] = static_cast<float>(d);
    }
  }
  void Read(const char* key, std::vector<std::string>& out) {
    const Json* v = Member(key);
    if (!v) return;
    if (!v->is_array()) return Fail(key, "a list of names");
    for (const Json& name : *v) {
      if (!name.is_string()) return Fail(key, "a list of names");
      out.push_back(name.get<std::string>());
    }
  }
};

ImaginationLevelFile Refuse(std::string why) {
  ImaginationLevelFile r;
  r.error = std::move(why);
  return r;
}

}  // namespace

const GameItemData& ImaginationLevelFile::Tips() const {
  for (const GameItemData& e : entries)
    if (e.IsTips()) return e;
  // Static, so the returned reference stays valid when there is no tips entry. Otherwise the
  // reference points into entries and lasts only as long as they do.
  static const GameItemData none;
  return none;
}

std::string CheckGameItemList(const std::vector<GameItemData>& entries) {
  int tips = 0;
  std::set<std::string> names;
  // A first pass collects all the names, so that an item may refer to one that comes later in the
  // file. The tips entry's caption is left out, so naming it counts as an unknown item.
  for (const GameItemData& d : entries) {
    if (d.IsTips()) {
      ++tips;
      continue;
    }
    if (d.itemName.empty()) return ("an item has no name");
    // insert reports false when the name is already in the set.
    if (!names.insert(d.itemName).second) return ("item \"" + d.itemName + "\" is named twice");
  }
  if (tips != 1)
    return (tips == 0 ? "the level has no tips entry" : "the level has more than one tips entry");
  for (const GameItemData& d : entries) {
    if (d.IsTips()) continue;
    for (const auto* list : {&d.responseObjList, &d.dragEachOtherList})
      for (const std::string& name : *list)
        if (!names.count(name))
          return ("item \"" + d.itemName + "\" names \"" + name + "\", which is no item");
    if (!d.dragEachName.empty() && !names.count(d.dragEachName))
      return ("item \"" + d.itemName + "\" is to meet \"" + d.dragEachName +
              "\", which is no item");
    // GameItem gives a picture its collider only when isCanOnClick is set, so such a target could
    // never be found.
    if (d.isTargetItem && !d.isCanOnClick)
      return ("target \"" + d.itemName + "\" cannot be tapped");
  }
  return {};
}

ImaginationLevelFile ParseGameItemList(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which the next line tests.
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Refuse("the level file is not JSON");
  if (!root.is_array()) return Refuse("the level file is not a list of items");
  ImaginationLevelFile file;
  for (const Json& entry : root) {
    if (!entry.is_object()) return Refuse("an entry is not an object");
    GameItemData d;
    Reader r{entry, {}};
    r.Read("itemName", d.itemName);
    r.Read("itemDes", d.itemDes);
    r.Read("locPos", d.locPos);
    r.Read("sortingOrder", d.sortingOrder);
    r.Read("isStartHide", d.isStartHide);
    r.Read("isMagnifying", d.isMagnifying);
    r.Read("isTargetItem", d.isTargetItem);
    r.Read("isCanOnClick", d.isCanOnClick);
    r.Read("answerIndex", d.answerIndex);
    r.Read("needMagnigier", d.needMagnigier);
    r.Read("isResponseObj", d.isResponseObj);
    r.Read("responseObjList", d.responseObjList);
    r.Read("isMove", d.isMove);
    r.Read("movePos", d.movePos);
    r.Read("isRotate", d.isRotate);
    r.Read("rotatePos", d.rotatePos);
    r.Read("isDrag", d.isDrag);
    r.Read("dragEachName", d.dragEachName);
    r.Read("dragEachOtherList", d.dragEachOtherList);
    // itemName is read first so that this message can name the entry whichever later member
    // failed. If itemName itself is of the wrong kind, the quotes stay empty.
    if (!r.error.empty()) return Refuse("entry \"" + d.itemName + "\": " + r.error);
    file.entries.push_back(std::move(d));
  }

  std::string why = CheckGameItemList(file.entries);
  if (!why.empty()) return Refuse(std::move(why));
  return file;
}

ImaginationLevelFile ParseImaginationLevel(std::string_view text) {
  ImaginationLevelFile file = ParseGameItemList(text);
  if (!file.ok()) return file;
  int targets = 0;
  for (const GameItemData& d : file.entries) {
    // The tips entry does not count as a target even if its isTargetItem is true.
    if (d.IsTips() || !d.isTargetItem) continue;
    if (d.answerIndex != 0)
      return Refuse("target \"" + d.itemName + "\" answers a question this level never asks");
    ++targets;
  }
  if (targets == 0) return Refuse("the level has no target: it could never be won");
  return file;
}

std::string WriteGameItemList(const std::vector<GameItemData>& entries) {
  // Floats widen to double on the way out: 0.1f is written as 0.10000000149011612, which narrows
  // back to the same float when read.
  auto v3 = [](const V3Data& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; };
  Json out = Json::array();
  // The ordered JSON type keeps the members in the order listed here, so the same entries give the
  // same text.
  for (const GameItemData& d : entries)
    out.push_back(Json{{"itemName", d.itemName},
                       {"itemDes", d.itemDes},
                       {"locPos", v3(d.locPos)},
                       {"sortingOrder", d.sortingOrder},
                       {"isStartHide", d.isStartHide},
                       {"isMagnifying", d.isMagnifying},
                       {"isTargetItem", d.isTargetItem},
                       {"isCanOnClick", d.isCanOnClick},
                       {"answerIndex", d.answerIndex},
                       {"needMagnigier", d.needMagnigier},
                       {"isResponseObj", d.isResponseObj},
                       {"responseObjList", d.responseObjList},
                       {"isMove", d.isMove},
                       {"movePos", v3(d.movePos)},
                       {"isRotate", d.isRotate},
                       {"rotatePos", v3(d.rotatePos)},
                       {"isDrag", d.isDrag},
                       {"dragEachName", d.dragEachName},
                       {"dragEachOtherList", d.dragEachOtherList}});
  // Indents by one space per level. The library throws here if a string is not valid UTF-8.
  return out.dump(1);
}
