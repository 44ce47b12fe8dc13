/*
 * Turns the JSON of one component entry into typed values and reports wrong ones to the
 * PrefabBuild under their JSON path. The getters fetch through Raw, which notes the key as read,
 * then check the value's type. They return nullopt both for an absent key, silently, and for a
 * wrong value, after an Error call, so a caller that needs to tell the two apart has to ask Has.
 * Names starting with "@" are resolved in the theme, while child paths are handed to the build as
 * bindings to run later. UnreadKeys is meaningful once the component's reader has asked for
 * everything it knows.
 */
#include "engine/prefab/property_reader.h"

#include <algorithm>

#include "engine/prefab/prefab_build.h"
#include "engine/prefab/prefabs.h"

namespace eng {

// `build` and `entry` are held by reference, so both must outlive the reader; the path is copied
// in and prefixes the location of each error.
PropertyReader::PropertyReader(PrefabBuild& build, const PrefabJson& entry, std::string path,
                               GameObject* go)
    : build_(build), entry_(entry), path_(std::move(path)), go_(go) {}

const PrefabJson* PropertyReader::Raw(std::string_view key) {
  // The key is noted before the lookup, so asking for an absent property is harmless and asking
  // twice merely stores it twice. The pointer returned refers into the entry itself.
  read_.emplace_back(key);
  auto it = entry_.find(key);
  return it == entry_.end() ? nullptr : &*it;
}

bool PropertyReader::Has(std::string_view key) const {
  // Unlike Raw, this does not note the key: a property that is tested here but not read still
  // turns up in UnreadKeys.
  return entry_.contains(key);
}

void PropertyReader::Error(std::string_view key, std::string message, int index) {
  std::string at = path_ + "/" + std::string(key);
  // An index of -1 means the whole value. With path "/components/0", key "labels" and index 2 the
  // error lands at "/components/0/labels/2".
  if (index >= 0) at += "/" + std::to_string(index);
  build_.Error(std::move(at), std::move(message));
}

std::vector<std::string> PropertyReader::UnreadKeys() const {
  std::vector<std::string> out;
  for (auto& [key, value] : entry_.items())
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) out.push_back(key);
  return out;
}

void PropertyReader::Defer(std::string_view key, int index, std::string target,
                           std::type_index kind, std::function<bool(GameObject*)> bind) {
  // The location is worked out now, in the same form as in Error, because the binding runs after
  // this reader has finished and carries its own path for reporting.
  std::string at = path_ + "/" + std::string(key);
  if (index >= 0) at += "/" + std::to_string(index);
  build_.AddBinding(std::move(at), go_, std::move(target), kind, std::move(bind));
}

std::optional<float> PropertyReader::GetFloat(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->get<float>();
  Error(key, "expected a number");
  return std::nullopt;
}

std::optional<int> PropertyReader::GetInt(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  // A number written as 3.0 is parsed as floating point and refused here, whereas GetFloat takes
  // both 3 and 3.0.
  if (v->is_number_integer()) return v->get<int>();
  Error(key, "expected a whole number");
  return std::nullopt;
}

std::optional<bool> PropertyReader::GetBool(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (v->is_boolean()) return v->get<bool>();
  Error(key, "expected true or false");
  return std::nullopt;
}

std::optional<std::string> PropertyReader::GetString(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  Error(key, "expected a string");
  return std::nullopt;
}

std::optional<Vec2> PropertyReader::GetVec2(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
  Error(key, "expected [x, y]");
  return std::nullopt;
}

std::optional<Vec3> PropertyReader::GetVec3(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  // The size is tested before the elements are indexed. [4, 5] gives (4, 5, 0), and a single
  // non-number refuses the whole value.
  bool ok = v->is_array() && (v->size() == 2 || v->size() == 3) &&
            std::all_of(v->begin(), v->end(), [](const PrefabJson& e) { return e.is_number(); });
  if (ok)
    return Vec3{(*v)[0].get<float>(), (*v)[1].get<float>(),
                v->size() == 3 ? (*v)[2].get<float>() : 0.0f};
  Error(key, "expected [x, y] or [x, y, z]");
  return std::nullopt;
}

std::optional<Color> PropertyReader::GetColor(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (v->is_string()) {
    const std::string& s = v->get_ref<const std::string&>();
    // "@ink" looks up "ink" in the theme. An unknown name returns at once with its own message,
    // while a string that is no hex colour falls through to the general error below, shared with
    // values of other types.
    if (!s.empty() && s[0] == '@') {
      if (auto c = build_.prefabs().theme().color(s.substr(1))) return c;
      Error(key, "no theme colour \"" + s.substr(1) + "\"");
      return std::nullopt;
    }
    if (auto c = ParseHexColor(s)) return c;
  }
  Error(key, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or \"@name\"");
  return std::nullopt;
}

std::optional<int> PropertyReader::GetFontSize(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  // Zero and negative sizes drop to the last error. A size taken from the theme is returned as
  // stored, without repeating this check.
  if (v->is_number_integer() && v->get<int>() > 0) return v->get<int>();
  if (v->is_string() && !v->get_ref<const std::string&>().empty() &&
      v->get_ref<const std::string&>()[0] == '@') {
    std::string name = v->get<std::string>().substr(1);
    if (auto s = build_.prefabs().theme().fontSize(name)) return s;
    Error(key, "no theme font size \"" + name + "\"");
    return std::nullopt;
  }
  Error(key, "expected a positive font size or \"@name\"");
  return std::nullopt;
}

std::optional<std::shared_ptr<Sprite>> PropertyReader::GetSprite(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (!v->is_string() || v->get_ref<const std::string&>().empty()) {
    Error(key, "expected a sprite address or \"@name\"");
    return std::nullopt;
  }
  std::string address = v->get<std::string>();
  if (address[0] == '@') {
    auto themed = build_.prefabs().theme().sprite(address.substr(1));
    if (!themed) {
      Error(key, "no theme sprite \"" + address.substr(1) + "\"");
      return std::nullopt;
    }
    // From here on the themed name is replaced by the address it stands for, so a load failure
    // names the real address and not the "@name" written in the prefab.
    address = *themed;
  }
  std::string why;
  auto sprite = build_.prefabs().LoadSprite(address, &why);
  if (!sprite) {
    Error(key, "missing sprite \"" + address + "\": " + why);
    return std::nullopt;
  }
  return sprite;
}

std::optional<std::shared_ptr<Font>> PropertyReader::GetFont(std::string_view key) {
  auto address = GetString(key);
  if (!address) return std::nullopt;
  std::string why;
  auto font = build_.prefabs().LoadFont(*address, &why);
  if (!font) {
    Error(key, "missing font \"" + *address + "\": " + why);
    return std::nullopt;
  }
  return font;
}

std::optional<std::string> PropertyReader::TextOf(const PrefabJson& v, std::string_view key,
                                                  int index) {
  if (v.is_string()) return v.get<std::string>();
  // The object must hold "key" and nothing else: {"key": "a", "size": 3} is refused. The contains
  // test has to come before v["key"], since indexing a const JSON object needs an existing member.
  if (v.is_object() && v.size() == 1 && v.contains("key") && v["key"].is_string()) {
    const std::string& k = v["key"].get_ref<const std::string&>();
    if (const std::string* text = build_.prefabs().texts().Find(k)) return *text;
    Error(key, "missing text key \"" + k + "\"", index);
    return std::nullopt;
  }
  Error(key, "expected a text or {\"key\": \"text.key\"}", index);
  return std::nullopt;
}

std::optional<std::string> PropertyReader::GetText(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  return TextOf(*v, key, -1);
}

std::optional<std::vector<std::string>> PropertyReader::GetTexts(std::string_view key) {
  const PrefabJson* v = Raw(key);
  if (!v) return std::nullopt;
  if (!v->is_array()) {
    Error(key, "expected an array of texts");
    return std::nullopt;
  }
  std::vector<std::string> texts;
  // A wrong element clears the flag but the loop goes on, so one pass reports them all. An empty
  // array is valid and gives an empty list, not nullopt.
  bool ok = true;
  for (size_t i = 0; i < v->size(); ++i) {
    std::optional<std::string> t = TextOf((*v)[i], key, static_cast<int>(i));
    if (t)
      texts.push_back(std::move(*t));
    else
      ok = false;
  }
  if (!ok) return std::nullopt;
  return texts;
}

}  // namespace eng
